// A SEG-Y file's bookmark file.

#include "fuzzfile.h"

#include "viewcore/tcbookmarks.h"

#include <QString>

// Whatever Load makes of the written bytes, sorting and a lookup then run over it; the results are
// ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzzfile::Write("input.bmk", data, size));
    TCBookmarks marks;
    marks.Load(path);
    marks.SortByName();
    marks.IndexOf(QStringLiteral("a"));
    return 0;
}
