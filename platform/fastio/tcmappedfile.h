#pragma once
// TCMappedFile: a whole file mapped read-only, so its bytes can be handed to the kernel for
// writing (TCGatherWriter) without first being copied into a buffer of our own.
//
// The file may be cut by someone else while it is mapped. Touching a page beyond the new end
// raises SIGBUS, so the mapping is never read directly: Copy goes through F_GuardedCopy, and a
// write from the mapping reports the missing bytes as an input fault. Pages the process has
// touched count in its resident size until Forget drops them (the page cache keeps them).

#include <cstddef>
#include <cstdint>
#include <string>

class TCMappedFile {
public:
    TCMappedFile() = default;
    ~TCMappedFile();
    TCMappedFile(const TCMappedFile&) = delete;
    TCMappedFile& operator=(const TCMappedFile&) = delete;

    // Maps the UTF-8 path; false when it cannot be opened or mapped (then nothing is mapped).
    // An empty file cannot be mapped.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_data != nullptr; }
    // Size of the file when it was mapped, in bytes.
    std::int64_t Size() const { return m_size; }
    // The mapped bytes; never read them directly (see above).
    const unsigned char* Data() const { return m_data; }
    // Copies bytes offset..offset+bytes-1 into dst; false when the range lies beyond the size
    // mapped or the file no longer holds it.
    bool Copy(std::int64_t offset, void* dst, std::size_t bytes) const;
    // Reads the bytes from the file itself, not through the mapping: for a few bytes far from
    // the last ones used, where a fault would map a whole large page-cache folio (a megabyte or
    // more) into the process for them. False when the file no longer holds them.
    bool Read(std::int64_t offset, void* dst, std::size_t bytes) const;
    // Drops the process's page table entries of the whole mapping; the data stays mapped.
    void Forget() const;
    // Size of the file now, in bytes; -1 when it cannot be asked.
    std::int64_t CurrentSize() const;

private:
    int m_fd = -1;
    unsigned char* m_data = nullptr;
    std::int64_t m_size = 0;
};
