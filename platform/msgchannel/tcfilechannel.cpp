/*
 * Implements both ends of the file channel over one shared folder. The owner calls Prepare to lay
 * down the job, the task list and empty status files, then polls ReadStatuses, keeping its own
 * offset per task, and ReadResult. The worker reads its work with ReadJob and ReadTask, appends
 * codes with AppendStatus and finishes with WriteResult. Stops go the other way as a stop file
 * that AskStop creates and StopAsked tests. Job, tasks and result go through writeWhole, so a
 * reader sees either the old file or the complete new one.
 */
#include "msgchannel/tcfilechannel.h"

#include "msgchannel/workermsg.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {

// QSaveFile writes to a temporary file, and commit renames it over `path`. When open fails, or
// write does not take every byte, commit is never reached and the target is left as it was.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A decimal number of at most nine digits: a status line or a result.
bool parseCode(const QByteArray& text, qint64& value) {
    // Nine digits keep the value below 10^9; callers then bound it further so it fits a 16-bit
    // code.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    value = text.toLongLong();
    return true;
}

} // namespace

QString TCFileChannel::Path(const char* name, int task) const {
    return m_folder + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('.') +
           QString::number(task);
}

QString TCFileChannel::StatusPath(int task) const {
    return Path("status", task);
}

QString TCFileChannel::ResultPath(int task) const {
    return Path("result", task);
}

QString TCFileChannel::StopPath(int task) const {
    return Path("stop", task);
}

bool TCFileChannel::Prepare(const QString& job, const QList<Task>& tasks) const {
    QByteArray list;
    for (const Task& t : tasks)
        list += t.code.toUtf8() + '\t' + QUrl::toPercentEncoding(t.input) + '\t' +
                QUrl::toPercentEncoding(t.output) + '\n';
    // The job and task files are complete before any status file exists.
    if (!writeWhole(m_folder + QStringLiteral("/job"), job.toUtf8()) ||
        !writeWhole(m_folder + QStringLiteral("/tasks"), list))
        return false;
    // Made here, where the owner looks, so a cache of names that do not exist yet never hides
    // a worker's first status from it.
    for (int t = 0; t < tasks.size(); ++t) {
        // Task t's status file is truncated to empty if one is already there.
        QFile status(StatusPath(t));
        if (!status.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
    }
    return true;
}

bool TCFileChannel::AskStop(int task) const {
    QFile stop(StopPath(task));
    // A stop file that already exists counts as success, so asking twice is harmless. Otherwise
    // open with WriteOnly creates the empty file, which is closed when `stop` goes out of scope.
    return stop.exists() || stop.open(QIODevice::WriteOnly);
}

QList<unsigned> TCFileChannel::ReadStatuses(int task, qint64& offset) const {
    QList<unsigned> codes;
    QFile file(StatusPath(task));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return codes;
    const QByteArray bytes = file.readAll();
    // Example: the bytes "0\n40\nx7\n6" give end 7, so offset grows by 8. The lines "0", "40" and
    // "x7" are parsed ("x7" is skipped), and "6" is read again next time together with whatever
    // completes it.
    const qsizetype end = bytes.lastIndexOf('\n');
    if (end < 0)
        return codes;
    offset += end + 1;
    for (const QByteArray& line : bytes.left(end).split('\n')) {
        qint64 code = 0;
        // Codes above 0xFFFF are dropped just like non-digits, so every returned code fits in 16
        // bits.
        if (parseCode(line, code) && code <= 0xFFFF)
            codes.append(unsigned(code));
    }
    return codes;
}

bool TCFileChannel::ReadResult(int task, int& result) const {
    QFile file(ResultPath(task));
    qint64 value = 0;
    // trimmed drops the newline that WriteResult adds. The bound keeps SPV_STATUS_FINAL_BASE +
    // result within 0xFFFF, the range ReadStatuses accepts.
    if (!file.open(QIODevice::ReadOnly) || !parseCode(file.readAll().trimmed(), value) ||
        value > 0xFFFF - qint64(SPV_STATUS_FINAL_BASE))
        return false;
    result = int(value);
    return true;
}

bool TCFileChannel::ReadJob(QString& job) const {
    QFile file(m_folder + QStringLiteral("/job"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    job = QString::fromUtf8(file.readAll());
    return true;
}

bool TCFileChannel::ReadTask(int task, Task& out) const {
    QFile file(m_folder + QStringLiteral("/tasks"));
    if (task < 0 || !file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The task list ends with '\n', so split yields an empty last line. With two tasks, task 2
    // lands on it, splits into one field and fails the field count.
    if (task >= lines.size())
        return false;
    const QList<QByteArray> fields = lines[task].split('\t');
    if (fields.size() != 3)
        return false;
    out.code = QString::fromUtf8(fields[0]);
    // Decoding restores any tab or newline that Prepare percent-encoded, so such a path cannot
    // break the line or field split.
    out.input = QUrl::fromPercentEncoding(fields[1]);
    out.output = QUrl::fromPercentEncoding(fields[2]);
    return !out.input.isEmpty() && !out.output.isEmpty();
}

bool TCFileChannel::AppendStatus(int task, unsigned code) const {
    QFile file(StatusPath(task));
    const QByteArray line = QByteArray::number(code) + '\n';
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(line) == line.size();
}

bool TCFileChannel::WriteResult(int task, int result) const {
    // The final status is appended before the result file appears. The result file is written even
    // if the append failed, and true comes back only when both succeeded. Example: result 213
    // appends 1213.
    const bool appended = AppendStatus(task, SPV_STATUS_FINAL_BASE + unsigned(result));
    return writeWhole(ResultPath(task), QByteArray::number(result) + '\n') && appended;
}

bool TCFileChannel::StopAsked(int task) const {
    return QFileInfo::exists(StopPath(task));
}
