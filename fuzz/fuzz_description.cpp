// The text of a procedure description file: plain text in UTF-8 or Windows-1251, or RTF.

#include "core/tudescription.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TUDescription::PlainText(bytes);
    TUDescription::RtfText(bytes);
    return 0;
}
