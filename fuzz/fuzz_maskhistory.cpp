// The batch editor's history of file-number masks, read from its per-user file.

#include "fuzzfile.h"

#include "core/tumaskhistory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzfile::Write("editor/ked_masks.lst", data, size);
    TUMaskHistory history;
    history.Load();
    history.Add(QStringLiteral("1.sgy"));
    return 0;
}
