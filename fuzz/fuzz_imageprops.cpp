// The raster exporter's image-properties INI file.

#include "fuzzfile.h"

#include "plotcore/tcimageprops.h"

#include <QString>

// The properties are queried whatever Valid answers, including every font index below kFonts; the
// results are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzzfile::Write("kr_job.ini", data, size));
    TCImageProps props;
    props.Load(path);
    props.Valid();
    props.GetPixFormat();
    props.ScaleIndex();
    for (int i = 0; i < TCImageProps::kFonts; ++i)
        props.GetFont(i);
    return 0;
}
