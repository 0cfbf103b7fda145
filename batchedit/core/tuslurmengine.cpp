#include "core/tuslurmengine.h"

#include "apptools/appfolders.h"
#include "core/spvstrings.h"
#include "core/tufilelist.h"
#include "corebase/process.h"
#include "msgchannel/tcfilechannel.h"
#include "msgchannel/workermsg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Status files are read this often; the queue is asked every kQueueEvery-th time, which
// spares the controller and only delays noticing tasks that ended without a word.
constexpr int kPollMs = 250;
constexpr int kQueueEvery = 4;
// How long one sbatch, squeue or scancel may take.
constexpr int kCommandMs = 30000;
// Tasks named on one scancel command line.
constexpr int kCancelChunk = 200;

// The task's own batch script: the worker of task $SLURM_ARRAY_TASK_ID; the worker program and
// the folder come as its arguments, so no path is ever quoted into shell text.
constexpr const char* kScript = "#!/bin/sh\nexec \"$1\" --batch \"$2\" \"$SLURM_ARRAY_TASK_ID\"\n";

enum class TaskState { Waiting, Running, Gone };

TaskState stateOf(const QString& state) {
    static const QStringList waiting = {"PENDING", "REQUEUED", "REQUEUE_HOLD", "REQUEUE_FED",
                                        "RESV_DEL_HOLD"};
    static const QStringList running = {"CONFIGURING", "RUNNING",   "COMPLETING", "SUSPENDED",
                                        "STOPPED",     "SIGNALING", "STAGE_OUT",  "RESIZING"};
    if (waiting.contains(state))
        return TaskState::Waiting;
    return running.contains(state) ? TaskState::Running : TaskState::Gone;
}

} // namespace

TUSlurmEngine::TUSlurmEngine(TUFileList& files, const Options& options, QObject* parent)
    : TUWorkerEngine(parent), m_files(files), m_options(options) {
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &TUSlurmEngine::OnPoll);
}

TUSlurmEngine::~TUSlurmEngine() = default;

QHash<int, QString> TUSlurmEngine::ParseQueue(const QByteArray& output, const QString& jobId) {
    static const QRegularExpression line(QStringLiteral("^([0-9]+)\\|([0-9]+)\\|([A-Z_]+)$"));
    QHash<int, QString> states;
    for (const QByteArray& raw : output.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(raw.trimmed()));
        if (!m.hasMatch() || m.captured(1) != jobId)
            continue;
        bool ok = false;
        const int task = m.captured(2).toInt(&ok);
        if (ok)
            states.insert(task, m.captured(3));
    }
    return states;
}

QString TUSlurmEngine::BatchFolder() const {
    return m_folder;
}

int TUSlurmEngine::Begin(const QString& job, int runs, int workers, QString& problem) {
    m_poll.stop();
    m_jobId.clear();
    const QString parent =
        m_options.batchParent.isEmpty() ? m_files.RunParams().value(2) : m_options.batchParent;
    QTemporaryDir made(parent + QStringLiteral("/.batchrun-XXXXXX"));
    made.setAutoRemove(false);
    m_folder = made.path();
    m_channel = std::make_unique<TCFileChannel>(m_folder);
    QList<TCFileChannel::Task> tasks;
    for (int i = 0; i < runs; ++i)
        tasks.append({m_files.RunParams().value(0), m_files.InputPath(i), m_files.OutputPath(i)});
    const QString script = m_folder + QStringLiteral("/run.sh");
    QFile scriptFile(script);
    const bool prepared =
        made.isValid() && m_channel->Prepare(job, tasks) && scriptFile.open(QIODevice::WriteOnly) &&
        scriptFile.write(kScript) == qint64(qstrlen(kScript)) && scriptFile.flush() &&
        scriptFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    scriptFile.close();
    if (!prepared) {
        if (made.isValid())
            QDir(m_folder).removeRecursively();
        m_folder.clear();
        problem = SpvFormat(90, {parent});
        return 90;
    }
    // The site's options first: the engine's own, which say where everything goes, win.
    QStringList args = m_options.siteOptions;
    args << QStringLiteral("--parsable")
         << QStringLiteral("--job-name=batchrun-") + m_files.RunParams().value(0)
         << QStringLiteral("--array=0-%1%%2").arg(runs - 1).arg(workers)
         << QStringLiteral("--ntasks=1") << QStringLiteral("--chdir=") + m_folder
         << QStringLiteral("--output=slurm-%a.out") << script
         << KT_GetAppDir() + QStringLiteral("/procrunner") << m_folder;
    QByteArray out;
    QByteArray err;
    const int code = CP_Run(QStringLiteral("sbatch"), args, &out, &err, kCommandMs);
    const QString id = QString::fromLatin1(out.trimmed().split(';').value(0));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (code != 0 || !digits.match(id).hasMatch()) {
        QDir(m_folder).removeRecursively();
        m_folder.clear();
        const QString why = QString::fromLocal8Bit(err.trimmed());
        const int message = code < 0 && why.isEmpty() ? 92 : 91;
        problem =
            SpvFormat(message, {why.isEmpty() ? QStringLiteral("sbatch: %1").arg(code) : why});
        return message;
    }
    m_jobId = id;
    m_tasks = QVector<Task>(runs);
    m_ticks = 0;
    m_poll.start();
    return 0;
}

