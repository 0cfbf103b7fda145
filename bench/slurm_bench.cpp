// Small files through batchrun's local engine and through a single-node Slurm cluster brought
// up for the run (scripts/slurm-test-cluster), both with two workers, measured in one run.
// Usage: slurm_bench [files, default 40] [folder, default /tmp]. Prints the wall time and files
// per second of each, the overhead per file of Slurm over local, and the load average before
// and after (the figures mean little on a busy machine). Exits 0 with a line saying why when no
// cluster can be started here.

#include "benchkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace {

const char* const kJob = "1:1-100;24:1-100";
constexpr int kWorkers = 2;
const QString kCluster = QStringLiteral(GRAVIK_SOURCE_DIR "/scripts/slurm-test-cluster");

bool Batchrun(const QString& in, const QString& out, const QString& engine) {
    QDir(out).removeRecursively();
    return RunProgram(QStringLiteral(GRAVIK_BENCH_BIN) + "/batchrun",
                      {"--proc", "tva3", "--job", kJob, "--in", in, "--out", out, "--workers",
                       QString::number(kWorkers), "--engine", engine});
}

QString LoadAverage() {
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : "?";
}

} // namespace

int main(int argc, char** argv) {
    const int files = int(BenchArgNumber(argc, argv, 1, 40));
    const QString root = BenchArgFolder(argc, argv, 2) + "/slurm_bench_data";
    const QString in = root + "/in";
    QDir(root).removeRecursively();
    QDir().mkpath(in);

    QProcess cluster;
    cluster.start(kCluster, {"start", root + "/cluster"});
    cluster.waitForFinished(120000);
    const QString conf = QString::fromUtf8(cluster.readAllStandardOutput()).trimmed();
    if (cluster.exitCode() != 0 || !conf.startsWith("SLURM_CONF=")) {
        std::printf("slurm bench: skipped, no cluster here: %s\n",
                    cluster.readAllStandardError().trimmed().constData());
        QDir(root).removeRecursively();
        return 0;
    }
    qputenv("SLURM_CONF", conf.mid(11).toUtf8());

    SynthSpec synth;
    synth.receivers = 24;
    synth.samples = 500;
    for (int i = 0; i < files; ++i) {
        synth.seed = unsigned(i + 1);
        if (!WriteBenchFile(in + QString("/shot%1.sgy").arg(i + 1, 3, 10, QChar('0')), synth))
            return 1;
    }
    const double kb = FileMb(in + "/shot001.sgy") * 1000;
    const QString loadBefore = LoadAverage();
    const double local = Seconds([&] { return Batchrun(in, root + "/out-local", "local"); });
    const double slurm = Seconds([&] { return Batchrun(in, root + "/out-slurm", "slurm"); });
    const QString loadAfter = LoadAverage();

    cluster.start(kCluster, {"stop", root + "/cluster"});
    cluster.waitForFinished(120000);
    QDir(root).removeRecursively();
    if (local < 0 || slurm < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("slurm bench: %d files of %.0f kB, tva3, %d workers, one run each\n", files, kb,
                kWorkers);
    std::printf("  local engine             %7.2f s  %6.2f files/s\n", local, files / local);
    std::printf("  single-node Slurm        %7.2f s  %6.2f files/s\n", slurm, files / slurm);
    std::printf("  Slurm over local: %+.3f s of wall time per file, %+.3f s per task on each of "
                "the %d workers\n",
                (slurm - local) / files, (slurm - local) * kWorkers / files, kWorkers);
    std::printf("  load average before: %s; after: %s\n", loadBefore.toLatin1().constData(),
                loadAfter.toLatin1().constData());
    return 0;
}
