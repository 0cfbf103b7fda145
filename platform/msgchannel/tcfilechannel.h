#pragma once
// The worker channel through files, for workers that cannot reach their owner's socket (the
// tasks of a cluster job on other machines): a batch folder on storage that both sides see.
// The owner writes the job text and the task list and asks stops; the worker of task T reads
// them, appends its statuses to its own status file and writes its final result last.
//
//   job        the job text, UTF-8
//   tasks      line T: the procedure code, the input path and the output path of task T,
//              separated by tabs, the paths percent-encoded (so any name fits on one line)
//   status.T   the statuses of task T, one decimal code a line (0 start, 1..100 percent,
//              1000 + r final), appended as they happen
//   result.T   the final result r of task T, written whole under a temporary name and renamed,
//              so a result file that exists is complete
//   stop.T     present when task T should stop at its next stop query
//
// Nothing here writes outside the folder.

#include <QList>
#include <QString>

class TCFileChannel {
public:
    struct Task {
        QString code;
        QString input;
        QString output;
    };

    explicit TCFileChannel(const QString& folder) : m_folder(folder) {}
    const QString& Folder() const { return m_folder; }
    QString StatusPath(int task) const;
    QString ResultPath(int task) const;
    QString StopPath(int task) const;

    // --- owner ---
    // Writes the job text, the task list and an empty status file per task.
    bool Prepare(const QString& job, const QList<Task>& tasks) const;
    bool AskStop(int task) const;
    // The complete status lines of task `task` from byte `offset` on; `offset` moves past them.
    // A line that is not a status code is skipped.
    QList<unsigned> ReadStatuses(int task, qint64& offset) const;
    // The final result of task `task` when its result file is there.
    bool ReadResult(int task, int& result) const;

    // --- worker ---
    bool ReadJob(QString& job) const;
    bool ReadTask(int task, Task& out) const;
    bool AppendStatus(int task, unsigned code) const;
    // Appends the final status 1000 + result and writes the result file.
    bool WriteResult(int task, int result) const;
    bool StopAsked(int task) const;

private:
    QString Path(const char* name, int task) const;

    QString m_folder;
};
