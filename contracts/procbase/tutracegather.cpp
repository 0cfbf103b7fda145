#include "procbase/tutracegather.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Spans of one gathered write, and so the most a batch of pending traces holds.
constexpr std::size_t kSpans = IOV_MAX;
// Buffers of samples changed at will, per batch.
constexpr std::size_t kBufferBytes = 2 << 20;
// The largest output samples: 65535 samples of 8 bytes.
constexpr std::size_t kZeroBytes = 65535 * 8;
const unsigned char kZeros[kZeroBytes] = {};
// Touched pages of the mapping are dropped from the process after this many bytes, so its
// resident size stays small whatever the size of the input.
constexpr std::int64_t kForgetEvery = 16 << 20;

} // namespace

TUTraceGather::TUTraceGather() {
    m_spans.reserve(kSpans);
    // Every trace takes a header span and at least one more.
    m_slots.resize(kSpans / 2 * 240);
}

bool TUTraceGather::Open(const std::string& path, std::int64_t dataStart, std::int64_t traceBytes,
                         int traces) {
    Clear();
    if (traces < 1 || !m_map.Open(path))
        return false;
    m_dataEnd = dataStart + traces * traceBytes;
    if (m_map.Size() < m_dataEnd) {
        // Not the file that was opened, or cut since.
        m_map.Close();
        return false;
    }
    m_dataStart = dataStart;
    m_traceBytes = traceBytes;
    m_touched = 0;
    m_next = -1;
    return true;
}

void TUTraceGather::SetOutput(std::int64_t sampleBytes) {
    m_outSamples = sampleBytes;
    m_buffers.resize(std::max(kBufferBytes, std::size_t(m_traceBytes + sampleBytes)));
}

bool TUTraceGather::Full() const {
    return m_spans.size() + 1 + kMaxPieces > kSpans ||
           std::size_t(m_traces + 1) * 240 > m_slots.size() ||
           m_buffersUsed + std::size_t(m_traceBytes + m_outSamples) > m_buffers.size();
}

bool TUTraceGather::Begin(int n, unsigned char* hdr) {
    const std::int64_t at = Offset(n);
    const std::int64_t have = m_traceBytes - 240;
    const std::size_t kept = std::size_t(std::min(have, m_outSamples));
    m_pieceCount = 0;
    m_samples = nullptr;
    if (at == m_next) {
        if (!m_map.Copy(at, hdr, 240))
            return false;
        Touched(at);
        m_pieces[m_pieceCount++] = {m_map.Data() + at + 240, kept};
    } else {
        // A trace away from the last one is read, not mapped: a fault would map the large
        // page-cache folio around it into the process, for this one trace.
        unsigned char* buf = m_buffers.data() + m_buffersUsed;
        if (!m_map.Read(at, buf, std::size_t(m_traceBytes)))
            return false;
        m_buffersUsed += std::size_t(m_traceBytes);
        std::memcpy(hdr, buf, 240);
        m_next = at + m_traceBytes;
        m_pieces[m_pieceCount++] = {buf + 240, kept};
    }
    if (m_outSamples > have)
        m_pieces[m_pieceCount++] = {nullptr, std::size_t(m_outSamples - have)};
    return true;
}

unsigned char* TUTraceGather::Samples() {
    if (m_samples)
        return m_samples;
    unsigned char* buf = m_buffers.data() + m_buffersUsed;
    unsigned char* p = buf;
    for (std::size_t i = 0; i < m_pieceCount; ++i) {
        const Piece& piece = m_pieces[i];
        if (!piece.data)
            std::memset(p, 0, piece.bytes);
        else if (!Mapped(piece.data))
            std::memcpy(p, piece.data, piece.bytes);
        else if (!m_map.Copy(piece.data - m_map.Data(), p, piece.bytes))
            return nullptr;
        p += piece.bytes;
    }
    m_buffersUsed += std::size_t(m_outSamples);
    m_samples = buf;
    m_pieces[0] = {buf, std::size_t(m_outSamples)};
    m_pieceCount = 1;
    return m_samples;
}

void TUTraceGather::Zero(std::size_t from, std::size_t bytes) {
    const std::size_t size = std::size_t(m_outSamples);
    if (from >= size)
        return;
    bytes = std::min(bytes, size - from);
    if (m_samples || m_pieceCount + 2 > kMaxPieces) {
        if (unsigned char* s = Samples())
            std::memset(s + from, 0, bytes);
        return;
    }
    // Split the pieces at the window's ends; the window itself becomes one piece of zeros.
    Piece out[kMaxPieces];
    std::size_t count = 0;
    std::size_t pos = 0;
    const std::size_t end = from + bytes;
    for (std::size_t i = 0; i < m_pieceCount; ++i) {
        const Piece& p = m_pieces[i];
        const std::size_t a = pos;
        const std::size_t b = pos + p.bytes;
        pos = b;
        if (b <= from || a >= end) {
            out[count++] = p;
            continue;
        }
        if (a < from)
            out[count++] = {p.data, from - a};
        if (a <= from)
            out[count++] = {nullptr, bytes};
        if (b > end)
            out[count++] = {p.data ? p.data + (end - a) : nullptr, b - end};
    }
    std::copy(out, out + count, m_pieces);
    m_pieceCount = count;
}

void TUTraceGather::End() {
    m_spans.push_back({Header(), 240});
    for (std::size_t i = 0; i < m_pieceCount; ++i) {
        const Piece& p = m_pieces[i];
        if (p.bytes == 0)
            continue;
        // Neighbouring zeros (a zeroed window next to the padding) join into one span.
        if (!p.data && m_spans.back().data == kZeros) {
            m_spans.back().bytes += p.bytes;
            continue;
        }
        m_spans.push_back({p.data ? p.data : kZeros, p.bytes});
    }
    ++m_traces;
    m_samples = nullptr;
    m_pieceCount = 0;
}

void TUTraceGather::Clear() {
    m_spans.clear();
    m_traces = 0;
    m_buffersUsed = 0;
}

bool TUTraceGather::Intact() const {
    return m_map.CurrentSize() >= m_dataEnd;
}

bool TUTraceGather::ReadHeader(int n, unsigned char* hdr) {
    if (!m_map.Copy(Offset(n), hdr, 240))
        return false;
    Touched(Offset(n));
    return true;
}

bool TUTraceGather::Mapped(const unsigned char* p) const {
    return p >= m_map.Data() && p < m_map.Data() + m_map.Size();
}

void TUTraceGather::Touched(std::int64_t at) {
    // Pending spans may still point at dropped pages: the write maps them in again.
    m_touched += m_traceBytes;
    m_next = at + m_traceBytes;
    if (m_touched >= kForgetEvery) {
        m_map.Forget();
        m_touched = 0;
    }
}
