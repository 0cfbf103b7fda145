/*
 * Writes two synthetic SEG-Y inputs for each sample format and byte order, runs every job through
 * the buffered and the mapped engine, and requires byte-identical outputs. WithNames expands the
 * merge placeholder into the run-time file list, and BothEngines returns the mapped run's output
 * so callers can check it further.
 */
#include "enginecheck/enginetable.h"

#include "procrunner/testkit/proctestkit.h"
#include "segygen/segygen.h"

#include <gtest/gtest.h>

namespace {

using proctest::Bytes;
using proctest::Home;

std::string WithNames(std::string job) {
    const std::string mark = "{names}";
    const size_t at = job.find(mark);
    // Only the first {names} is replaced; a job without it comes back unchanged.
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
                // With two extended blocks the headers alone take 3600 + 2 * 3200 = 10000 bytes,
                // so a larger output must hold trace data.
                EXPECT_GT(BothEngines(run, a, WithNames(job)).size(), 3600u + 2 * 3200u);
            }
        }
    }
}

std::string BothEngines(const TEngineRunner& run, const std::string& in, const std::string& job) {
    std::string outputs[2];
    for (const bool mapped : {false, true}) {
        const std::string out = Home() + (mapped ? "/mapped.sgy" : "/buffered.sgy");
        const TEngineRun r = run(mapped, in, out, job);
        EXPECT_EQ(0, r.result);
        EXPECT_EQ(mapped, r.mapped);
        outputs[mapped] = Bytes(out);
    }
    EXPECT_TRUE(outputs[0] == outputs[1]);
    return outputs[1];
}
