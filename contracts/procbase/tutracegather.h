#pragma once
// TUTraceGather: output traces described as spans instead of copied into blocks.
//
// The input is mapped (TCMappedFile). An output trace is its header, copied into a slot of
// 240 bytes where it is edited, followed by the input's samples cut or padded to the output
// length: spans of the mapping, and of a block of zeros where samples are padded or zeroed. Only
// when a procedure asks for the samples to change them at will are they copied into a buffer of
// their own. The pending traces go out in one gathered write (TCSegyFilerEx::OWriteGather), so
// an unchanged byte travels once, from the input's page cache to the output's. A trace taken
// out of order (a sort) is read into a buffer instead: touching the mapping there would map a
// whole large page-cache folio into the process for one trace.
//
// Reading the mapping never raises a signal: a header or samples the input no longer holds (it
// was cut while mapped) make Begin or Samples answer false, and the gathered write reports it.

#include "fastio/tcgatherwriter.h"
#include "fastio/tcmappedfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TUTraceGather {
public:
    TUTraceGather();

    // Maps the input whose traces of `traceBytes` bytes start at `dataStart`; false (nothing
    // mapped) when it cannot be mapped or does not hold `traces` whole traces.
    bool Open(const std::string& path, std::int64_t dataStart, std::int64_t traceBytes, int traces);
    bool IsOpen() const { return m_map.IsOpen(); }
    // Samples bytes of every output trace from now on.
    void SetOutput(std::int64_t sampleBytes);

    // True when the pending traces must be written before another trace can begin.
    bool Full() const;
    // Starts output trace from input trace n: its header into `hdr` (240 bytes), samples as
    // the input's cut or padded with zero bytes. False when the input no longer holds it.
    bool Begin(int n, unsigned char* hdr);
    // The current trace's header slot, which is written out at End.
    unsigned char* Header() { return m_slots.data() + m_traces * 240; }
    // The current trace's output samples in a buffer of their own, where they may be changed;
    // null when the input no longer holds them.
    unsigned char* Samples();
    // Sets `bytes` sample bytes of the current trace from `from` to zero (cut to the trace).
    void Zero(std::size_t from, std::size_t bytes);
    // Adds the current trace to the pending ones.
    void End();

    // The pending traces.
    const TCSpan* Spans() const { return m_spans.data(); }
    std::size_t SpanCount() const { return m_spans.size(); }
    int Traces() const { return m_traces; }
    // Forgets the pending traces once written.
    void Clear();
    // False when the input has been cut below its traces since it was mapped: bytes of a page
    // the file still partly holds read as zeros rather than fault, so a write from the mapping
    // alone cannot tell.
    bool Intact() const;

    // Header of input trace n into `hdr` (240 bytes); false when the input no longer holds it.
    bool ReadHeader(int n, unsigned char* hdr);

private:
    struct Piece {
        const unsigned char* data; // null: zeros
        std::size_t bytes;
    };
    // At most this many pieces per trace; more zeroed windows make the samples a buffer.
    static constexpr std::size_t kMaxPieces = 16;

    std::int64_t Offset(int n) const { return m_dataStart + (n - 1) * m_traceBytes; }
    // Notes that the trace at file offset `at` is used through the mapping: the pages this
    // process has touched are dropped now and then.
    void Touched(std::int64_t at);
    bool Mapped(const unsigned char* p) const;

    TCMappedFile m_map;
    std::int64_t m_dataStart = 0;
    std::int64_t m_traceBytes = 0;
    std::int64_t m_dataEnd = 0;
    std::int64_t m_outSamples = 0;
    std::int64_t m_touched = 0;
    std::int64_t m_next = -1;
    std::vector<unsigned char> m_slots;
    std::vector<unsigned char> m_buffers;
    std::size_t m_buffersUsed = 0;
    std::vector<TCSpan> m_spans;
    int m_traces = 0;
    Piece m_pieces[kMaxPieces];
    std::size_t m_pieceCount = 0;
    unsigned char* m_samples = nullptr;
};
