// The single-file procedures through the real procrunner on a file of at least 1 GiB (page cache
// warm), beside cp of the same file, measured in one run: tva3 muting and the header-editing
// fek4, lum6 and lum8; then tva3 and fek4 as a user runs them, through batchrun with one worker
// bound to one processor. Usage: procs_bench [MiB, default 1100] [folder, default /tmp]. Prints
// MB/s of each (best of five, the references and the procedures taking turns) and each
// procedure's share of the references' speed, with the load average before and after. cp copies
// inside the kernel (copy_file_range); dd with 8 MiB blocks is printed beside it as the
// reference that moves every byte through user memory.

#include "benchkit.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

struct Procedure {
    const char* code;
    const char* job;
};

const Procedure kProcedures[] = {
    {"tva3", "1:1-100;500:200-400;*:1000-*"},
    // Every trace of the file gets its header edited.
    {"fek4", "*:2024-01-01-00-00-00,1"},
    {"lum6", "*:101,1000,2000,150,5"},
    {"lum8", "*:1000,25,2000,0,150"},
};
constexpr int kCount = int(sizeof kProcedures / sizeof kProcedures[0]);
// Of kProcedures, those also run through batchrun with one bound worker.
constexpr int kBound[] = {0, 1};
constexpr int kBoundCount = int(sizeof kBound / sizeof kBound[0]);

} // namespace

int main(int argc, char** argv) {
    const long mib = BenchArgNumber(argc, argv, 1, 1100);
    const QString dir = BenchArgFolder(argc, argv, 2);
    SynthSpec synth;
    synth.samples = 2000;
    synth.receivers = 1000;
    synth.format = 1;
    SizeSynth(synth, mib);
    // A folder of its own: batchrun takes every file of its input folder.
    const QString inDir = dir + "/procs_bench_in";
    const QString outDir = dir + "/procs_bench_out";
    QDir().mkpath(inDir);
    const QString in = inDir + "/in.sgy";
    const QString out = dir + "/procs_bench_out.sgy";
    if (!WriteBenchFile(in, synth))
        return 1;
    const double mb = FileMb(in);
    const auto cp = [&] { return RunProgram("cp", {in, out}); };
    const auto dd = [&] {
        return RunProgram("dd", {"if=" + in, "of=" + out, "bs=8M", "status=none"});
    };

    TCWorkerHarness owner;
    cp(); // warms the page cache
    const QString loadBefore = LoadNote();
    TBest cpBest, ddBest, best[kCount], bound[kBoundCount];
    for (int round = 0; round < 5; ++round) {
        QFile::remove(out);
        cpBest.Add(Seconds(cp));
        QFile::remove(out);
        ddBest.Add(Seconds(dd));
        for (int p = 0; p < kCount; ++p) {
            QFile::remove(out);
            owner.SetJob(kProcedures[p].job);
            best[p].Add(Seconds([&] { return RunWorker(owner, kProcedures[p].code, 0, in, out); }));
        }
        QFile::remove(out);
        for (int b = 0; b < kBoundCount; ++b) {
            const Procedure& p = kProcedures[kBound[b]];
            QDir(outDir).removeRecursively();
            bound[b].Add(Seconds([&] { return RunBatch(p.code, p.job, inDir, outDir); }));
        }
        QDir(outDir).removeRecursively();
    }
    QFile::remove(out);
    QDir(inDir).removeRecursively();
    bool ok = cpBest.Ok() && ddBest.Ok();
    for (const TBest& b : best)
        ok = ok && b.Ok();
    for (const TBest& b : bound)
        ok = ok && b.Ok();
    if (!ok) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("procedures bench: file %.0f MB; %s before, %s after\n", mb, qPrintable(loadBefore),
                qPrintable(LoadNote()));
    std::printf("  cp                    %8.1f MB/s  (%.2f s)\n", mb / cpBest.seconds,
                cpBest.seconds);
    std::printf("  dd bs=8M              %8.1f MB/s  (%.2f s)\n", mb / ddBest.seconds,
                ddBest.seconds);
    for (int p = 0; p < kCount; ++p)
        std::printf("  %s via procrunner   %8.1f MB/s  (%.2f s)  = %.0f %% of cp, %.0f %% of dd\n",
                    kProcedures[p].code, mb / best[p].seconds, best[p].seconds,
                    100.0 * cpBest.seconds / best[p].seconds,
                    100.0 * ddBest.seconds / best[p].seconds);
    for (int b = 0; b < kBoundCount; ++b)
        std::printf("  %s via batchrun --workers 1 (bound)  %8.1f MB/s  (%.2f s)  = %.2f x cp\n",
                    kProcedures[kBound[b]].code, mb / bound[b].seconds, bound[b].seconds,
                    cpBest.seconds / bound[b].seconds);
    return 0;
}
