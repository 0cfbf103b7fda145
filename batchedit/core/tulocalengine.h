#pragma once
// The engine of workers on this machine: one procrunner process per file, started with the
// worker's command line and bound to the least loaded processor, talking to the owner's
// message channel; the job text is published as the named shared text the workers read.

#include "core/tuworkerengine.h"

#include <QVector>

#include "corebase/process.h"

class TCConcurrency;
class TCMsgServer;
class TUFileList;
struct TMsgFrame;

class TULocalEngine : public TUWorkerEngine {
    Q_OBJECT
public:
    // `channel` must be open; the engine answers its stop queries from now on.
    TULocalEngine(TUFileList& files, TCConcurrency& concurrency, TCMsgServer& channel,
                  QObject* parent = nullptr);
    ~TULocalEngine() override;

    // Why the message channel could not open: message 76 with each runtime folder tried and
    // why it was refused, or message 21 when a folder was found but the channel still failed.
    static QString ChannelProblemText();

    int Begin(const QString& job, int runs, int workers, QString& problem) override;
    bool StartWorker(int index) override;
    void WorkerFinished(int index) override;
    void Kill(const QList<int>& rows, QList<int>& killed, QList<int>& withdrawn) override;
    QList<int> CollectEnded() override;
    void Drain() override;

private:
    void OnPosted(const TMsgFrame& frame);
    void OnClientClosed(int index, bool finalSeen);

    TUFileList& m_files;
    TCConcurrency& m_concurrency;
    TCMsgServer& m_channel;
    int m_jobHandle = 0;
    // Workers that reported their end but may not have exited yet; reaped later.
    QVector<CP_ProcInfo> m_ending;
};
