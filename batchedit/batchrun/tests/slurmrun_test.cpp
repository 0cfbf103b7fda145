// batchrun --engine slurm end to end on a single-node Slurm cluster that the test program brings
// up itself (scripts/slurm-test-cluster), all its state in a temporary folder, and ends after
// the last test. Where it cannot be started (not root, packages missing) every test is skipped
// with the reason.

#include "shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include "../../core/tests/qtprint.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kScript = QStringLiteral(GRAVIK_SOURCE_DIR "/scripts/slurm-test-cluster");

// Why the cluster is not there; empty while it is.
QString g_unavailable = QStringLiteral("not started");

class SlurmCluster : public ::testing::Environment {
public:
    void SetUp() override {
        m_dir = std::make_unique<QTemporaryDir>();
        QProcess p;
        p.start(kScript, {"start", m_dir->path()});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
            g_unavailable = "slurm-test-cluster did not finish";
            return;
        }
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        if (p.exitCode() != 0 || !out.startsWith("SLURM_CONF=")) {
            g_unavailable = QString::fromUtf8(p.readAllStandardError()).trimmed();
            return;
        }
        qputenv("SLURM_CONF", out.mid(11).toUtf8());
        g_unavailable.clear();
    }

    void TearDown() override {
        QProcess p;
        p.start(kScript, {"stop", m_dir->path()});
        p.waitForFinished(120000);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

::testing::Environment* const g_cluster = ::testing::AddGlobalTestEnvironment(new SlurmCluster);

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
    QMap<QString, QString> rows; // the final table: file -> result column
    QStringList outputLines;     // the listed outputs of procedures with several, by file name
};

Result parse(int exitCode, const QString& out, const QString& err) {
    Result r;
    r.exitCode = exitCode;
    r.out = out;
    r.err = err;
    const QStringList lines = out.split('\n');
    const int head = int(lines.indexOf(QString::fromUtf8("Файл\tРезультат\tОшибка")));
    for (int i = head + 1; head >= 0 && i < lines.size(); ++i) {
        const QStringList cells = lines[i].split('\t');
        if (cells.size() == 3)
            r.rows.insert(cells[0], cells[1] + '\t' + cells[2]);
        else if (lines[i].startsWith("  "))
            r.outputLines << QFileInfo(lines[i].trimmed()).fileName();
    }
    return r;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The array's tasks that are still waiting or running, after up to 30 s for them to go (a
// cancel or a task's own end reaches the queue a moment after batchrun has seen it).
QStringList liveTasksAfterAWhile(const QString& jobId) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QProcess p;
        p.start("squeue", {"--noheader", "--array", "--jobs=" + jobId,
                           "--states=PENDING,RUNNING,COMPLETING,CONFIGURING", "--format=%K"});
        p.waitForFinished(30000);
        const QStringList live =
            QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (live.isEmpty() || clock.elapsed() > 30000)
            return live;
        QThread::msleep(200);
    }
}

class SlurmRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!g_unavailable.isEmpty())
            GTEST_SKIP() << "Slurm test cluster unavailable: " << g_unavailable.toStdString();
        in = dir.path() + "/in";
        QDir().mkpath(in);
    }

    void makeShots(int count, int sources = 1, int receivers = 24, int samples = 500) {
        MakeShots(in, count, sources, receivers, samples);
    }

    static void start(QProcess& p, const QStringList& args, const QString& program) {
        // In a group of its own, as a program started at a terminal.
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        p.setProgram(program);
        p.setArguments(args);
        p.start();
        ASSERT_TRUE(p.waitForStarted());
    }

    static Result finish(QProcess& p, const QByteArray& seen = {}, int timeoutMs = 120000) {
        EXPECT_TRUE(p.waitForFinished(timeoutMs));
        return parse(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                     QString::fromUtf8(seen + p.readAllStandardOutput()),
                     QString::fromUtf8(p.readAllStandardError()));
    }

    Result run(const QStringList& args, const QString& program = GRAVIK_BIN_DIR "/batchrun") {
        QProcess p;
        start(p, args, program);
        return finish(p);
    }

    static bool waitForText(QProcess& p, const QString& text, QByteArray& seen) {
        while (!QString::fromUtf8(seen).contains(text)) {
            if (!p.waitForReadyRead(60000))
                return false;
            seen += p.readAllStandardOutput();
        }
        return true;
    }

    static QString jobIdIn(const QByteArray& seen) {
        static const QRegularExpression line(QString::fromUtf8("Массив заданий Slurm ([0-9]+),"));
        return line.match(QString::fromUtf8(seen)).captured(1);
    }

    // An application folder whose only procedure is the test plug-in tslw (no job), told by
    // each input file what to do; inputs f0.sgy, f1.sgy, ... hold the given words.
    QString slowApp(const QStringList& words) {
        const QString app = dir.path() + "/app";
        QDir().mkpath(app + "/procedures");
        QDir().mkpath(app + "/ProcLib");
        EXPECT_TRUE(QFile::copy(GRAVIK_BIN_DIR "/batchrun", app + "/batchrun"));
        EXPECT_TRUE(QFile::copy(GRAVIK_BIN_DIR "/procrunner", app + "/procrunner"));
        EXPECT_TRUE(QFile::copy(GRAVIK_BIN_DIR "/ked_errors.lst", app + "/ked_errors.lst"));
        EXPECT_TRUE(QFile::copy(TEST_PLUGIN_DIR "/tslw.so", app + "/ProcLib/tslw.so"));
        QFile description(app + "/procedures/TSLW_000Slow.dsc");
        EXPECT_TRUE(description.open(QIODevice::WriteOnly));
        for (int i = 0; i < words.size(); ++i) {
            QFile f(in + QString("/f%1.sgy").arg(i));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(words[i].toUtf8());
        }
        return app + "/batchrun";
    }

    QStringList slowArgs(int workers) const {
        return {"--proc",    "tslw",
                "--in",      in,
                "--out",     dir.path() + "/out",
                "--workers", QString::number(workers),
                "--engine",  "slurm"};
    }

    QTemporaryDir dir;
    QString in;
};

} // namespace

// The same batches through both engines: the same table, exit code and output files, byte for
// byte; a procedure with several outputs per file lists the same ones, a single-run procedure
// is one task, and a file the job has no record for fails the same way.
TEST_F(SlurmRunTest, SameResultsAsTheLocalEngine) {
    const struct {
        const char* code;
        const char* job;
        int files, sources, receivers;
    } cases[] = {
        {
            "tva3",
            "1:1-100;24:1-100",
            6,
            1,
            24,
        },
        {"zar9", "0,1,1,3;0,0;1", 2, 3, 12},
        {"lum6", "2:2,100,200,*,*", 3, 1, 24},
        {"qos5", "0;1:*;3:1-5;2:*", 3, 1, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        if (!QFileInfo::exists(QString(GRAVIK_BIN_DIR "/ProcLib/") + c.code + ".so")) {
            ADD_FAILURE() << c.code << " not built";
            continue;
        }
        QDir(in).removeRecursively();
        QDir().mkpath(in);
        makeShots(c.files, c.sources, c.receivers);
        QMap<QString, Result> results;
        for (const QString engine : {"local", "slurm"}) {
            const QString out = dir.path() + "/" + c.code + "-" + engine;
            results[engine] = run({"--proc", c.code, "--job", c.job, "--in", in, "--out", out,
                                   "--workers", "2", "--engine", engine});
        }
        const Result& local = results["local"];
        const Result& slurm = results["slurm"];
        EXPECT_EQ(slurm.exitCode, local.exitCode)
            << slurm.out.toStdString() << slurm.err.toStdString();
        EXPECT_EQ(slurm.rows.size(), c.code == QString("qos5") ? 1 : c.files);
        EXPECT_EQ(slurm.rows, local.rows);
        EXPECT_EQ(slurm.outputLines, local.outputLines);
        EXPECT_EQ(slurm.out.count(QString::fromUtf8(": начат")),
                  local.out.count(QString::fromUtf8(": начат")));
        const QString localOut = dir.path() + "/" + c.code + "-local";
        const QString slurmOut = dir.path() + "/" + c.code + "-slurm";
        const QStringList names = QDir(localOut).entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(names.isEmpty());
        EXPECT_EQ(QDir(slurmOut).entryList(QDir::Files, QDir::Name), names);
        for (const QString& name : names)
            EXPECT_TRUE(bytesOf(localOut + "/" + name) == bytesOf(slurmOut + "/" + name))
                << name.toStdString();
    }
}

// A task cancelled on the node fails its own file with 197; the other files finish.
TEST_F(SlurmRunTest, ACancelledRunningTaskFailsOnlyItsFile) {
    const QString program = slowApp({"hang", "ok", "ok"});
    QProcess p;
    start(p, slowArgs(2), program);
    QByteArray seen;
    ASSERT_TRUE(waitForText(p, QString::fromUtf8("f0.sgy: начат"), seen));
    const QString job = jobIdIn(seen);
    ASSERT_FALSE(job.isEmpty()) << seen.toStdString();
    ASSERT_EQ(QProcess::execute("scancel", {job + "_0"}), 0);
    const Result r = finish(p, seen);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_EQ(r.rows.value("f0.sgy"),
              QString::fromUtf8("197\tПроцесс обработки завершился, не сообщив результат."));
    EXPECT_EQ(r.rows.value("f1.sgy"), "OK\t");
    EXPECT_EQ(r.rows.value("f2.sgy"), "OK\t");
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("успешно - 2,  с ошибкой - 1.")));
}

