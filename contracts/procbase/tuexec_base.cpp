/*
 * Runs one procedure over a seismic trace file: Execute posts status 0, calls Run, keeps or
 * discards the output by result, runs DoCleanup and posts 1000 + r. A Run opens the input, sets
 * the output properties, creates the output, sizes the buffers, copies the headers and then
 * processes traces. Each taken trace goes through RunTraceSteps. The trace comes from the mapped
 * input through m_gather, or from the m_ibuf/m_obuf block pairs that a TUBlockWriter writes.
 * m_oPending counts the traces in the current batch; FlushOutput hands them out and adds them to
 * m_oWritten. SetProgress both reports percents and polls the supervisor for a stop.
 */
#include "procbase/tuexec_base.h"

#include "procbase/resultcodes.h"
#include "procbase/tublockwriter.h"
#include "procbase/tusupervisorlink.h"
#include "procbase/tutracegather.h"
#include "trcfile/esegyfiler.h"
#include "trcfile/trcerrors.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

TUExec_base::TUExec_base(unsigned index, void* window)
    : m_index(index), m_link(static_cast<TUSupervisorLink*>(window)) {}

TUExec_base::~TUExec_base() = default;

int TUExec_base::Execute(const std::string& first, const std::string& second,
                         const std::string& third) {
    PostStatus(0);
    int r = 0;
    try {
        r = Run(first, second, third);
    } catch (int code) {
        // Any int a step throws becomes the result unchanged, such as prc::kStopped from CheckStop
        // or the codes FlushOutput throws.
        r = code;
    } catch (const ESegyFiler&) {
        r = prc::kInputRead;
    } catch (const std::bad_alloc&) {
        r = prc::kNoMemory;
    } catch (...) {
        r = prc::kInternal;
    }
    // Finished and stopped runs keep what was processed; any other failure just closes.
    int closed = 0;
    try {
        if (r == 0 || r == prc::kStopped)
            closed = CloseOFile();
        else {
            // The writer goes before OClose, since it writes through m_ifile from its own buffers.
            m_writer.reset();
            m_ifile.OClose();
        }
    } catch (...) {
        closed = prc::kOutputWrite;
    }
    // A close failure replaces only a success: with r = prc::kStopped and closed =
    // prc::kOutputWrite, the result stays prc::kStopped.
    if (r == 0 && closed != 0)
        r = closed;
    // With no progress total set (or zero), SetProgress posts nothing, so a success still ends
    // with 100 before the final status.
    if (r == 0 && m_lastPercent < 100)
        PostStatus(100);
    try {
        DoCleanup();
    } catch (...) {
        // A cleanup exception likewise replaces only a success.
        if (r == 0)
            r = prc::kInternal;
    }
    m_ifile.Close();
    m_gather.reset();
    // A success posts 1000.
    PostStatus(1000 + static_cast<unsigned>(r));
    return r;
}

int TUExec_base::Run(const std::string&, const std::string&, const std::string&) {
    // Execute catches this int, so an executor without its own Run ends with prc::kInternal.
    throw prc::kInternal;
}

int TUExec_base::DefineJob(const std::string&) {
    return 0;
}

bool TUExec_base::CheckJobEx() {
    return true;
}

void TUExec_base::OSetFileProps() {
    m_oSampleSize = static_cast<std::uint16_t>(m_ifile.SampleSize());
    m_oSamples = static_cast<std::uint16_t>(m_ifile.Samples());
}

int TUExec_base::OpenIFile(const std::string& name) {
    m_ifile.Close();
    if (m_ifile.Open(name, 0, true) != 0)
        return prc::kInputOpen;
    m_iTraces = m_ifile.Traces();
    // MapInput needs m_iTraces set, because the gather maps dataStart + traces × trace bytes.
    MapInput();
    return 0;
}

void TUExec_base::MapInput() {
    // The pending traces may point into the mapping of the previous input.
    if (m_gather && m_gather->Traces() > 0)
        throw prc::kInternal;
    // With mapping off, any gather left from a previous input is dropped, so InputMapped() turns
    // false and the buffered engine runs.
    if (!m_mapInputs) {
        m_gather.reset();
        return;
    }
    if (!m_gather)
        m_gather = std::make_unique<TUTraceGather>();
    // A gather that cannot map the file, or finds it shorter than the traces need, is dropped, and
    // the input falls back to the buffered engine.
    if (!m_gather->Open(m_ifile.FileName(), m_ifile.DataStart(), m_ifile.TraceBytes(), m_iTraces))
        m_gather.reset();
}

