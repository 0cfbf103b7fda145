#pragma once
// What runs the workers of a batch run for the scheduler (TUBatchRun): it starts a file's
// worker, delivers the worker's statuses (start, percent, final result), answers its stop
// queries from the scheduler and kills it. The scheduler keeps the file states, the counts, the
// stops and the order of starts; an engine keeps only what its kind of worker needs.
//
// Statuses come out of the `status` signal, always from the event loop, never from inside a
// call of the scheduler. A worker whose link closed without a final status is reported by
// `lost`; one that ended unnoticed shows up in CollectEnded, and the scheduler fails both with
// TUFileList::NoFinalStatus. A run the engine had queued and takes back before it began (a
// cluster task cancelled while it waited) is reported by `withdrawn`: the file was not run.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TUWorkerEngine : public QObject {
    Q_OBJECT
public:
    // The scheduler's answer to "should file i stop now?".
    using StopQuery = std::function<bool(int index)>;

    explicit TUWorkerEngine(QObject* parent = nullptr) : QObject(parent) {}

    void SetStopQuery(StopQuery query) { m_stopQuery = std::move(query); }

    // Gets a batch run of `runs` runs ready, `workers` at once, after TUFileList::StartBatch:
    // publishes `job` (the text the workers read). 0, or a message number with `problem`.
    virtual int Begin(const QString& job, int runs, int workers, QString& problem) = 0;
    // True when the engine takes every run at the start and keeps `workers` of them running
    // itself (a cluster's queue): the scheduler then starts every run at once.
    virtual bool QueuesAll() const { return false; }
    // Starts the worker of file `index`; false when it could not start.
    virtual bool StartWorker(int index) = 0;
    // After file `index` has its final status: whatever its worker held can go.
    virtual void WorkerFinished(int index) { (void)index; }
    // Kills the workers of the given started, unfinished files. Those that ran are put in
    // `killed`; queued runs that had not begun are taken back and put in `withdrawn`.
    virtual void Kill(const QList<int>& rows, QList<int>& killed, QList<int>& withdrawn) = 0;
    // A soft stop of the whole run: no queued run may begin any more.
    virtual void StopQueued() {}
    // Files whose worker ended while the scheduler has no final status for them.
    virtual QList<int> CollectEnded() = 0;
    // Takes every status that has arrived, now rather than at the next turn of the loop.
    virtual void Drain() {}
    // How long after a worker's end its last statuses may still arrive.
    virtual int GraceMs() const { return 2000; }
    // The batch run has ended.
    virtual void End() {}

signals:
    void status(int index, int code);
    void lost(int index);
    void withdrawn(int index);

protected:
    bool StopWanted(int index) const { return m_stopQuery && m_stopQuery(index); }

private:
    StopQuery m_stopQuery;
};