// Ctrl+C once: the running task stops at its next stop query with 198, the files still queued
// are not run, and nothing of the array is left in the queue.
TEST_F(SlurmRunTest, FirstInterruptStopsTheRunningAndDropsTheQueued) {
    const QString program = slowApp({"stoppable", "ok", "ok"});
    QProcess p;
    start(p, slowArgs(1), program);
    QByteArray seen;
    ASSERT_TRUE(waitForText(p, QString::fromUtf8("f0.sgy: начат"), seen));
    ::kill(-pid_t(p.processId()), SIGINT);
    const Result r = finish(p, seen);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_EQ(r.rows.value("f0.sgy"), QString::fromUtf8("198\tОбработка остановлена по запросу."));
    EXPECT_EQ(r.rows.value("f1.sgy"), QString::fromUtf8("не обработан\t"));
    EXPECT_EQ(r.rows.value("f2.sgy"), QString::fromUtf8("не обработан\t"));
    EXPECT_FALSE(r.out.contains(QString::fromUtf8("f1.sgy: начат")));
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("успешно - 0,  с ошибкой - 1.")));
    EXPECT_EQ(liveTasksAfterAWhile(jobIdIn(seen)), QStringList());
}

// Ctrl+C twice: the array is cancelled and batchrun ends at once, the running file with 199,
// without waiting for the cluster.
TEST_F(SlurmRunTest, SecondInterruptCancelsTheArray) {
    const QString program = slowApp({"hang", "ok"});
    QProcess p;
    start(p, slowArgs(1), program);
    QByteArray seen;
    ASSERT_TRUE(waitForText(p, QString::fromUtf8("f0.sgy: начат"), seen));
    ::kill(-pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(waitForText(p, QString::fromUtf8("Мягкая остановка"), seen));
    ::kill(-pid_t(p.processId()), SIGINT);
    // Not waiting for the cluster: the hanging task would never end by itself.
    const Result r = finish(p, seen, 20000);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_EQ(r.rows.value("f0.sgy"),
              QString::fromUtf8("199\tОбработка прервана жесткой остановкой."));
    EXPECT_EQ(r.rows.value("f1.sgy"), QString::fromUtf8("не обработан\t"));
    EXPECT_EQ(liveTasksAfterAWhile(jobIdIn(seen)), QStringList());
}

// Two batches at once: each its own array and batch folder, each file in its own batch, and
// the workers write nothing but their outputs (the batch folders go when all succeeded).
TEST_F(SlurmRunTest, TwoBatchesAtOnceKeepApart) {
    makeShots(3);
    const QString in2 = dir.path() + "/in2";
    ASSERT_TRUE(QDir().mkpath(in2));
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(
            QFile::copy(in + QString("/shot%1.sgy").arg(i), in2 + QString("/b%1.sgy").arg(i)));
    const auto snapshot = [this] {
        QMap<QString, QString> state;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            state.insert(f.filePath(), QString::number(f.size()) + " " +
                                           f.lastModified().toString(Qt::ISODateWithMs));
        }
        return state;
    };
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/out1"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/out2"));
    const QMap<QString, QString> before = snapshot();
    QProcess first;
    QProcess second;
    start(first,
          {"--proc", "tva3", "--job", "1:1-100", "--in", in, "--out", dir.path() + "/out1",
           "--workers", "2", "--engine", "slurm"},
          GRAVIK_BIN_DIR "/batchrun");
    start(second,
          {"--proc", "tva3", "--job", "2:1-50", "--in", in2, "--out", dir.path() + "/out2",
           "--workers", "2", "--engine", "slurm"},
          GRAVIK_BIN_DIR "/batchrun");
    const Result one = finish(first);
    const Result two = finish(second);
    ASSERT_EQ(one.exitCode, 0) << one.out.toStdString() << one.err.toStdString();
    ASSERT_EQ(two.exitCode, 0) << two.out.toStdString() << two.err.toStdString();
    EXPECT_EQ(one.rows.keys(), (QStringList{"shot1.sgy", "shot2.sgy", "shot3.sgy"}));
    EXPECT_EQ(two.rows.keys(), (QStringList{"b1.sgy", "b2.sgy", "b3.sgy"}));
    EXPECT_NE(jobIdIn(one.out.toUtf8()), jobIdIn(two.out.toUtf8()));
    // Each batch's job reached its own files: the two jobs mute different traces.
    EXPECT_NE(bytesOf(dir.path() + "/out1/shot1.sgy"), bytesOf(dir.path() + "/out2/b1.sgy"));

    QMap<QString, QString> after = snapshot();
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value() && !QFileInfo(it.key()).isDir())
            changed << it.key().mid(dir.path().size() + 1);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            changed << "gone: " + it.key().mid(dir.path().size() + 1);
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"out1/shot1.sgy", "out1/shot2.sgy", "out1/shot3.sgy",
                                    "out2/b1.sgy", "out2/b2.sgy", "out2/b3.sgy"}));
}

