#include "tva3/tuexec_tva3.h"

TUExec_tva3::TUExec_tva3(unsigned index, void* window) : TUExec_base_a(index, window) {}

int TUExec_tva3::DefineJob(const std::string& job) {
    return m_job.Parse(QString::fromStdString(job));
}

bool TUExec_tva3::CheckJobEx() {
    m_job.Fit(ITraceCount(), IFile().Samples());
    return true;
}

void TUExec_tva3::ProcessSignal(int n) {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    if (!m_job.Window(n, a, b))
        return;
    // Fit keeps every window inside the trace; ZeroSignal cuts it to the trace all the same.
    if (a >= 1 && a <= b)
        ZeroSignal(a - 1, b - a + 1);
}
