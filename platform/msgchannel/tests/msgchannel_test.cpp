/*
 * Google Test cases for frame encoding, the session-scoped named store, the socket channel and the
 * file channel. In the channel tests, a TCMsgServer on the test thread talks to TCMsgClient
 * instances on std::thread workers. The server delivers only while its event loop runs, so each
 * test starts a worker, spins PumpUntil until the Recorder has seen the expected clientClosed
 * signals, and joins the worker afterwards. Several tests point GRAVIK_SESSION at other sessions
 * to show that names stay apart between sessions. The file channel test runs in a QTemporaryDir.
 */
#include "msgchannel/msgframe.h"
#include "msgchannel/namedstore.h"
#include "msgchannel/tcfilechannel.h"
#include "msgchannel/tcmsgclient.h"
#include "msgchannel/tcmsgserver.h"
#include "msgchannel/workermsg.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// A single QCoreApplication for the whole test binary, created on first use. argc and argv are
// static because QCoreApplication keeps referring to them for its lifetime.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "msgchannel_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Runs the owner's event loop until `done` holds or 10 s passed.
template <class Pred> bool PumpUntil(Pred done) {
    QElapsedTimer t;
    t.start();
    // Each round processes events for at most 20 ms, so the deadline is checked often.
    while (!done() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Records posted frames and (file index, final) pairs of closed clients in arrival order. The
// lambdas capture `this`.
struct Recorder {
    std::vector<TMsgFrame> posted;
    std::vector<std::pair<int, bool>> closed;
    void Attach(TCMsgServer& s) {
        QObject::connect(&s, &TCMsgServer::posted,
                         [this](const TMsgFrame& f) { posted.push_back(f); });
        QObject::connect(&s, &TCMsgServer::clientClosed,
                         [this](int i, bool fin) { closed.emplace_back(i, fin); });
    }
};

} // namespace

TEST(MsgFrame, EncodesLittleEndianAndRoundTrips) {
    const TMsgFrame f{0x84D2, 0x00030405, -2};
    unsigned char b[TMsgFrame::kSize];
    f.Encode(b);
    // Layout: msg in bytes 0–3, wParam in 4–7, lParam in 8–15, each little-endian, so -2 shows as
    // FE followed by seven FF.
    const unsigned char expect[16] = {0xD2, 0x84, 0,    0,    0x05, 0x04, 0x03, 0,
                                      0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, memcmp(b, expect, 16));
    const TMsgFrame g = TMsgFrame::Decode(b);
    EXPECT_EQ(g.msg, f.msg);
    EXPECT_EQ(g.wParam, f.wParam);
    EXPECT_EQ(g.lParam, f.lParam);
}

TEST(NamedStore, RuntimeFolderIsPrivate) {
    const QString dir = M_RuntimeDir();
    ASSERT_FALSE(dir.isEmpty());
    struct stat st;
    // lstat looks at the folder itself rather than a link target. A zero `st_mode & 077` means
    // group and others have no access.
    ASSERT_EQ(0, lstat(dir.toLocal8Bit().constData(), &st));
    EXPECT_EQ(0u, st.st_mode & 077);
    EXPECT_EQ(getuid(), st.st_uid);
}

TEST(NamedStore, SharedTextLivesUntilClosed) {
    QString text;
    const int h = M_CreateSharedText("ked_test_text", QString::fromUtf8("1:1-50;*:400-*|папка"));
    ASSERT_NE(0, h);
    ASSERT_TRUE(M_ReadSharedText("ked_test_text", text));
    EXPECT_EQ(QString::fromUtf8("1:1-50;*:400-*|папка"), text);
    // A replaced text reads as the new one; it stays closed to others and leaves nothing else
    // of its name behind.
    const int h2 = M_CreateSharedText("ked_test_text", "");
    ASSERT_TRUE(M_ReadSharedText("ked_test_text", text));
    EXPECT_TRUE(text.isEmpty());
    const QString path = M_NamePath("ked_test_text");
    struct stat st;
    ASSERT_EQ(0, lstat(QFile::encodeName(path).constData(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    const QFileInfo info(path);
    EXPECT_EQ(QStringList{info.fileName()},
              QDir(info.path()).entryList({info.fileName() + "*"}, QDir::Files | QDir::Hidden));
    M_CloseSharedText(h);
    M_CloseSharedText(h2);
    // The text disappears only after both handles are closed.
    EXPECT_FALSE(M_ReadSharedText("ked_test_text", text));
    M_CloseSharedText(0);
}

TEST(NamedStore, OtherSessionDoesNotSeeNames) {
    const QString mine = M_SessionKey();
    const int h = M_CreateSharedText("ked_test_other", "x");
    ASSERT_NE(0, h);
    // Names resolve under the session in GRAVIK_SESSION. Another value sees none of them, and
    // restoring it sees the text again.
    qputenv("GRAVIK_SESSION", "someone-else");
    QString text;
    EXPECT_FALSE(M_ReadSharedText("ked_test_other", text));
    qputenv("GRAVIK_SESSION", mine.toLatin1());
    EXPECT_TRUE(M_ReadSharedText("ked_test_other", text));
    M_CloseSharedText(h);
}

TEST(MsgChannel, PostsSendsAndReportsCloseWithoutFinal) {
    App();
    TCMsgServer server;
    ASSERT_TRUE(server.Open());
    QString published;
    ASSERT_TRUE(M_GetPublishedHandle(SPV_HANDLE_NAME, published));
    EXPECT_EQ(server.Name(), published);
    Recorder rec;
    rec.Attach(server);
    std::vector<std::int64_t> asked;
    server.SetSendHandler(SPV_MSG_QUERYSTOP, [&](const TMsgFrame& f) {
        asked.push_back(f.lParam);
        // The handler's return value becomes the reply's lParam: 1 for the query carrying 7, 0 for
        // the one carrying 3.
        return f.lParam == 7 ? 1 : 0;
    });

    std::int64_t r7 = -1, r3 = -1;
    bool sendOk = false;
    std::thread worker([&] {
        TCMsgClient c;
        if (!c.Connect(7))
            return;
        c.Post(SPV_MSG_STATUS, SPV_StatusWParam(7, 0), 0);
        c.Post(SPV_MSG_STATUS, SPV_StatusWParam(7, 55), 0);
        sendOk = c.Send(SPV_MSG_QUERYSTOP, 0, 7, r7) && c.Send(SPV_MSG_QUERYSTOP, 0, 3, r3);
    });
    // The worker's client disconnects when it goes out of scope at the end of the thread; the
    // server's report of that close is what the pump waits for.
    ASSERT_TRUE(PumpUntil([&] { return rec.closed.size() == 1; }));
    worker.join();
    EXPECT_TRUE(sendOk);
    EXPECT_EQ(1, r7);
    EXPECT_EQ(0, r3);
    // Only the two status frames are recorded as posted; neither the HELLO frame nor the queries
    // appear.
    ASSERT_EQ(2u, rec.posted.size());
    EXPECT_EQ(SPV_StatusWParam(7, 55), rec.posted[1].wParam);
    EXPECT_EQ((std::vector<std::int64_t>{7, 3}), asked);
    EXPECT_EQ(7, rec.closed[0].first);
    // The worker closed without a final status, so the close is reported as not final.
    EXPECT_FALSE(rec.closed[0].second);

    std::thread finisher([] {
        TCMsgClient c;
        if (c.Connect(2))
            c.Post(SPV_MSG_STATUS, SPV_StatusWParam(2, 1003), 0);
    });
    ASSERT_TRUE(PumpUntil([&] { return rec.closed.size() == 2; }));
    finisher.join();
    EXPECT_EQ(2, rec.closed[1].first);
    EXPECT_TRUE(rec.closed[1].second);

    // Closing the server withdraws the published name.
    server.Close();
    EXPECT_FALSE(M_GetPublishedHandle(SPV_HANDLE_NAME, published));
}

// A worker whose owner does not read for a while fills the socket and waits; every frame then
// arrives once and in order, and replies to queries posted ahead are taken in their order.
TEST(MsgChannel, FramesStayInOrderWhenTheOwnerFallsBehind) {
    App();
    TCMsgServer server;
    ASSERT_TRUE(server.Open());
    Recorder rec;
    rec.Attach(server);
    server.SetSendHandler(SPV_MSG_QUERYSTOP, [](const TMsgFrame& f) { return f.lParam * 2; });
    // At 16 bytes each, this is 640000 bytes.
    constexpr int kFrames = 40000; // far more than a socket holds
    std::vector<std::int64_t> replies;
    bool ok = true;
    std::thread worker([&] {
        TCMsgClient c;
        ok = c.Connect(5);
        for (int i = 0; ok && i < kFrames; ++i)
            ok = c.Post(SPV_MSG_STATUS, std::uint32_t(i), 0);
        for (int i = 1; ok && i <= 3; ++i)
            ok = c.Post(SPV_MSG_QUERYSTOP, 0, i);
        for (int i = 0; ok && i < 3; ++i) {
            std::int64_t r = -1;
            ok = c.TakeReply(r);
            replies.push_back(r);
        }
    });
    // The owner is busy while the worker fills the socket.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(PumpUntil([&] { return rec.closed.size() == 1; }));
    worker.join();
    EXPECT_TRUE(ok);
    ASSERT_EQ(size_t(kFrames), rec.posted.size());
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(std::uint32_t(i), rec.posted[size_t(i)].wParam) << i;
    // Replies come in query order: the lParams 1, 2 and 3, each doubled by the handler.
    EXPECT_EQ((std::vector<std::int64_t>{2, 4, 6}), replies);
}

TEST(MsgChannel, SecondOwnerGetsItsOwnNames) {
    App();
    TCMsgServer first;
    ASSERT_TRUE(first.Open());
    const QString firstSession = M_SessionKey();
    const int h1 = M_CreateSharedText(SPV_JOB_TEXT_NAME, "first");
    TCMsgServer second;
    ASSERT_TRUE(second.Open());
    // Opening a second server while the first is open moves the process to a new session key,
    // where the first owner's job text is not visible.
    EXPECT_NE(firstSession, M_SessionKey());
    EXPECT_NE(first.Name(), second.Name());
    QString text;
    EXPECT_FALSE(M_ReadSharedText(SPV_JOB_TEXT_NAME, text));
    const int h2 = M_CreateSharedText(SPV_JOB_TEXT_NAME, "second");
    ASSERT_TRUE(M_ReadSharedText(SPV_JOB_TEXT_NAME, text));
    EXPECT_EQ("second", text);
    // Setting GRAVIK_SESSION back reaches the first session's names again.
    qputenv("GRAVIK_SESSION", firstSession.toLatin1());
    ASSERT_TRUE(M_ReadSharedText(SPV_JOB_TEXT_NAME, text));
    EXPECT_EQ("first", text);
    M_CloseSharedText(h1);
    M_CloseSharedText(h2);
}

TEST(MsgChannel, ClientFailsWithoutOwner) {
    qputenv("GRAVIK_SESSION", "nobody-here");
    TCMsgClient c;
    // No owner lives in this session, so the default ownerAlive gives up and Connect returns
    // false.
    EXPECT_FALSE(c.Connect(0, 200));
    EXPECT_FALSE(c.Post(SPV_MSG_STATUS, 0, 0));
    std::int64_t r = 5;
    EXPECT_FALSE(c.Send(SPV_MSG_QUERYSTOP, 0, 0, r));
    // A failed Send leaves the result untouched.
    EXPECT_EQ(5, r);
    qunsetenv("GRAVIK_SESSION");
}

// A worker whose owner is busy or not listening yet keeps trying as long as the owner lives,
// and gives up once it has ended.
TEST(MsgChannel, ClientWaitsWhileItsOwnerLives) {
    App();
    qputenv("GRAVIK_SESSION", "waiting-owner");
    TCMsgServer server;
    int asked = 0;
    // Nothing is published yet; the owner "comes" when the worker first asks about it.
    const auto ownerComes = [&] {
        ++asked;
        // Opening the server inside ownerAlive publishes the name, so Connect's second pass
        // succeeds and `asked` stays at 1.
        return server.IsOpen() || server.Open();
    };
    TCMsgClient c;
    EXPECT_TRUE(c.Connect(3, 200, ownerComes));
    EXPECT_EQ(1, asked);
    EXPECT_TRUE(c.IsConnected());
    EXPECT_TRUE(M_SessionOwnerAlive());
    c.Disconnect();
    server.Close();
    EXPECT_FALSE(M_SessionOwnerAlive());

    int gone = 0;
    // An ownerAlive that answers false ends Connect after a single failed pass.
    EXPECT_FALSE(c.Connect(3, 200, [&] { return ++gone, false; }));
    EXPECT_EQ(1, gone);
    // After Close, no owner lives in this session, so the default check also gives up.
    EXPECT_FALSE(c.Connect(3, 200));
    qunsetenv("GRAVIK_SESSION");
}

// The worker channel through files: the owner reads only complete status lines, each once,
// skipping anything that is not a code; a result file is whole or absent; any path survives
// the task list.
TEST(FileChannel, StatusesResultsAndTasks) {
    QTemporaryDir dir;
    const TCFileChannel channel(dir.path());
    // The path holds a tab, a newline, a percent sign, spaces and quotes, all of which must
    // survive the tab- and newline-separated task list.
    const QString odd = dir.path() + "/a\tb\nc%41 \"d\".sgy";
    ASSERT_TRUE(channel.Prepare(
        "1:1-5;*:3-*", {{"tva3", odd, "/out/x.sgy"}, {"tva3", "/in/y.sgy", "/out/y.sgy"}}));
    QString job;
    ASSERT_TRUE(channel.ReadJob(job));
    EXPECT_EQ(job, "1:1-5;*:3-*");
    TCFileChannel::Task task;
    ASSERT_TRUE(channel.ReadTask(0, task));
    EXPECT_EQ(task.code, "tva3");
    EXPECT_EQ(task.input, odd);
    EXPECT_EQ(task.output, "/out/x.sgy");
    ASSERT_TRUE(channel.ReadTask(1, task));
    EXPECT_EQ(task.input, "/in/y.sgy");
    // Only two tasks exist; index 2 falls on the empty line after the last newline.
    EXPECT_FALSE(channel.ReadTask(2, task));

    qint64 offset = 0;
    // Prepare created status.1 empty, so nothing is read and offset stays 0.
    EXPECT_TRUE(channel.ReadStatuses(1, offset).isEmpty());
    ASSERT_TRUE(channel.AppendStatus(1, 0));
    ASSERT_TRUE(channel.AppendStatus(1, 40));
    // A line still being written is left for the next read.
    QFile status(channel.StatusPath(1));
    ASSERT_TRUE(status.open(QIODevice::WriteOnly | QIODevice::Append));
    // "x7" is a complete line that is not a code and will be skipped; "6" has no newline yet.
    status.write("x7\n6");
    status.close();
    EXPECT_EQ(channel.ReadStatuses(1, offset), (QList<unsigned>{0, 40}));
    ASSERT_TRUE(status.open(QIODevice::WriteOnly | QIODevice::Append));
    status.write("0\n");
    status.close();
    // The held-back "6" plus the appended "0\n" reads as 60.
    EXPECT_EQ(channel.ReadStatuses(1, offset), (QList<unsigned>{60}));
    int result = -1;
    EXPECT_FALSE(channel.ReadResult(1, result));
    ASSERT_TRUE(channel.WriteResult(1, 213));
    // WriteResult appends 1000 + 213 as the final status before the result file appears.
    EXPECT_EQ(channel.ReadStatuses(1, offset), (QList<unsigned>{1213}));
    ASSERT_TRUE(channel.ReadResult(1, result));
    EXPECT_EQ(result, 213);

    EXPECT_FALSE(channel.StopAsked(0));
    ASSERT_TRUE(channel.AskStop(0));
    // Asking again while the stop file exists still succeeds.
    ASSERT_TRUE(channel.AskStop(0));
    EXPECT_TRUE(channel.StopAsked(0));
    EXPECT_FALSE(channel.StopAsked(1));
    // Nothing but the channel's own files, no temporary left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"job", "result.1", "status.0", "status.1", "stop.0", "tasks"}));
}
