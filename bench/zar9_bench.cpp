// zar9 through the real procrunner and through batchrun with one worker bound to one processor
// (as a user runs it): a shuffled file of at least 1 GiB split into one file per shot (page
// cache warm), beside cp of the same file, measured in one run; and the workers' peak memory
// beside the size of the file and of its trace table (20 bytes per trace). Usage: zar9_bench
// [MiB, default 1100] [folder, default /tmp]. Best of five (the machine may be shared); the load
// average is printed.

#include "benchkit.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Peak resident size in MB of the largest child process waited for so far.
double ChildPeakMb() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    const long mib = BenchArgNumber(argc, argv, 1, 1100);
    const QString dir = BenchArgFolder(argc, argv, 2);
    SynthSpec synth;
    synth.samples = 1000;
    synth.receivers = 960;
    synth.format = 1;
    synth.shuffle = true;
    SizeSynth(synth, mib, 100);
    // A folder of its own: batchrun takes every file of its input folder.
    const QString inDir = dir + "/zar9_bench_in";
    QDir().mkpath(inDir);
    const QString in = inDir + "/in.sgy";
    const QString outDir = dir + "/zar9_bench_out";
    const QString copy = dir + "/zar9_bench_copy.sgy";
    if (!WriteBenchFile(in, synth))
        return 1;
    const double mb = FileMb(in);
    const long traces = long(synth.sources) * synth.receivers;

    const QString job = "0,1,1,3;0,0;1";
    TCWorkerHarness owner;
    owner.SetJob(job);
    // Earlier outputs are removed before each timed run: deleting them takes time too.
    const auto clear = [&] {
        QFile::remove(copy);
        QDir(outDir).removeRecursively();
        QDir().mkpath(outDir);
    };
    const auto cp = [&] { return RunProgram("cp", {in, copy}); };
    const auto zar9 = [&] { return RunWorker(owner, "zar9", 0, in, outDir + "/shots.sgy"); };
    const auto bound = [&] { return RunBatch("zar9", job, inDir, outDir); };
    clear();
    cp(); // warms the page cache
    const double cpPeak = ChildPeakMb();
    const QString loadBefore = LoadNote();
    TBest tCp, tZar9, tBound;
    int outputs[2] = {0, 0};
    for (int i = 0; i < 5; ++i) {
        clear();
        tCp.Add(Seconds(cp));
        clear();
        tZar9.Add(Seconds(zar9));
        outputs[0] = int(QDir(outDir).entryList(QDir::Files).size());
        clear();
        tBound.Add(Seconds(bound));
        outputs[1] = int(QDir(outDir).entryList(QDir::Files).size());
    }
    const double peak = ChildPeakMb();
    QFile::remove(copy);
    QDir(outDir).removeRecursively();
    QDir(inDir).removeRecursively();
    if (!tCp.Ok() || !tZar9.Ok() || !tBound.Ok() || outputs[0] != synth.sources ||
        outputs[1] != synth.sources) {
        std::fprintf(stderr, "a run failed (%d, %d outputs)\n", outputs[0], outputs[1]);
        return 1;
    }
    std::printf("zar9 bench: shuffled file %.0f MB, %ld traces, %d gathers; %s before, %s after\n",
                mb, traces, outputs[0], qPrintable(loadBefore), qPrintable(LoadNote()));
    std::printf("  cp                    %8.2f s  (%.1f MB/s)\n", tCp.seconds, mb / tCp.seconds);
    std::printf("  zar9 via procrunner   %8.2f s  (%.1f MB/s)  = %.1f x cp\n", tZar9.seconds,
                mb / tZar9.seconds, tZar9.seconds / tCp.seconds);
    std::printf("  zar9 via batchrun --workers 1 (bound)  %8.2f s  (%.1f MB/s)  = %.2f x cp\n",
                tBound.seconds, mb / tBound.seconds, tBound.seconds / tCp.seconds);
    std::printf(
        "  peak memory of a worker (procrunner, or batchrun with its worker) %.1f MB (cp %.1f "
        "MB); trace table %.1f MB; file "
        "%.0f MB\n",
        peak, cpPeak, traces * 20 / 1e6, mb);
    return 0;
}
