#pragma once
// TCGatherWriter: an output file written in order, from one buffer or from a list of spans
// gathered into one system call (a span may lie in a TCMappedFile, so those bytes go from the
// page cache of the input to the output with no copy of ours in between).
//
// Results: 0, kWriteFault (the output cannot take the bytes: full or failing file system) or
// kSourceFault (the bytes of a span could not be read: a mapped input was cut). The first
// failure sticks: later writes do nothing and give it again, and Close reports it too.

#include <cstddef>
#include <cstdint>
#include <string>

struct TCSpan {
    const void* data;
    std::size_t bytes;
};

class TCGatherWriter {
public:
    static constexpr int kWriteFault = 1;
    static constexpr int kSourceFault = 2;

    TCGatherWriter() = default;
    ~TCGatherWriter();
    TCGatherWriter(const TCGatherWriter&) = delete;
    TCGatherWriter& operator=(const TCGatherWriter&) = delete;

    // Creates (truncates) the UTF-8 path; false when it cannot.
    bool Create(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    int Write(const void* data, std::size_t bytes);
    int Gather(const TCSpan* spans, std::size_t count);
    // Closes the file: the sticking result, or kWriteFault when closing fails. 0 when not open.
    int Close();

private:
    int m_fd = -1;
    int m_error = 0;
};
