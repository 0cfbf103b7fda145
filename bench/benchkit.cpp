/*
 * Helpers shared by the benchmarks: parsing arguments, sizing and writing synthetic files, timing
 * runs and starting batchrun or a worker. Seconds returns -1 when a run fails, and TBest turns
 * that into a spoiled figure, so a failure in any round fails the whole benchmark.
 */
#include "benchkit.h"

#include "trcfile/segycodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

long BenchArgNumber(int argc, char** argv, int index, long fallback) {
    if (index >= argc)
        return fallback;
    bool ok = false;
    const long v = QString::fromLocal8Bit(argv[index]).toLong(&ok);
    // Zero, negative and non-numeric values all end the program with exit code 2.
    if (!ok || v < 1) {
        std::fprintf(stderr, "%s: argument %d must be a whole number above 0, not \"%s\"\n",
                     argv[0], index, argv[index]);
        std::exit(2);
    }
    return v;
}

QString BenchArgFolder(int argc, char** argv, int index) {
    return index < argc ? QString::fromLocal8Bit(argv[index]) : QStringLiteral("/tmp");
}

void SizeSynth(SynthSpec& synth, long mib, int minSources) {
    const double traceBytes = 240.0 + trc::SampleSize(synth.format) * synth.samples;
    // The +1 before truncation rounds up, so the file is never below `mib`: a quotient of 16.3
    // sources becomes int(17.3) = 17.
    synth.sources = std::max(minSources, int(mib * 1048576.0 / traceBytes / synth.receivers + 1));
}

bool WriteBenchFile(const QString& path, const SynthSpec& synth) {
    if (WriteSynthSegy(path.toStdString(), synth) == 0)
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

double FileMb(const QString& path) {
    return QFile(path).size() / 1e6;
}

double Seconds(const std::function<bool()>& run) {
    // Dirty pages of the previous run would otherwise be written back during this one.
    ::sync();
    QElapsedTimer t;
    t.start();
    // The -1 makes TBest::Add mark the figure failed instead of keeping it as a time.
    if (!run())
        return -1;
    return t.nsecsElapsed() / 1e9;
}

void TBest::Add(double s) {
    // seconds starts at 1e30, so the first success replaces it, and Ok() rejects a figure with no
    // successful round.
    if (s < 0)
        failed = true;
    else
        seconds = std::min(seconds, s);
}

bool RunProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    // There is no timeout, and a crash counts as failure even if its exit code reads 0.
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool RunWorker(TCWorkerHarness& owner, const QString& code, unsigned index, const QString& in,
               const QString& out) {
    const TWorkerRun r = owner.Run(code, index, in, out);
    // Both checks are needed: a success code alone would pass a run that posted several final
    // statuses.
    return r.result == 0 && r.finals == 1;
}

bool RunBatch(const QString& code, const QString& job, const QString& in, const QString& out,
              int workers) {
    return RunProgram(QStringLiteral(GRAVIK_BENCH_BIN) + "/batchrun",
                      {"--proc", code, "--job", job, "--in", in, "--out", out, "--workers",
                       QString::number(workers)});
}

QString LoadNote() {
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly))
        return "load average unknown";
    const QStringList parts = QString::fromLatin1(f.readLine()).split(' ');
    // Keeps only the first three fields of the file's first line.
    return "load average " + parts.mid(0, 3).join(' ');
}
