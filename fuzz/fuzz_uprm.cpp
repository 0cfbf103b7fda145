// One stored parameter image (.uprm): loaded, then every display parameter read and stepped,
// and the gain table applied to a short trace.

#include "fuzzfile.h"

#include "viewcore/tcviewerparams.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzzfile::Write("input.uprm", data, size));
    TCViewerParams params;
    if (!params.Load(path))
        return 0;
    for (char code = 0; code <= 9; ++code) {
        params.IsParamOn(code);
        params.GetIntParamVal(code);
        params.GetFloatParamVal(code);
        params.Modify(code, true);
        params.Modify(code, false);
    }
    for (char flag = 0; flag <= 7; ++flag)
        params.GetFlagVal(flag);
    params.SetAgaMode(true);
    float trace[64];
    float work[64];
    for (int i = 0; i < 64; ++i)
        trace[i] = float(i % 7) - 3.0f;
    params.signal.ProcessTraceSegment(trace, 64, 3.0f, work);
    for (int n : {1, 2, 1000})
        params.ProcessTraceSegment(n, trace, 64, work);
    return 0;
}
