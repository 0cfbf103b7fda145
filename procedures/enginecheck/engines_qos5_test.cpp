#include "enginecheck/enginetable.h"
#include "procrunner/testkit/proctestkit.h"
#include "qos5/tuexec_qos5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Padded to the longer traces; cut to the shorter ones, the numbers kept, one trace alone.
TEST(Engines, Qos5) {
    CompareEngines(EngineRunner<TUExec_qos5>(),
                   {"1;1:*;2:3-7{names}", "+0;2:*;1:10-20;1:1-1{names}"});
}

// Traces that lie beyond 4 GiB in a sparse input: the last ten of its traces are copies of its
// first ten, and a merge takes them with a trace of the small file.
TEST(Engines, Qos5TakesTracesBeyondFourGiB) {
    const std::string a = proctest::Home() + "/a.sgy", b = proctest::Home() + "/b.sgy";
    SynthSpec synth;
    synth.sources = 1;
    synth.receivers = 10;
    synth.samples = 1000;
    ASSERT_EQ(0, WriteSynthSegy(b, synth));
    ASSERT_EQ(0, WriteSynthSegy(a, synth));
    const std::string head = proctest::Bytes(a);
    const std::int64_t start = 3600, tb = 240 + 4 * 1000;
    const std::int64_t traces = ((std::int64_t(1) << 32) + 10 * tb - start) / tb + 1;
    std::filesystem::resize_file(a, std::uintmax_t(start + traces * tb));
    {
        std::fstream f(a, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(start + (traces - 10) * tb));
        f.write(head.data() + start, std::streamsize(10 * tb));
        ASSERT_TRUE(f.good());
    }
    const std::string job = "0;1:" + std::to_string(traces - 9) + "-" + std::to_string(traces) +
                            ";2:1-1|" + proctest::Home() + "|a.sgy|b.sgy";
    const std::string out = BothEngines(EngineRunner<TUExec_qos5>(), a, job);
    ASSERT_EQ(std::size_t(start + 11 * tb), out.size());
    // The samples of each trace are those of the first ten traces (the headers are renumbered).
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(head.substr(std::size_t(start + t * tb + 240), std::size_t(tb - 240)),
                  out.substr(std::size_t(start + t * tb + 240), std::size_t(tb - 240)))
            << t;
}
