// The list of worker result codes and their texts, read from its per-user file.

#include "fuzzfile.h"

#include "core/tuerrorlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzfile::Write("editor/ked_errors.lst", data, size);
    TUErrorList list;
    list.Load();
    for (int code : {-1, 0, 1, 2, 150, 199, 1000, 2147483647})
        list.Text(code);
    return 0;
}
