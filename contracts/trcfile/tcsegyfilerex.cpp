/*
 * Implements the output side of the filer. OCreate fixes the output's byte order, format and trace
 * length and creates the gather writer. Every write then passes the writer's result through
 * Failed, so the first error sticks in m_oerror and later writes are skipped. OClose returns that
 * error and resets it for the next output. It also drops the header pointer, so word edits after
 * closing do nothing.
 */
#include "trcfile/tcsegyfilerex.h"

#include "trcfile/segycodec.h"
#include "trcfile/segyfields.h"
#include "trcfile/trcerrors.h"

TCSegyFilerEx::TCSegyFilerEx() = default;

TCSegyFilerEx::~TCSegyFilerEx() {
    OClose();
}

int TCSegyFilerEx::OCreate(const std::string& name, int samples) {
    if (!IsOpen())
        return trc::kErrInternal;
    // A count of zero or less takes the input's samples per trace: OCreate(name, 0) on a
    // 1500-sample input gives 1500-sample output traces.
    return OCreate(name, FileFmt(), Format(), samples > 0 ? samples : Samples());
}

int TCSegyFilerEx::OCreate(const std::string& name, TCFileFmt order, int format, int samples) {
    // Any earlier output is closed here and its result dropped.
    OClose();
    // Checked before Create, so a refused request truncates no file.
    if (trc::SampleSize(format) == 0 || samples < 1 || samples > 65535)
        return trc::kErrInternal;
    if (!m_out.Create(name))
        return trc::kErrOpen;
    m_oname = name;
    m_obig = order == fmtUnix;
    m_oformat = format;
    m_osize = trc::SampleSize(format);
    m_osamples = samples;
    m_owritten = 0;
    m_oerror = trc::kOk;
    return trc::kOk;
}

int TCSegyFilerEx::Failed(int writer) {
    // Only the first nonzero writer result is kept. A source fault (a span of a cut mapped input)
    // becomes kErrRead; anything else becomes kErrWrite.
    if (m_oerror == trc::kOk && writer != 0)
        m_oerror = writer == TCGatherWriter::kSourceFault ? trc::kErrRead : trc::kErrWrite;
    return m_oerror;
}

int TCSegyFilerEx::Write(const void* buf, int64_t bytes) {
    if (!m_out.IsOpen())
        return trc::kErrNotCreated;
    // Once an error is held, no more bytes go out, so the file stops at the first failure.
    if (m_oerror == trc::kOk && bytes > 0)
        Failed(m_out.Write(buf, size_t(bytes)));
    return m_oerror;
}

int TCSegyFilerEx::OWriteTextHeader(const void* text) {
    return Write(text, trc::kTextHeaderBytes);
}

int TCSegyFilerEx::OWriteBinHeader(const void* bin) {
    return Write(bin, trc::kBinHeaderBytes);
}

int TCSegyFilerEx::OWriteExtBlock(const void* block) {
    return Write(block, trc::kTextHeaderBytes);
}

int TCSegyFilerEx::OWriteTraces(const void* buf, int64_t count) {
    if (count < 0)
        return trc::kErrNotCreated;
    const int r = Write(buf, count * OTraceBytes());
    // The count grows only when the whole write succeeded.
    if (r == trc::kOk)
        m_owritten += count;
    return r;
}

int TCSegyFilerEx::OWriteGather(const TCSpan* spans, std::size_t count, int64_t traces) {
    if (!m_out.IsOpen())
        return trc::kErrNotCreated;
    // Traces are counted only when the gathered write leaves no error.
    if (m_oerror == trc::kOk && Failed(m_out.Gather(spans, count)) == trc::kOk)
        m_owritten += traces;
    return m_oerror;
}

int TCSegyFilerEx::OClose() {
    if (!m_out.IsOpen())
        return trc::kOk;
    Failed(m_out.Close());
    m_ohdr = nullptr;
    const int r = m_oerror;
    // Reset so that the next OCreate starts without the old error.
    m_oerror = trc::kOk;
    return r;
}

void TCSegyFilerEx::OSetHeader(void* hdr, char kind) {
    m_ohdr = static_cast<unsigned char*>(hdr);
    // Any kind other than 'B' is taken as a trace header.
    m_okind = kind == 'B' ? 'B' : 'T';
}

void TCSegyFilerEx::OSetHdrWord(int index, int64_t value) {
    if (m_ohdr)
        SetWord(m_ohdr, m_okind, index, value, m_obig);
}

int64_t TCSegyFilerEx::OHdrWord(int index) const {
    return m_ohdr ? GetWord(m_ohdr, m_okind, index, m_obig) : 0;
}

void TCSegyFilerEx::Close() {
    OClose();
    TCSegyReaderEx::Close();
}
