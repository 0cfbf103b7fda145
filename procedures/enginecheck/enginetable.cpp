#include "enginecheck/enginetable.h"

#include "segygen/segygen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string Home() {
    const char* h = std::getenv("GRAVIK_HOME");
    return h ? h : "/tmp";
}

std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string WithNames(std::string job) {
    const std::string mark = "{names}";
    const size_t at = job.find(mark);
    if (at != std::string::npos)
        job.replace(at, mark.size(), "|" + Home() + "|a.sgy|b.sgy");
    return job;
}

} // namespace

void CompareEngines(const TEngineRunner& run, const std::vector<std::string>& jobs) {
    const std::string a = Home() + "/a.sgy", b = Home() + "/b.sgy";
    for (const int format : {1, 2, 3, 5, 8}) {
        for (const TCFileFmt order : {fmtUnix, fmtWindows}) {
            SynthSpec synth;
            synth.sources = 3;
            synth.receivers = 40;
            synth.samples = 300;
            synth.format = format;
            synth.order = order;
            synth.extBlocks = 2;
            ASSERT_EQ(0, WriteSynthSegy(a, synth));
            synth.samples = 200;
            synth.seed = 2;
            ASSERT_EQ(0, WriteSynthSegy(b, synth));
            for (const std::string& job : jobs) {
                SCOPED_TRACE(job + ", format " + std::to_string(format) +
                             (order == fmtUnix ? ", big-endian" : ", little-endian"));
                std::string outputs[2];
                for (const bool mapped : {false, true}) {
                    const std::string out = Home() + (mapped ? "/mapped.sgy" : "/buffered.sgy");
                    const TEngineRun r = run(mapped, a, out, WithNames(job));
                    ASSERT_EQ(0, r.result);
                    EXPECT_EQ(mapped, r.mapped);
                    outputs[mapped] = Bytes(out);
                }
                ASSERT_GT(outputs[0].size(), 3600u + 2 * 3200u);
                EXPECT_TRUE(outputs[0] == outputs[1]);
            }
        }
    }
}
