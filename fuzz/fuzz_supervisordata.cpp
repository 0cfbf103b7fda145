// The batch editor's supervisor data file: loading, the start-up selection rules and the
// [PARAMS] line written back.

#include "fuzzfile.h"

#include "core/tusupervisordata.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzzfile::Write("ked_supervisor.dat", data, size));
    TUSupervisorData settings;
    settings.Load(path);
    settings.ApplySettings(2);
    for (int box = 0; box < sbCount; ++box)
        settings.Current(box);
    settings.CollectSettings();
    TUParamRecord again;
    if (!settings.ParseParams(TUSupervisorData::FormatParams(settings.Params()), again))
        __builtin_trap(); // what the program writes it must read back
    return 0;
}
