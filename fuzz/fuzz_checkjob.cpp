// The exported job check entry of one procedure plug-in (PLUGIN_CODE), loaded from the build's
// ProcLib/ as the worker loads it. The input is the job text in UTF-8; an input that starts
// with the UTF-16LE byte order mark FF FE is taken as raw UTF-16LE code units instead, so lone
// surrogates and other text no UTF-8 decoding gives reach the parser too. The text ends at the
// first zero unit, as the entry reads it.

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using CheckJob = int (*)(const char16_t*);

CheckJob g_check = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QLibrary plugin(QStringLiteral(GRAVIK_BIN_DIR "/ProcLib/" PLUGIN_CODE));
    g_check = reinterpret_cast<CheckJob>(plugin.resolve("_CheckJob_" PLUGIN_CODE));
    if (!g_check) {
        std::fprintf(stderr, "%s\n", qPrintable(plugin.errorString()));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char16_t> text;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        text.resize((size - 2) / 2);
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = char16_t(data[2 + 2 * i] | data[3 + 2 * i] << 8);
    } else {
        const QString utf8 =
            QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
        text.assign(utf8.utf16(), utf8.utf16() + utf8.size());
    }
    text.push_back(u'\0');
    const int code = g_check(text.data());
    // The entry answers 0 or a job error code; anything else is a fault of the parser.
    if (code < 0 || code > 2)
        std::abort();
    return 0;
}
