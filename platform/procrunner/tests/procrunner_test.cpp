// procrunner's endings: every one short of a kill posts exactly one final status, and the
// endings with no one to tell exit with their own status and a message on stderr. The worker
// runs from a private application folder holding test plug-ins.

#include "msgchannel/tcfilechannel.h"
#include "procbase/resultcodes.h"
#include "procrunner/testkit/tcworkerharness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString AppDir() {
    static const QString dir = [] {
        const QString d = qEnvironmentVariable("GRAVIK_HOME") + "/app";
        QDir().mkpath(d + "/ProcLib");
        QFile::copy(GRAVIK_BIN_DIR "/procrunner", d + "/procrunner");
        for (const char* p : {"tthr", "tnoe", "tdup", "tslw"})
            QFile::copy(QString(TEST_PLUGIN_DIR "/") + p + ".so", d + "/ProcLib/" + p + ".so");
        return d;
    }();
    return dir;
}

} // namespace

TEST(Procrunner, EveryEndingPostsOneFinalStatus) {
    TCWorkerHarness owner;
    owner.SetWorker(AppDir() + "/procrunner");
    const struct {
        const char* what;
        const char* code;
        bool job;
        int result;
    } cases[] = {
        {"plug-in missing", "nope", true, prc::kPluginMissing},
        {"code not a procedure code", "../x", true, prc::kPluginMissing},
        {"execute entry missing", "tnoe", true, prc::kEntryMissing},
        {"exception out of the plug-in", "tthr", true, prc::kPluginCrashed},
        {"job text missing", "tthr", false, prc::kJobTextMissing},
        {"the plug-in's own final, repeated", "tdup", true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.job)
            ASSERT_TRUE(owner.SetJob("1:1-5"));
        else
            owner.ClearJob();
        const TWorkerRun run = owner.Run(c.code, 4, "/in.sgy", "/out.sgy");
        EXPECT_EQ(c.result == 5 ? 0 : 1, run.exitCode);
        EXPECT_EQ(1, run.finals);
        EXPECT_EQ(c.result, run.result);
        EXPECT_FALSE(run.closedWithoutFinal);
    }
}

TEST(Procrunner, StopsAnsweredAtTheFirstOrALaterQueryEndTheRun) {
    TCWorkerHarness owner;
    owner.SetWorker(AppDir() + "/procrunner");
    ASSERT_TRUE(owner.SetJob("1:1-5"));
    QTemporaryDir dir;
    QFile input(dir.path() + "/stop.txt");
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write("stoppable");
    input.close();
    // The worker asks every 50 ms; after its first query it takes each answer at the next one.
    const struct {
        const char* what;
        int stopFrom; // the first query answered "stop"
        int queries;  // queries the owner answered
    } cases[] = {
        {"stop wanted before the start", 1, 1},
        {"stop wanted from the third query", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owner.SetStopWhen([&c](const TWorkerRun& run) { return run.stopQueries >= c.stopFrom; });
        const TWorkerRun run = owner.Run("tslw", 1, input.fileName(), dir.path() + "/out");
        EXPECT_EQ(prc::kStopped, run.result);
        EXPECT_EQ(1, run.finals);
        EXPECT_EQ(c.queries, run.stopQueries);
        EXPECT_FALSE(QFile::exists(dir.path() + "/out"));
    }
}

TEST(Procrunner, WithoutChannelOrArgumentsItExitsWithAMessage) {
    const struct {
        const char* what;
        QStringList args;
        int exitCode;
    } cases[] = {
        {"no owner", {"tva3", "0", "/in.sgy", "/out.sgy"}, 3},
        {"too few arguments", {"tva3", "0", "/in.sgy"}, 2},
        {"index not decimal", {"tva3", "x1", "/in.sgy", "/out.sgy"}, 2},
        {"index beyond 16 bits", {"tva3", "65536", "/in.sgy", "/out.sgy"}, 2},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GRAVIK_SESSION", "no-owner-here");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(AppDir() + "/procrunner", c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(c.exitCode, p.exitCode());
        EXPECT_TRUE(p.readAllStandardError().startsWith("procrunner: "));
    }
}

// File mode: code, paths and job come from the batch folder; the statuses go into the task's
// status file and exactly one final result is written, however the run ends; a stop file ends
// the run at its next stop query. Nothing is written but the task's own files and the output.
TEST(Procrunner, FileModeReportsIntoItsBatchFolder) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/batch";
    ASSERT_TRUE(QDir().mkdir(folder));
    const auto input = [&](const char* name, const char* verb) {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(verb);
        return f.fileName();
    };
    const QString ok = input("ok.txt", "ok");
    const QString stoppable = input("stop.txt", "stoppable");
    const struct {
        const char* what;
        TCFileChannel::Task task;
        int exitCode;
        QList<unsigned> statuses;
    } cases[] = {
        {"success", {"tslw", ok, dir.path() + "/out0"}, 0, {0, 1000}},
        {"the plug-in's own final, repeated", {"tdup", ok, dir.path() + "/out1"}, 0, {0, 1005}},
        {"exception", {"tthr", ok, dir.path() + "/out2"}, 1, {1160}},
        {"plug-in missing", {"nope", ok, dir.path() + "/out3"}, 1, {1157}},
        {"stop asked", {"tslw", stoppable, dir.path() + "/out4"}, 1, {0, 1198}},
    };
    QList<TCFileChannel::Task> tasks;
    for (const auto& c : cases)
        tasks.append(c.task);
    const TCFileChannel channel(folder);
    ASSERT_TRUE(channel.Prepare("1:1-5", tasks));
    ASSERT_TRUE(channel.AskStop(4));
    for (int t = 0; t < tasks.size(); ++t) {
        SCOPED_TRACE(cases[t].what);
        QProcess p;
        p.start(AppDir() + "/procrunner", {"--batch", folder, QString::number(t)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(cases[t].exitCode, p.exitCode());
        qint64 offset = 0;
        EXPECT_EQ(channel.ReadStatuses(t, offset), cases[t].statuses);
        int result = -1;
        ASSERT_TRUE(channel.ReadResult(t, result));
        EXPECT_EQ(int(cases[t].statuses.last()) - 1000, result);
    }
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{"job", "result.0", "result.1", "result.2", "result.3", "result.4", "status.0",
                     "status.1", "status.2", "status.3", "status.4", "stop.4", "tasks"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"ok.txt", "out0", "stop.txt"}));

    // No batch folder, or no such task in it: an exit status of its own and no file made.
    const struct {
        QStringList args;
        int exitCode;
    } refused[] = {
        {{"--batch", dir.path() + "/none", "0"}, 3},
        {{"--batch", folder, "7"}, 3},
        {{"--batch", folder, "x"}, 2},
    };
    for (const auto& c : refused) {
        QProcess p;
        p.start(AppDir() + "/procrunner", c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(c.exitCode, p.exitCode()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/none"));
    EXPECT_FALSE(QFileInfo::exists(channel.ResultPath(7)));
}
