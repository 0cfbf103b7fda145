// procrunner <code> <index> "<input>" "<output>": runs one procedure over one file for its
// owner (the batch editor, the headless runner). The job text comes from the owner's shared text,
// statuses go to the owner's channel.
// procrunner --batch <folder> <task>: the same for task <task> of a batch folder on shared
// storage (msgchannel/tcfilechannel.h), for a task of a cluster job that cannot reach its owner:
// code, paths and job from the folder, statuses into it; the task number is the file index.
// It writes nothing but its own files in the folder and the procedure's output.
// Exactly one final status is posted however the run ends, short of the process being killed.
// Exit status: 0 success, 1 the run failed (its code was posted), 2 bad command line, 3 no
// channel to the owner (nothing posted).

#include "apptools/appfolders.h"
#include "msgchannel/namedstore.h"
#include "msgchannel/tcfilechannel.h"
#include "msgchannel/tcmsgclient.h"
#include "msgchannel/workermsg.h"
#include "procbase/resultcodes.h"
#include "procrunner/runnertexts.h"
#include "procrunner/tuchannellink.h"
#include "procrunner/tufilelink.h"

#include <QFileInfo>

#include <QCoreApplication>
#include <QLibrary>
#include <QRegularExpression>

#include <cstdio>

namespace {

using ExecuteEntry = int (*)(unsigned, void*, const char16_t*, const char16_t*, const char16_t*);

void Complain(const QString& text) {
    std::fprintf(stderr, "procrunner: %s\n", text.toUtf8().constData());
}

bool ParseIndex(const QString& text, unsigned& index) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return false;
    index = text.toUInt();
    return index <= 0xFFFF;
}

// The job text from the owner's shared text, or from the batch folder in file mode.
bool ReadJob(const TCFileChannel* folder, QString& job) {
    return folder ? folder->ReadJob(job)
                  : M_ReadSharedText(QString::fromLatin1(SPV_JOB_TEXT_NAME), job);
}

int Run(TUWorkerLink& link, unsigned index, const QString& code, const QString& input,
        const QString& output, const TCFileChannel* folder) {
    static const QRegularExpression codeForm(QStringLiteral("^[a-z0-9]{4}$"));
    if (!codeForm.match(code).hasMatch()) {
        Complain(RunnerText(rtBadCode).arg(code));
        return prc::kPluginMissing;
    }
    QString job;
    if (!ReadJob(folder, job)) {
        Complain(RunnerText(rtNoJobText));
        return prc::kJobTextMissing;
    }
    QLibrary library(KT_GetAppDir() + QStringLiteral("/ProcLib/") + code);
    if (!library.load()) {
        Complain(RunnerText(rtNoPlugin).arg(library.fileName()));
        return prc::kPluginMissing;
    }
    const QString entryName = QStringLiteral("_Execute_") + code;
    const auto entry = reinterpret_cast<ExecuteEntry>(library.resolve(entryName.toLatin1()));
    if (!entry) {
        Complain(RunnerText(rtNoEntry).arg(entryName));
        return prc::kEntryMissing;
    }
    try {
        return entry(index, &link, reinterpret_cast<const char16_t*>(input.utf16()),
                     reinterpret_cast<const char16_t*>(output.utf16()),
                     reinterpret_cast<const char16_t*>(job.utf16()));
    } catch (...) {
        Complain(RunnerText(rtPluginCrashed));
        return prc::kPluginCrashed;
    }
}

int Finish(TUWorkerLink& link, unsigned index, int r) {
    if (!link.FinalPosted())
        link.PostStatus(index, SPV_STATUS_FINAL_BASE + static_cast<unsigned>(r));
    return r == 0 ? 0 : 1;
}

int RunFromFolder(const QString& folderPath, const QString& taskText) {
    unsigned index = 0;
    if (!ParseIndex(taskText, index)) {
        Complain(RunnerText(rtBadIndex).arg(taskText));
        return 2;
    }
    // Its status file is made by the owner: without it this is no batch folder of a run.
    const TCFileChannel folder(folderPath);
    if (!QFileInfo(folder.StatusPath(int(index))).isFile()) {
        Complain(RunnerText(rtNoBatchFolder).arg(folderPath));
        return 3;
    }
    TUFileLink link(folder, int(index));
    TCFileChannel::Task task;
    if (!folder.ReadTask(int(index), task)) {
        Complain(RunnerText(rtNoTask).arg(index));
        return Finish(link, index, prc::kJobTextMissing);
    }
    return Finish(link, index, Run(link, index, task.code, task.input, task.output, &folder));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--batch"))
        return RunFromFolder(args[2], args[3]);
    if (args.size() != 5) {
        Complain(RunnerText(rtUsage));
        return 2;
    }
    unsigned index = 0;
    if (!ParseIndex(args[2], index)) {
        Complain(RunnerText(rtBadIndex).arg(args[2]));
        return 2;
    }
    TCMsgClient client;
    if (!client.Connect(index)) {
        Complain(RunnerText(rtNoChannel));
        return 3;
    }
    TUChannelLink link(client);
    const int exitCode = Finish(link, index, Run(link, index, args[1], args[3], args[4], nullptr));
    client.Disconnect();
    return exitCode;
}
