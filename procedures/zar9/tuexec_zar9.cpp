/*
 * Splits the input traces into one output file per gather. CheckJobEx reads each trace header's
 * words through the job and adds one record per trace; a trace the job cannot place throws
 * kJobDoesNotFit, and a failing plan throws its code. Output then runs file by file:
 * NextOutputFile moves k on and restarts the job's hand-out, and NextOutputTrace takes gather k's
 * traces in plan order. Each file is named from the input path and the gather's name or number.
 */
#include "zar9/tuexec_zar9.h"

#include "procbase/resultcodes.h"

TUExec_zar9::TUExec_zar9(unsigned index, void* window) : TUExec_base_mo(index, window) {}

int TUExec_zar9::DefineJob(const std::string& job) {
    return m_job.Parse(QString::fromStdString(job));
}

bool TUExec_zar9::CheckJobEx() {
    const bool big = IFile().BigEndian();
    m_job.ReserveTraces(ITraceCount());
    ScanTraceHeaders([&](int n, const unsigned char* h) {
        const auto word = [h, big](int index) {
            return TCSegyReaderEx::GetWord(h, 'T', index, big);
        };
        TFImagRec rec;
        if (!m_job.MakeEntry(n, word, rec))
            throw prc::kJobDoesNotFit;
        m_job.AddTrace(rec);
        ConnectToSupervisor(n);
    });
    const int r = m_job.BuildPlan();
    if (r != 0)
        throw r;
    return true;
}

void TUExec_zar9::OSetFileProps() {
    TUExec_base_mo::OSetFileProps();
    // Twice the trace count; ScanSteps reports one step per input trace for the header scan.
    m_workSteps = 2 * std::int64_t(ITraceCount());
}

void TUExec_zar9::EditTraceHeader(int) {
    // Word 1 is read from the input into word 3 before word 1 is overwritten with the output trace
    // number, so the order of these two writes matters.
    if (m_job.KeepNumber())
        IFile().OSetHdrWord(3, IHdrWord(1));
    IFile().OSetHdrWord(1, OTrace());
}

std::string TUExec_zar9::OutputFileName(int k, const std::string& name) {
    // k is 1-based, as counted by NextOutputFile, so plan entry k - 1 gives the gather name.
    return GatherFileName(name, m_job.Plan()[size_t(k - 1)].name);
}

int TUExec_zar9::ScanSteps() {
    return ITraceCount();
}

bool TUExec_zar9::NextOutputFile(int& k) {
    ++k;
    m_job.StartOutput();
    // From k = 0 with a plan of two gathers, the calls give 1 and 2 (true), then 3 (false).
    return k <= int(m_job.Plan().size());
}

bool TUExec_zar9::NextOutputTrace(int k, int& trace) {
    return m_job.NextTrace(k, trace);
}

std::string TUExec_zar9::GatherFileName(const std::string& path, std::int32_t gather) {
    // Both separators are looked for, and the dot is taken only within the file name: "d.x/shot"
    // gives "d.x/shot#12" for gather 12, not a split directory.
    const size_t slash = path.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find('.', nameStart);
    const std::string tag = "#" + std::to_string(gather);
    if (dot == std::string::npos)
        return path + tag;
    // The first dot of the name is used: "x.tar.sgy" with gather 12 becomes "x#12.tar.sgy".
    return path.substr(0, dot) + tag + path.substr(dot);
}
