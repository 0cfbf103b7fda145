// The viewer's file of ten named parameter sets and the last used set.

#include "fuzzfile.h"

#include "viewcore/tcsetarray.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzfile::Write("viewer/kv_sets.bin", data, size);
    TCSetArray sets;
    sets.Load();
    QStringList names;
    sets.GetNames(names);
    TCViewerParams params;
    for (int i = 0; i < TCSetArray::kSetCount; ++i) {
        if (sets.Valid(i)) {
            sets.Get(i, params);
            for (char code = 0; code <= 9; ++code)
                params.GetFloatParamVal(code);
        }
    }
    return 0;
}