bool TUExec_base::InputMapped() const {
    return m_gather && m_gather->IsOpen();
}

void TUExec_base::CreateOBuffer() {
    // A block still being written must not lose its buffer.
    if (m_writer && !m_writer->Wait())
        throw prc::kOutputWrite;
    const std::int64_t itb = m_ifile.TraceBytes();
    const std::int64_t otb = m_ifile.OTraceBytes();
    m_inPlace = itb == otb;
    // With kBlockBytes = 2,097,152, input traces of 4240 bytes and output traces of 2240 bytes,
    // the larger size gives 494 traces per block; a trace larger than the block still gives 1.
    const std::int64_t n = std::max<std::int64_t>(1, kBlockBytes / std::max(itb, otb));
    m_blockTraces = int(n);
    if (InputMapped()) {
        m_gather->SetOutput(otb - 240);
        for (int side = 0; side < 2; ++side) {
            m_ibuf[side].clear();
            m_obuf[side].clear();
        }
        m_side = 0;
        return;
    }
    // Two of each buffer the outputs are written from: one fills while the other is written.
    for (int side = 0; side < 2; ++side) {
        // In place OBuf() returns IBuf(), so both input sides alternate and no output buffer
        // exists. Otherwise input is always read into side 0, and the two output sides alternate.
        m_ibuf[side].assign(side == 0 || m_inPlace ? static_cast<size_t>(n * itb) : 0, 0);
        m_obuf[side].assign(m_inPlace ? 0 : static_cast<size_t>(n * otb), 0);
    }
    m_side = 0;
}

void TUExec_base::CopyTextHeader() {
    std::memcpy(m_oText, m_ifile.RawTextHeader(), sizeof m_oText);
    EditTextHeader();
    if (m_ifile.OWriteTextHeader(m_oText) != 0)
        throw prc::kOutputWrite;
}

void TUExec_base::CopyBinHeader() {
    std::memcpy(m_oBin, m_ifile.RawBinHeader(), sizeof m_oBin);
    // OSetHdrWord acts on m_oBin until the header is set back to null after EditFileHeader.
    m_ifile.OSetHeader(m_oBin, 'B');
    // Word 7: samples per trace, which a merge may change.
    if (m_oSamples != m_ifile.Samples())
        m_ifile.OSetHdrWord(7, m_oSamples);
    EditFileHeader();
    m_ifile.OSetHeader(nullptr, 'B');
    if (m_ifile.OWriteBinHeader(m_oBin) != 0)
        throw prc::kOutputWrite;
}

void TUExec_base::WriteExtraTextBlocks() {
    unsigned char block[3200];
    for (int k = 1; k <= m_ifile.ExtBlocks(); ++k) {
        if (!m_ifile.ReadExtBlock(k, block))
            throw prc::kInputRead;
        if (m_ifile.OWriteExtBlock(block) != 0)
            throw prc::kOutputWrite;
    }
}

void TUExec_base::ProcessTraces() {
    const int step = BlockTraces();
    // In 64 bits: the last block may end at trace 2147483647.
    for (std::int64_t first = 1; first <= m_iTraces; first += step)
        ProcessBlock(int(first), int(std::min<std::int64_t>(step, m_iTraces - first + 1)));
}

int TUExec_base::MapTraceIndex() {
    // The default takes every trace as is; a 0 makes RunTraceSteps return before any slot is used.
    return m_iTrace;
}

void TUExec_base::CopyTrace(int) {
    if (InputMapped()) {
        // The samples are spans of the input already; only the header is ours to edit.
        std::memcpy(m_curOut, m_inHdr, sizeof m_inHdr);
        return;
    }
    // The two are equal in place while no trace of the block has been skipped, so the bytes
    // already sit in their slot.
    if (m_curOut == m_curIn)
        return;
    const std::int64_t isamp = m_ifile.TraceBytes() - 240;
    const std::int64_t osamp = m_ifile.OTraceBytes() - 240;
    // In place the output slot may overlap an earlier part of the block: memmove.
    std::memmove(m_curOut, m_curIn, static_cast<size_t>(240 + std::min(isamp, osamp)));
    if (osamp > isamp)
        std::memset(m_curOut + 240 + isamp, 0, static_cast<size_t>(osamp - isamp));
}

void TUExec_base::ProcessSignal(int) {}
void TUExec_base::BeforeTrace(int) {}
void TUExec_base::AfterTrace(int) {}
void TUExec_base::EditTextHeader() {}
void TUExec_base::EditFileHeader() {}
void TUExec_base::EditTraceHeader(int) {}
void TUExec_base::DoCleanup() {}

