// The viewer's start-up settings: the settings file, its numeric line on its own, and the
// reopen list. The same input serves as all three.

#include "fuzzfile.h"

#include "viewcore/tappsettings.h"
#include "viewcore/tcreopenlist.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzfile::Write("viewer/kv.set", data, size);
    fuzzfile::Write("viewer/kv_reop.lst", data, size);
    TAppSettings settings;
    settings.Load();
    settings.GetSgyDir();
    settings.GetSetDir();
    settings.GetRastDir();
    settings.SetFromString(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    settings.GetSgyDir();
    settings.GetSetDir();
    settings.GetRastDir();
    TCReopenList reopen;
    reopen.Load();
    return 0;
}
