// The naming rule of procedure description files (CODE_FFFTitle.dsc), which the catalogue
// applies to every file name in the description folder and to a description chosen for adding
// (Validate).
// The input is the file name in UTF-8.

#include "core/tuproclist.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TUProcRec rec;
    TUProcList::Validate(QStringLiteral("/chosen/") + name, rec);
    rec = TUProcRec();
    if (TUProcList::ParseName(name, rec)) {
        // A name the rule accepts gives a record whose own file name it accepts again.
        TUProcRec again;
        const QString rebuilt = rec.code + QLatin1Char('_') +
                                QStringLiteral("%1").arg(rec.flags, 3, 10, QLatin1Char('0')) +
                                rec.title + QStringLiteral(".dsc");
        if (!TUProcList::ParseName(rebuilt, again) || again.code != rec.code ||
            again.flags != rec.flags || again.title != rec.title)
            __builtin_trap();
        TUProcList::LibraryFileName(rec.code);
    }
    return 0;
}