// Options that would move the tasks' files or change what they run are the engine's own; a
// cluster that refuses the job refuses the start.
TEST_F(SlurmRunTest, RefusedStarts) {
    makeShots(1, 1, 4, 10);
    const QStringList base{"--proc",   "tva3", "--job", "1:1-5",
                           "--in",     in,     "--out", dir.path() + "/out",
                           "--engine", "slurm"};
    const struct {
        const char* what;
        QStringList extra;
        const char* message;
    } cases[] = {
        {"own option",
         {"--slurm-opt", "--time=5 --output=/tmp/x"},
         "Параметр sbatch --output=/tmp/x задает сама программа."},
        {"own short option",
         {"--slurm-opt", "-a 0-3"},
         "Параметр sbatch -a задает сама программа."},
        {"refused by the cluster",
         {"--slurm-opt", "--partition=nowhere"},
         "Slurm не принял пакет: "},
        {"unknown engine", {"--engine", "grid"}, "Неизвестный способ выполнения: grid"},
    };
    for (const auto& c : cases) {
        const Result r = run(base + c.extra);
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << r.err.toStdString();
    }
    // Nothing left behind by the refused submission.
    EXPECT_EQ(
        QDir(dir.path() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
    const Result local = run({"--proc", "tva3", "--job", "1:1-5", "--in", in, "--out",
                              dir.path() + "/out", "--slurm-opt", "--time=5"});
    EXPECT_EQ(local.exitCode, 2);
    EXPECT_TRUE(local.err.contains(QString::fromUtf8("только с --engine slurm")));
}
