/*
 * Writes an output file through writev, splitting a span list into batches of at most IOV_MAX and
 * resuming short writes inside each batch. Create opens the file and clears the sticking error,
 * Write wraps one buffer as a single span, and Gather stops at the first error it records. Close
 * returns that error and resets it, so the object can be used again.
 */
#include "fastio/tcgatherwriter.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// The most spans one system call takes.
constexpr std::size_t kMaxSpans = IOV_MAX;

} // namespace

TCGatherWriter::~TCGatherWriter() {
    Close();
}

bool TCGatherWriter::Create(const std::string& path) {
    Close();
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    m_error = 0;
    return m_fd >= 0;
}

int TCGatherWriter::Write(const void* data, std::size_t bytes) {
    const TCSpan span{data, bytes};
    return Gather(&span, 1);
}

int TCGatherWriter::Gather(const TCSpan* spans, std::size_t count) {
    if (m_fd < 0)
        return kWriteFault;
    iovec iov[kMaxSpans];
    while (m_error == 0 && count > 0) {
        const std::size_t n = std::min(count, kMaxSpans);
        for (std::size_t i = 0; i < n; ++i)
            iov[i] = iovec{const_cast<void*>(spans[i].data), spans[i].bytes};
        spans += n;
        count -= n;
        // A write may stop short (a signal, a cut source span); go on from where it stopped.
        iovec* at = iov;
        std::size_t left = n;
        while (left > 0) {
            const ssize_t w = ::writev(m_fd, at, int(left));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                // EFAULT means writev could not read a source span, as with a mapped input that
                // was cut; any other error is put down to the output.
                m_error = errno == EFAULT ? kSourceFault : kWriteFault;
                break;
            }
            std::size_t done = std::size_t(w);
            // Skips the spans written whole, e.g. spans of 300 and 3 bytes and w = 301 leave the
            // second span with 2 bytes.
            while (left > 0 && done >= at->iov_len) {
                done -= at->iov_len;
                ++at;
                --left;
            }
            if (left > 0) {
                at->iov_base = static_cast<char*>(at->iov_base) + done;
                at->iov_len -= done;
            }
            // A zero-byte write with bytes still due would loop forever, so it counts as a fault.
            if (w == 0 && left > 0 && at->iov_len > 0) {
                m_error = kWriteFault;
                break;
            }
        }
    }
    return m_error;
}

int TCGatherWriter::Close() {
    if (m_fd < 0)
        return 0;
    if (::close(m_fd) != 0 && m_error == 0)
        m_error = kWriteFault;
    m_fd = -1;
    const int r = m_error;
    m_error = 0;
    return r;
}
