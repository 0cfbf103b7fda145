/*
 * Maps a whole regular file read-only and keeps its descriptor, so Read can pread beside the
 * mapping and CurrentSize can see the file shrink. Copy checks the range against the size at Open
 * and copies through F_GuardedCopy, so a cut file gives false instead of SIGBUS. Open and Close
 * drop any earlier mapping.
 */
#include "fastio/tcmappedfile.h"

#include "fastio/guardedcopy.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

TCMappedFile::~TCMappedFile() {
    Close();
}

bool TCMappedFile::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    void* p = MAP_FAILED;
    // An empty or non-regular file leaves p as MAP_FAILED, so Open fails.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    // Kept to see whether the file is cut while it is mapped.
    m_fd = fd;
    ::madvise(p, size_t(st.st_size), MADV_SEQUENTIAL);
    m_data = static_cast<unsigned char*>(p);
    m_size = st.st_size;
    return true;
}

void TCMappedFile::Close() {
    if (m_data)
        ::munmap(m_data, size_t(m_size));
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
}

bool TCMappedFile::Copy(std::int64_t offset, void* dst, std::size_t bytes) const {
    // Compared as bytes > m_size - offset so that offset + bytes cannot overflow; e.g. size
    // 1048576, offset 1048560 and 32 bytes fail.
    if (!m_data || offset < 0 || std::int64_t(bytes) > m_size - offset)
        return false;
    return F_GuardedCopy(dst, m_data + offset, bytes);
}

bool TCMappedFile::Read(std::int64_t offset, void* dst, std::size_t bytes) const {
    if (m_fd < 0 || offset < 0)
        return false;
    auto* p = static_cast<unsigned char*>(dst);
    while (bytes > 0) {
        const ssize_t r = ::pread(m_fd, p, bytes, off_t(offset));
        if (r < 0 && errno == EINTR)
            continue;
        // r == 0 is the end of the file: it was cut before the end of the range.
        if (r <= 0)
            return false;
        p += r;
        offset += r;
        bytes -= std::size_t(r);
    }
    return true;
}

void TCMappedFile::Forget() const {
    if (m_data)
        ::madvise(m_data, size_t(m_size), MADV_DONTNEED);
}

std::int64_t TCMappedFile::CurrentSize() const {
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? std::int64_t(st.st_size) : -1;
}
