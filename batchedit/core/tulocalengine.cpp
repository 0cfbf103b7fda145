/*
 * Runs each file's worker as a local process bound to a processor that TCConcurrency assigns, and
 * turns the messages on the TCMsgServer channel into the engine's signals. Begin publishes the job
 * as named shared text and resets the processor counts. StartWorker and WorkerFinished then assign
 * and release one processor per file record, and the record's core field says which one to give
 * back. WorkerFinished moves a finished worker's handle into m_ending so the process is reaped
 * later. CollectEnded polls both those handles and the live ones in the file records. The
 * stop-query handler captures this, so the destructor swaps it for one that holds no engine.
 */
#include "core/tulocalengine.h"

#include "core/spvstrings.h"
#include "core/tcconcurrency.h"
#include "core/tufilelist.h"
#include "msgchannel/namedstore.h"
#include "msgchannel/tcmsgserver.h"
#include "msgchannel/workermsg.h"

#include <cstring>

namespace {

// The worker's command line quotes its three paths with S_Quote, which cannot quote a '"': a
// field holding one would reach the worker as other arguments, another file's path among them.
bool carriesItsFields(const QString& commandLine) {
    // Three quoted fields make exactly six quote marks. A path such as a"b adds a seventh, and the
    // worker is then not started.
    return commandLine.count(QLatin1Char('"')) == 6;
}

} // namespace

TULocalEngine::TULocalEngine(TUFileList& files, TCConcurrency& concurrency, TCMsgServer& channel,
                             QObject* parent)
    : TUWorkerEngine(parent), m_files(files), m_concurrency(concurrency), m_channel(channel) {
    // The worker sends its file index in lParam. The reply is 1 when the scheduler's stop query
    // says that file should stop, and 0 otherwise.
    m_channel.SetSendHandler(SPV_MSG_QUERYSTOP, [this](const TMsgFrame& frame) {
        return qint64(StopWanted(static_cast<int>(frame.lParam)) ? 1 : 0);
    });
    connect(&m_channel, &TCMsgServer::posted, this, &TULocalEngine::OnPosted);
    connect(&m_channel, &TCMsgServer::clientClosed, this, &TULocalEngine::OnClientClosed);
}

TULocalEngine::~TULocalEngine() {
    // The channel outlives the engine, so a stop query that arrives after destruction gets 0
    // instead of calling into a destroyed object.
    m_channel.SetSendHandler(SPV_MSG_QUERYSTOP, [](const TMsgFrame&) { return qint64(0); });
    M_CloseSharedText(m_jobHandle);
}

QString TULocalEngine::ChannelProblemText() {
    const QList<M_RuntimeProblem> problems = M_RuntimeDirProblems();
    if (problems.isEmpty())
        return SpvText(21);
    // Messages 77 to 81 follow the order of M_RuntimeProblem::Reason.
    QStringList lines;
    // Each refused folder becomes message 77 plus its reason, filled with the folder and the
    // system's error text. A reason of 2, for example, gives message 79. The lines are joined with
    // "; " into message 76.
    for (const M_RuntimeProblem& p : problems)
        lines << SpvFormat(77 + int(p.reason),
                           {p.folder, QString::fromLocal8Bit(std::strerror(p.error))});
    return SpvFormat(76, {lines.join(QStringLiteral("; "))});
}

int TULocalEngine::Begin(const QString& job, int, int, QString& problem) {
    // The previous run's job text is closed first, so repeated Begin calls hold only one.
    M_CloseSharedText(m_jobHandle);
    m_jobHandle = M_CreateSharedText(QString::fromLatin1(SPV_JOB_TEXT_NAME), job);
    // A handle of 0 means the shared text could not be made. Both that and a closed channel fail
    // with 21 and a description of the runtime folders.
    if (m_jobHandle == 0 || !m_channel.IsOpen()) {
        problem = ChannelProblemText();
        return 21;
    }
    m_concurrency.Reset();
    return 0;
}

bool TULocalEngine::StartWorker(int index) {
    TUFileRec& rec = m_files.At(index);
    // A worker that does not start is bound nowhere: its end must not uncount the processor
    // of an earlier run's worker.
    rec.core = -1;
    const QString commandLine = m_files.CommandLine(index);
    // The processor is taken before the spawn, so a failed start must hand it back to keep the
    // counts balanced.
    const int core = m_concurrency.Assign();
    CP_ProcInfo info;
    if (!carriesItsFields(commandLine) || !CP_CreateProc(commandLine, info, core)) {
        m_concurrency.Release(core);
        return false;
    }
    rec.hProcess = info;
    rec.core = qint16(core);
    return true;
}

void TULocalEngine::WorkerFinished(int index) {
    TUFileRec& rec = m_files.At(index);
    // Only a started process (pid above 0) is kept for reaping. The record is cleared before its
    // processor is released.
    if (rec.hProcess.pid > 0)
        m_ending.append(rec.hProcess);
    rec.hProcess = CP_ProcInfo();
    m_concurrency.Release(rec.core);
}

// Local runs are never queued, so nothing is ever withdrawn. Only files with a live process that
// CP_Terminate stops are reported as killed.
void TULocalEngine::Kill(const QList<int>& rows, QList<int>& killed, QList<int>&) {
    for (int index : rows)
        if (m_files.At(index).hProcess.pid > 0 && CP_Terminate(m_files.At(index).hProcess))
            killed.append(index);
}

QList<int> TULocalEngine::CollectEnded() {
    // Walking backwards keeps the remaining indices valid while exited entries are removed.
    for (int k = int(m_ending.size()) - 1; k >= 0; --k)
        if (CP_HasExited(m_ending[k]))
            m_ending.remove(k);
    QList<int> ended;
    // Records past LastStarted are not checked. A record counts as ended only when its process
    // exited and the record has no final state yet.
    for (int i = 0; i < m_files.Count() && i <= m_files.LastStarted(); ++i) {
        TUFileRec& rec = m_files.At(i);
        // CP_HasExited reaps and clears the handle.
        if (rec.hProcess.pid > 0 && CP_HasExited(rec.hProcess) && !rec.IsFinal())
            ended.append(i);
    }
    return ended;
}

void TULocalEngine::Drain() {
    m_channel.Drain();
}

void TULocalEngine::OnPosted(const TMsgFrame& frame) {
    if (frame.msg == SPV_MSG_STATUS)
        emit status(int(frame.wParam >> 16), int(frame.wParam & 0xFFFF));
}

void TULocalEngine::OnClientClosed(int index, bool finalSeen) {
    // A link that closes after the final status is the normal end. Any other closure reports the
    // file lost.
    if (!finalSeen)
        emit lost(index);
}