unsigned char* TUExec_base::IBuf() {
    // In place the input is read into the side being filled; otherwise side 1 stays empty.
    return m_ibuf[m_inPlace ? m_side : 0].data();
}

unsigned char* TUExec_base::OBuf() {
    return m_inPlace ? IBuf() : m_obuf[m_side].data();
}

unsigned char* TUExec_base::OSignalPtr() {
    if (!m_curOut)
        return nullptr;
    if (!InputMapped())
        return m_curOut + 240;
    // The first call copies the trace's pieces into a buffer of the gather; later calls in the
    // trace return the same buffer. A null means the copy from the mapping failed.
    unsigned char* samples = m_gather->Samples();
    if (!samples)
        throw prc::kInputRead;
    return samples;
}

void TUExec_base::ZeroSignal(int first, int count) {
    if (!m_curOut || first < 0 || count <= 0 || first >= m_oSamples)
        return;
    const std::size_t w = m_oSampleSize;
    // With 1000 samples of 4 bytes, first = 990 and count = 20 zero only 10 samples: bytes
    // 3960..3999 of the samples.
    const std::size_t n = std::size_t(std::min(count, m_oSamples - first));
    if (InputMapped())
        m_gather->Zero(first * w, n * w);
    else
        std::memset(m_curOut + 240 + first * w, 0, n * w);
}

std::int64_t TUExec_base::IHdrWord(int index) const {
    // m_inHdr is the copy taken before CopyTrace, so edits of the output header do not show here.
    return TCSegyReaderEx::GetWord(m_inHdr, 'T', index, m_ifile.BigEndian());
}

int TUExec_base::ConnectToSupervisor(int i) {
    SetProgress(i);
    return 0;
}

int TUExec_base::OpenOFile(const std::string& name) {
    std::error_code ec;
    // A missing file sets ec, so only an existing file that is the input is refused.
    if (std::filesystem::equivalent(m_ifile.FileName(), name, ec) && !ec)
        return prc::kOutputIsInput;
    // Counters restart per output, so OTrace() begins at 1.
    m_oPending = 0;
    m_oWritten = 0;
    return m_ifile.OCreate(name, m_oSamples) == 0 ? 0 : prc::kOutputCreate;
}

int TUExec_base::CloseOFile() {
    if (!m_ifile.OIsOpen())
        return 0;
    int flushed = 0;
    try {
        // A flush failure is kept rather than thrown, so the writer is still waited for and the
        // output still closed.
        FlushOutput();
    } catch (int code) {
        flushed = code;
    }
    const bool written = (!m_writer || m_writer->Wait()) && flushed == 0;
    m_writer.reset();
    const bool closed = m_ifile.OClose() == 0;
    // An input cut while its traces were written is the input's fault, not the output's.
    if (flushed == prc::kInputRead)
        return flushed;
    // Any other failure of flush, wait or close gives prc::kOutputWrite.
    return closed && written ? 0 : prc::kOutputWrite;
}

void TUExec_base::FlushOutput() {
    if (m_oPending == 0)
        return;
    const std::int64_t count = m_oPending;
    // The counts move before the write, so a failed batch is not submitted again by the flush in
    // CloseOFile.
    m_oPending = 0;
    m_oWritten += count;
    if (InputMapped()) {
        const int r = m_ifile.OWriteGather(m_gather->Spans(), m_gather->SpanCount(), count);
        m_gather->Clear();
        if (r == trc::kErrRead || (r == 0 && !m_gather->Intact()))
            throw prc::kInputRead;
        if (r != 0)
            throw prc::kOutputWrite;
        return;
    }
    if (!m_writer)
        m_writer = std::make_unique<TUBlockWriter>(m_ifile);
    if (!m_writer->Submit(OBuf(), count))
        throw prc::kOutputWrite;
    // The next traces fill the other side while the writer handles this one.
    m_side ^= 1;
}

int TUExec_base::BlockTraces() const {
    return m_blockTraces;
}

void TUExec_base::ScanTraceHeaders(const std::function<void(int, const unsigned char*)>& visit) {
    if (InputMapped()) {
        unsigned char hdr[240];
        for (std::int64_t n = 1; n <= m_iTraces; ++n) {
            if (!m_gather->ReadHeader(int(n), hdr))
                throw prc::kInputRead;
            visit(int(n), hdr);
        }
        if (!m_gather->Intact())
            throw prc::kInputRead;
        return;
    }
    const std::int64_t tb = m_ifile.TraceBytes();
    const int block = int(std::max<std::int64_t>(1, kBlockBytes / tb));
    // At least one trace's room, so a file with zero traces gets a one-trace buffer and no reads.
    std::vector<unsigned char> buf(size_t(std::min(block, std::max(m_iTraces, 1)) * tb));
    // In 64 bits: the last block may end at trace 2147483647.
    for (std::int64_t next = 1; next <= m_iTraces;) {
        const int first = int(next);
        const int count = std::min(block, m_iTraces - first + 1);
        m_ifile.ReadRawTraces(first, count, buf.data());
        for (int j = 0; j < count; ++j)
            visit(first + j, buf.data() + j * tb);
        next += count;
    }
}