bool TUSlurmEngine::StartWorker(int index) {
    if (index < 0 || index >= m_tasks.size())
        return false;
    m_tasks[index].queued = true;
    return true;
}

void TUSlurmEngine::WorkerFinished(int index) {
    if (index >= 0 && index < m_tasks.size())
        m_tasks[index].done = true;
}

bool TUSlurmEngine::Queue(QHash<int, QString>& states) const {
    QByteArray out;
    if (CP_Run(QStringLiteral("squeue"),
               {QStringLiteral("--noheader"), QStringLiteral("--array"), QStringLiteral("--me"),
                QStringLiteral("--states=all"), QStringLiteral("--format=%F|%K|%T")},
               &out, nullptr, kCommandMs) != 0)
        return false;
    states = ParseQueue(out, m_jobId);
    return true;
}

void TUSlurmEngine::Cancel(const QStringList& targets) const {
    for (int at = 0; at < targets.size(); at += kCancelChunk)
        CP_Run(QStringLiteral("scancel"), targets.mid(at, kCancelChunk), nullptr, nullptr,
               kCommandMs);
}

bool TUSlurmEngine::ReadTask(int index) {
    for (unsigned code : m_channel->ReadStatuses(index, m_tasks[index].offset)) {
        m_tasks[index].ran = true;
        emit status(index, int(code));
        if (m_tasks[index].done || !m_poll.isActive())
            return false;
    }
    int result = 0;
    if (m_channel->ReadResult(index, result)) {
        m_tasks[index].ran = true;
        emit status(index, int(SPV_STATUS_FINAL_BASE) + result);
    }
    return !m_tasks[index].done && m_poll.isActive();
}

void TUSlurmEngine::OnPoll() {
    QHash<int, QString> states;
    const bool known = m_ticks++ % kQueueEvery == 0 && Queue(states);
    for (int i = 0; i < m_tasks.size() && m_poll.isActive(); ++i) {
        Task& t = m_tasks[i];
        if (!t.queued || t.done)
            continue;
        const QString named = states.value(i);
        const TaskState state = stateOf(named);
        if (known && state == TaskState::Running)
            t.ran = true;
        // Tasks cancelled while they waited together leave no record of their own; one that
        // ended in any other way than cancelled ran (and failed, if it did not report). Slurm
        // makes the task's output file when it starts the task: a cancelled task with neither
        // that nor a status never ran.
        const bool gone = known && state == TaskState::Gone;
        if (gone && !t.ran)
            t.ran = (!named.isEmpty() && named != QLatin1String("CANCELLED")) ||
                    QFileInfo(m_channel->StatusPath(i)).size() > 0 ||
                    QFileInfo::exists(m_folder + QStringLiteral("/slurm-%1.out").arg(i));
        if ((t.ran || gone) && !ReadTask(i))
            continue;
        if (!t.stopAsked && StopWanted(i))
            t.stopAsked = m_channel->AskStop(i);
        if (gone && !t.ran) {
            t.done = true;
            emit withdrawn(i);
        } else if (gone) {
            t.ended = true;
        }
    }
}

QList<int> TUSlurmEngine::CollectEnded() {
    QList<int> ended;
    for (int i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].ended && !m_tasks[i].done)
            ended.append(i);
    return ended;
}

void TUSlurmEngine::Kill(const QList<int>& rows, QList<int>& killed, QList<int>& withdrawn) {
    int following = 0;
    for (const Task& t : m_tasks)
        following += t.queued && !t.done ? 1 : 0;
    QStringList targets;
    for (int i : rows) {
        if (i < 0 || i >= m_tasks.size() || m_tasks[i].done)
            continue;
        Task& t = m_tasks[i];
        // It may have begun since the queue was last asked.
        t.ran = t.ran || QFileInfo(m_channel->StatusPath(i)).size() > 0;
        (t.ran ? killed : withdrawn).append(i);
        t.done = true;
        targets << m_jobId + QLatin1Char('_') + QString::number(i);
    }
    if (targets.isEmpty())
        return;
    // Every task still followed: the whole array goes in one call.
    Cancel(targets.size() == following ? QStringList{m_jobId} : targets);
}

void TUSlurmEngine::StopQueued() {
    if (m_jobId.isEmpty())
        return;
    CP_Run(QStringLiteral("scancel"), {QStringLiteral("--state=PENDING"), m_jobId}, nullptr,
           nullptr, kCommandMs);
    // A task that left the queue just before the cancel finds its stop at its first query.
    for (int i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].queued && !m_tasks[i].done && !m_tasks[i].ran)
            m_tasks[i].stopAsked = m_channel->AskStop(i);
}

void TUSlurmEngine::End() {
    m_poll.stop();
    for (int i = 0; i < m_tasks.size(); ++i)
        if (m_files.At(i).state != fsDone)
            return;
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
}
