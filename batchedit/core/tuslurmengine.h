#pragma once
// The engine of a Slurm cluster: the whole batch run is one job array, submitted at the start
// (sbatch --array=0-(N-1)%W, W the number of workers), each task running procrunner --batch on
// its file. Cluster nodes cannot reach this machine's message channel, so the workers report
// through a batch folder on storage every node sees (msgchannel/tcfilechannel.h): the engine
// reads their status files, asks stops by stop files, and follows the array in squeue (no
// accounting database needed). A task that ends without a final result is reported ended (the
// scheduler fails it with 197); one cancelled while it waited, and so never ran, is withdrawn.
//
// A hard stop cancels the tasks of the files named: those that ran end with 199, those still
// waiting in the queue are withdrawn (not run), so a hard stop of every unfinished file ends
// the batch run at once.
//
// The batch folder is made under the output folder (or the folder the options name) and is
// removed after a batch run in which every run succeeded; otherwise it stays, with the tasks'
// own output (slurm-T.out), for a look at what went wrong.

#include "core/tuworkerengine.h"

#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>

class TCFileChannel;
class TUFileList;

class TUSlurmEngine : public TUWorkerEngine {
    Q_OBJECT
public:
    struct Options {
        QStringList siteOptions; // put on sbatch's command line before the engine's own
        QString batchParent;     // where batch folders are made; empty: the output folder
    };

    TUSlurmEngine(TUFileList& files, const Options& options, QObject* parent = nullptr);
    ~TUSlurmEngine() override;

    int Begin(const QString& job, int runs, int workers, QString& problem) override;
    bool QueuesAll() const override { return true; }
    bool StartWorker(int index) override;
    void WorkerFinished(int index) override;
    void Kill(const QList<int>& rows, QList<int>& killed, QList<int>& withdrawn) override;
    void StopQueued() override;
    QList<int> CollectEnded() override;
    // A shared file system may show a task's last lines a little after the task has ended.
    int GraceMs() const override { return 5000; }
    void End() override;

    // The array's job id, empty before a submission.
    QString JobId() const { return m_jobId; }
    // The batch folder of the last batch run while it exists.
    QString BatchFolder() const;

    // The state of each task of array `jobId` in the output of
    // squeue --noheader --array --format=%F|%K|%T; lines of other jobs and the array's
    // summary lines (no single task) are left out.
    static QHash<int, QString> ParseQueue(const QByteArray& output, const QString& jobId);

private:
    struct Task {
        bool queued = false; // handed to the engine by the scheduler
        bool done = false;   // final, killed or withdrawn: no longer followed
        bool ran = false;    // seen running or reporting
        bool ended = false;  // gone from the queue without a final result
        bool stopAsked = false;
        qint64 offset = 0; // status file bytes read
    };

    void OnPoll();
    // Delivers task i's new statuses; true while it is still followed afterwards.
    bool ReadTask(int index);
    bool Queue(QHash<int, QString>& states) const;
    void Cancel(const QStringList& targets) const;

    TUFileList& m_files;
    Options m_options;
    QString m_jobId;
    QString m_folder;
    std::unique_ptr<TCFileChannel> m_channel;
    QVector<Task> m_tasks;
    QTimer m_poll;
    int m_ticks = 0;
};