void TUExec_base::ProcessBlock(int first, int count) {
    if (count > BlockTraces())
        throw prc::kInternal;
    if (InputMapped()) {
        for (int j = 0; j < count; ++j)
            RunTraceSteps(first + j, nullptr);
        return;
    }
    // In place, the outputs overwrite the block they come from, so a new block starts empty.
    if (m_inPlace)
        FlushOutput();
    const std::int64_t itb = m_ifile.TraceBytes();
    unsigned char* block = IBuf();
    m_ifile.ReadRawTraces(first, count, block);
    for (int j = 0; j < count; ++j)
        RunTraceSteps(first + j, block + j * itb);
    if (m_inPlace)
        FlushOutput();
}

void TUExec_base::ProcessOneTrace(int n) {
    if (InputMapped()) {
        RunTraceSteps(n, nullptr);
        return;
    }
    const std::int64_t itb = m_ifile.TraceBytes();
    // In place the next trace is read behind the pending ones, so it must fit in the block after
    // them.
    if (m_inPlace && (m_oPending + 1) * itb > std::int64_t(m_ibuf[0].size()))
        FlushOutput();
    // In place the trace is read into the next output slot, behind the pending outputs.
    unsigned char* in = m_inPlace ? IBuf() + m_oPending * itb : IBuf();
    m_ifile.ReadRawTraces(n, 1, in);
    RunTraceSteps(n, in);
}

void TUExec_base::RunTraceSteps(int n, unsigned char* in) {
    m_iTrace = n;
    if (MapTraceIndex() == 0)
        return;
    if (InputMapped()) {
        if (m_gather->Full())
            FlushOutput();
        // Begin fills m_inHdr with the input header; a failed read of the mapping is an input
        // error.
        if (!m_gather->Begin(n, m_inHdr))
            throw prc::kInputRead;
        m_curOut = m_gather->Header();
    } else {
        std::memcpy(m_inHdr, in, sizeof m_inHdr);
        const std::int64_t otb = m_ifile.OTraceBytes();
        // With a block of 494 output slots, the 495th pending trace first flushes the full block.
        if (!m_inPlace && (m_oPending + 1) * otb > std::int64_t(m_obuf[0].size()))
            FlushOutput();
        m_curOut = OBuf() + m_oPending * otb;
        m_curIn = in;
    }
    BeforeTrace(n);
    CopyTrace(n);
    // OSetHdrWord acts on the current output header only during EditTraceHeader.
    m_ifile.OSetHeader(m_curOut, 'T');
    EditTraceHeader(n);
    m_ifile.OSetHeader(nullptr, 'T');
    ProcessSignal(n);
    AfterTrace(n);
    if (InputMapped())
        m_gather->End();
    ++m_oPending;
    m_curOut = nullptr;
    m_curIn = nullptr;
    // With offset 0, 494 traces written and 3 pending, the position is 497.
    SetProgress(m_progressOffset + m_oWritten + m_oPending);
}

void TUExec_base::SetProgressTotal(std::int64_t total) {
    m_progressTotal = total;
}

void TUExec_base::SetProgress(std::int64_t done) {
    // Counting starts at 0, so calls 0, 256, 512 and so on ask about stopping.
    if (m_progressCalls++ % kStopQueryEvery == 0)
        CheckStop();
    if (m_progressTotal <= 0)
        return;
    // With a total of 1000 and 497 done, 49 is posted only if the last posted percent was lower.
    const int percent = static_cast<int>(std::min<std::int64_t>(100, done * 100 / m_progressTotal));
    if (percent > m_lastPercent) {
        m_lastPercent = percent;
        PostStatus(static_cast<unsigned>(percent));
    }
}

void TUExec_base::CheckStop() {
    // Without a link the run is never stopped.
    if (m_link && m_link->QueryStop(m_index))
        throw prc::kStopped;
}

void TUExec_base::PostStatus(unsigned code) {
    if (m_link)
        m_link->PostStatus(m_index, code);
}
