// qos5 through the real procrunner and through batchrun with one worker bound to one processor
// (as a user runs it): two files of 512 MiB merged into one (page cache warm), beside cat of
// the two into one file, measured in one run. Usage: qos5_bench [MiB per file, default 512]
// [folder, default /tmp]. Best of five (the machine may be shared); the load average is printed.

#include "benchkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

int main(int argc, char** argv) {
    const long mib = BenchArgNumber(argc, argv, 1, 512);
    const QString dir = BenchArgFolder(argc, argv, 2);
    SynthSpec synth;
    synth.samples = 1500;
    synth.receivers = 500;
    synth.format = 1;
    SizeSynth(synth, mib);
    // A folder of their own: batchrun merges every file of its input folder.
    const QString inDir = dir + "/qos5_bench_in";
    const QString outDir = dir + "/qos5_bench_out";
    QDir().mkpath(inDir);
    const QString a = inDir + "/a.sgy";
    const QString b = inDir + "/b.sgy";
    const QString out = dir + "/qos5_bench_out.sgy";
    if (!WriteBenchFile(a, synth))
        return 1;
    synth.seed = 2;
    synth.samples = 1200; // the second file's traces are shorter: the merge pads them
    SizeSynth(synth, mib);
    if (!WriteBenchFile(b, synth))
        return 1;
    const double mb = FileMb(a) + FileMb(b);

    TCWorkerHarness owner;
    const QString job = "1;1:*;2:*";
    owner.SetJob(job + "|" + inDir + "|a.sgy|b.sgy");
    const auto cat = [&] {
        QProcess p;
        p.setStandardOutputFile(out);
        p.start("cat", {a, b});
        return p.waitForFinished(-1) && p.exitCode() == 0;
    };
    const auto qos5 = [&] { return RunWorker(owner, "qos5", 0, a, out); };
    const auto bound = [&] { return RunBatch("qos5", job, inDir, outDir); };
    cat(); // warms the page cache
    const QString loadBefore = LoadNote();
    TBest tCat, tQos5, tBound;
    for (int i = 0; i < 5; ++i) {
        // Earlier outputs are removed before each timed run: deleting them takes time too.
        QFile::remove(out);
        tCat.Add(Seconds(cat));
        QFile::remove(out);
        tQos5.Add(Seconds(qos5));
        QDir(outDir).removeRecursively();
        tBound.Add(Seconds(bound));
    }
    const double outMb = FileMb(out);
    const QStringList merged = QDir(outDir).entryList(QDir::Files);
    const double boundMb = merged.size() == 1 ? FileMb(outDir + "/" + merged[0]) : 0;
    QFile::remove(out);
    QDir(outDir).removeRecursively();
    QDir(inDir).removeRecursively();
    if (!tCat.Ok() || !tQos5.Ok() || !tBound.Ok() || boundMb != outMb) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("qos5 bench: two files, %.0f MB together (the second padded: output %.0f MB); %s "
                "before, %s after\n",
                mb, outMb, qPrintable(loadBefore), qPrintable(LoadNote()));
    std::printf("  cat a b > out         %8.2f s  (%.1f MB/s)\n", tCat.seconds, mb / tCat.seconds);
    std::printf("  qos5 via procrunner   %8.2f s  (%.1f MB/s)  = %.0f %% of cat\n", tQos5.seconds,
                mb / tQos5.seconds, 100.0 * tCat.seconds / tQos5.seconds);
    std::printf("  qos5 via batchrun --workers 1 (bound)  %8.2f s  (%.1f MB/s)  = %.2f x cat\n",
                tBound.seconds, mb / tBound.seconds, tCat.seconds / tBound.seconds);
    return 0;
}
