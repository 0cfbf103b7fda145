// The SEG-Y reader over an arbitrary file: both open modes, every query, the first and last
// traces, the information and header pages, and the strict test-read in both byte orders.

#include "fuzzfile.h"

#include "trcfile/esegyfiler.h"
#include "trcfile/segyfields.h"
#include "trcfile/tcsegyfilerux.h"

#include <string>
#include <vector>

namespace {

// Values are summed into a sink so that no read can be optimised away.
volatile double g_sink;

void VisitTrace(TCSegyReaderEx& reader, int n) {
    try {
        reader.SetTrace(n);
    } catch (const ESegyFiler&) {
        return;
    }
    double sum = reader.TraceTime();
    for (int i = -1; i <= trc::kTraceFieldCount; ++i)
        sum += double(reader.HdrWord('T', i));
    const int samples = reader.Samples();
    for (int i : {-1, 0, samples / 2, samples - 1, samples})
        sum += double(reader.SampAsFloat(i));
    float some[4];
    reader.SamplesAsFloat(some, samples - 2, 4);
    g_sink = sum + double(some[0] + some[3]);
}

// The textual blocks depend on the file's bytes alone, not on the open mode, so they are read
// only for the first mode that opens the file (`texts`).
void Query(TCSegyReaderEx& reader, bool& texts) {
    double sum = 0;
    for (char code = 0; code <= 12; ++code)
        sum += reader.GetInt(code);
    for (int i = -1; i <= trc::kBinFieldCount; ++i)
        sum += double(reader.HdrWord('B', i));
    g_sink = sum;
    std::vector<std::string> list;
    reader.GetFileInfo(list);
    const int ext = reader.ExtBlocks();
    for (int block : {0, 1, ext, ext + 1}) {
        if (!texts)
            break;
        try {
            reader.GetTextList(list, block);
        } catch (const ESegyFiler&) {
        }
    }
    texts = false;
    const int last = reader.Traces();
    for (int selector : {-1, 1, last}) {
        try {
            reader.GetHdrList(list, selector);
        } catch (const ESegyFiler&) {
        }
    }
    for (int n : {0, 1, 2, last, 1, last + 1})
        VisitTrace(reader, n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzfile::Write("input.sgy", data, size);
    TCSegyFilerUx reader;
    bool texts = true;
    for (unsigned flags : {0u, 3u}) {
        if (reader.Open(path, flags) == 0)
            Query(reader, texts);
        reader.Close();
    }
    std::vector<TCWordRec> keys;
    for (TCFileFmt fmt : {fmtWindows, fmtUnix}) {
        if (reader.OpenTest(path, fmt) == 0)
            Query(reader, texts);
        reader.GetKeyInfo(keys);
        reader.Close();
    }
    return 0;
}
