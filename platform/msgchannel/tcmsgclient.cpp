/*
 * Worker side of the socket channel, driving a QLocalSocket with blocking calls and no event loop.
 * Connect looks up the published channel name on every try, and ConnectTo opens the socket and at
 * once posts SPV_MSG_HELLO carrying fileIndex. After that, Post, Send and TakeReply all go through
 * Write and the blocking read path. Reply frames are matched to queries only by order: Send takes
 * the next frame, which answers the oldest query still waiting for its reply. Disconnect runs
 * before every reconnect and in the destructor.
 */
#include "msgchannel/tcmsgclient.h"

#include "msgchannel/namedstore.h"
#include "msgchannel/workermsg.h"

#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <sys/socket.h>

namespace {

constexpr unsigned long kRetryPauseMs = 50;

} // namespace

TCMsgClient::TCMsgClient() = default;

TCMsgClient::~TCMsgClient() {
    Disconnect();
}

bool TCMsgClient::Connect(unsigned fileIndex, int timeoutMs,
                          const std::function<bool()>& ownerAlive) {
    for (;;) {
        QString name;
        // The name is looked up again on each pass, so an owner that publishes after the first try
        // is found on a later one.
        const bool published = M_GetPublishedHandle(SPV_HANDLE_NAME, name);
        if (published && ConnectTo(name, fileIndex, timeoutMs))
            return true;
        if (!ownerAlive())
            return false;
        // A refused connection comes back at once; no need to ask a living owner in a loop.
        QThread::msleep(kRetryPauseMs);
    }
}

bool TCMsgClient::ConnectTo(const QString& name, unsigned fileIndex, int timeoutMs) {
    Disconnect();
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(name);
    // If the HELLO frame cannot be written, the socket is dropped and false returned, so a
    // connected client has always introduced itself.
    if (!socket_->waitForConnected(timeoutMs) || !Post(SPV_MSG_HELLO, fileIndex, 0)) {
        socket_.reset();
        return false;
    }
    return true;
}

bool TCMsgClient::IsConnected() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool TCMsgClient::Write(const TMsgFrame& frame) {
    if (!IsConnected())
        return false;
    unsigned char bytes[TMsgFrame::kSize];
    frame.Encode(bytes);
    // Straight into the socket while nothing waits before it, one call per frame; what the
    // socket does not take at once goes through the buffered write.
    qint64 sent = 0;
    // Raw send is used only while Qt's write buffer is empty; otherwise this frame would overtake
    // bytes already queued there. MSG_NOSIGNAL makes a closed peer return an error instead of
    // raising SIGPIPE.
    while (socket_->bytesToWrite() == 0 && sent < qint64(TMsgFrame::kSize)) {
        const ssize_t n = send(int(socket_->socketDescriptor()), bytes + sent,
                               size_t(qint64(TMsgFrame::kSize) - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        else if (errno != EINTR)
            break;
    }
    const qint64 rest = qint64(TMsgFrame::kSize) - sent;
    if (rest > 0 && socket_->write(reinterpret_cast<const char*>(bytes + sent), rest) != rest)
        return false;
    // Each wait lasts at most 5 s, and a frame counts as written only once Qt's buffer has
    // drained.
    while (socket_->bytesToWrite() > 0)
        if (!socket_->waitForBytesWritten(5000))
            return false;
    return true;
}

bool TCMsgClient::Post(std::uint32_t msg, std::uint32_t wParam, std::int64_t lParam) {
    return Write(TMsgFrame{msg, wParam, lParam});
}

bool TCMsgClient::Send(std::uint32_t msg, std::uint32_t wParam, std::int64_t lParam,
                       std::int64_t& result, int timeoutMs) {
    return Write(TMsgFrame{msg, wParam, lParam}) && TakeReply(result, timeoutMs);
}

bool TCMsgClient::TakeReply(std::int64_t& result, int timeoutMs) {
    if (!socket_)
        return false;
    // A reply that is already there is taken straight from the socket when the socket's own
    // buffer is empty (no event loop fills it behind our back).
    unsigned char bytes[TMsgFrame::kSize];
    // Bytes already in Qt's buffer must be read through Qt first, or frames would be taken out of
    // order.
    if (socket_->bytesAvailable() == 0) {
        ssize_t n;
        do
            n = recv(int(socket_->socketDescriptor()), bytes, TMsgFrame::kSize,
                     MSG_DONTWAIT | MSG_PEEK);
        while (n < 0 && errno == EINTR);
        // MSG_PEEK leaves a partial frame in the kernel, so a half-arrived reply is never split
        // between a raw recv and Qt's buffer; only a complete frame is consumed here.
        if (n == ssize_t(TMsgFrame::kSize) &&
            recv(int(socket_->socketDescriptor()), bytes, TMsgFrame::kSize, MSG_DONTWAIT) ==
                ssize_t(TMsgFrame::kSize)) {
            result = TMsgFrame::Decode(bytes).lParam;
            return true;
        }
    }
    // timeoutMs applies to each wait, so a reply arriving in several pieces may take longer than
    // that in all.
    while (socket_->bytesAvailable() < qint64(TMsgFrame::kSize))
        if (!socket_->waitForReadyRead(timeoutMs))
            return false;
    if (socket_->read(reinterpret_cast<char*>(bytes), TMsgFrame::kSize) != qint64(TMsgFrame::kSize))
        return false;
    result = TMsgFrame::Decode(bytes).lParam;
    return true;
}

void TCMsgClient::Disconnect() {
    if (!socket_)
        return;
    if (socket_->state() == QLocalSocket::ConnectedState) {
        socket_->flush();
        socket_->disconnectFromServer();
        // Waits at most 1 s for the disconnect to finish before the socket is destroyed.
        if (socket_->state() != QLocalSocket::UnconnectedState)
            socket_->waitForDisconnected(1000);
    }
    socket_.reset();
}
