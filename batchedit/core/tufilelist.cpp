/*
 * Keeps the ordered list of input files and drives the run part of a batch run. Load, DeleteRows
 * and Reorder change the records in place. OutputName and the character checks build and vet
 * output names. FindOutputOverInput compares file identities, so a run cannot write over its own
 * inputs. StartBatch must come first: it stores the run parameters, the starter and the poster.
 * StartInitialOne then makes the first starts, and each WorkerFinished starts at most one more
 * file in list order, so no more than `workers` runs are out at once.
 */
#include "core/tufilelist.h"

#include "apptools/appfolders.h"
#include "corebase/files.h"
#include "corebase/strings.h"

#include <QDir>
#include <QHash>

#include <algorithm>

int TUFileList::Load(const QString& pattern) {
    QStringList names;
    F_AppendFileList(pattern, names, false);
    m_recs.clear();
    for (const QString& name : names) {
        TUFileRec rec;
        rec.name = name;
        m_recs.append(rec);
    }
    // Stable and case-insensitive: names that differ only in case keep their listing order.
    std::stable_sort(m_recs.begin(), m_recs.end(), [](const TUFileRec& a, const TUFileRec& b) {
        return a.name.toLower() < b.name.toLower();
    });
    return int(m_recs.size());
}

QStringList TUFileList::Names() const {
    QStringList names;
    for (const TUFileRec& rec : m_recs)
        names.append(rec.name);
    return names;
}

int TUFileList::DeleteRows(const QList<int>& rows) {
    // Rows out of range are ignored, and a row given twice is just marked twice.
    QVector<bool> marked(m_recs.size(), false);
    int first = -1;
    for (int row : rows)
        if (row >= 0 && row < m_recs.size()) {
            marked[row] = true;
            first = first < 0 ? row : std::min(first, row);
        }
    // When no valid row was given, nothing changes, and the result is 0, or -1 for an empty list.
    if (first < 0)
        return m_recs.isEmpty() ? -1 : 0;
    int out = 0;
    for (int i = 0; i < m_recs.size(); ++i)
        if (!marked[i])
            m_recs[out++] = m_recs[i];
    m_recs.resize(out);
    if (m_recs.isEmpty())
        return -1;
    // The selection goes to the smallest deleted row, clamped to the new end. Example: deleting
    // rows 3 and 4 of five leaves three rows and returns min(3, 2) = 2.
    return std::min(first, int(m_recs.size()) - 1);
}

int TUFileList::Reorder(int action, int row, int remembered) {
    const int n = int(m_recs.size());
    if (row < 0 || row >= n)
        return row;
    switch (action) {
    case 1:
        if (row == 0)
            return row;
        std::swap(m_recs[row], m_recs[row - 1]);
        return row - 1;
    case 2:
        if (row + 1 >= n)
            return row;
        std::swap(m_recs[row], m_recs[row + 1]);
        return row + 1;
    case 3:
        // Moves the row to the front and shifts the ones before it down: A B C D with row 2 gives
        // C A B D.
        std::rotate(m_recs.begin(), m_recs.begin() + row, m_recs.begin() + row + 1);
        return 0;
    case 4:
        // A B C D with row 1 gives A C D B, and the focus goes to row 3.
        std::rotate(m_recs.begin() + row, m_recs.begin() + row + 1, m_recs.end());
        return n - 1;
    case 5:
        std::reverse(m_recs.begin(), m_recs.end());
        // The focus follows the same record: row 1 of four becomes row 2.
        return n - 1 - row;
    case 7: {
        if (remembered < 0 || remembered >= n)
            return row;
        // The record is copied before removal, and `row` indexes the shortened list. A B C D with
        // remembered 0 and row 2 gives B C A D.
        const TUFileRec moved = m_recs[remembered];
        m_recs.remove(remembered);
        m_recs.insert(row, moved);
        return row;
    }
    default:
        return row;
    }
}

void TUFileList::ResetRun() {
    for (TUFileRec& rec : m_recs) {
        rec.percent = 0;
        rec.result = -1;
        rec.state = fsIdle;
    }
}

QString TUFileList::OutputName(const QString& name, const QString& prefix, const QString& suffix) {
    QString out = prefix + S_Before(name, QLatin1Char('.')) + suffix;
    // A name without an extension keeps none, rather than gaining a trailing dot.
    if (name.contains(QLatin1Char('.')))
        out += QLatin1Char('.') + S_After(name, QLatin1Char('.'));
    return out;
}

bool TUFileList::NameCharAllowed(QChar c, bool affix) {
    static const QString never = QStringLiteral("/:\\\"<>| ");
    static const QString notInAffix = QStringLiteral("*?.");
    return !never.contains(c) && !(affix && notInAffix.contains(c));
}

int TUFileList::CheckMask(const QString& mask) {
    for (QChar c : mask)
        if (!NameCharAllowed(c, false))
            return -1;
    // Checks come in a fixed order: refused characters, then a second ".", then no extension, then
    // wildcards. So "*.tif" gives 0, "*" gives 68, "a.*" gives 69, and "a.b.c" gives -1.
    if (mask.count(QLatin1Char('.')) > 1)
        return -1;
    if (!mask.contains(QLatin1Char('.')))
        return 68;
    const QString extension = S_After(mask, QLatin1Char('.'));
    return extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')) ? 69 : 0;
}

bool TUFileList::CheckAffix(const QString& text) {
    for (QChar c : text)
        if (!NameCharAllowed(c, true))
            return false;
    return true;
}

bool TUFileList::FindOutputOverInput(const QString& inputFolder, const QString& outputFolder,
                                     const QString& prefix, const QString& suffix, int runs,
                                     bool severalOutputs, int& writer, int& overwritten) const {
    runs = std::min(runs, int(m_recs.size()));
    QHash<QString, int> inputs;
    for (int i = 0; i < m_recs.size(); ++i) {
        const QString id = F_FileIdentity(inputFolder + QLatin1Char('/') + m_recs[i].name);
        // An empty identity is left out. When two names reach the same file, the lowest row is
        // kept.
        if (!id.isEmpty() && !inputs.contains(id))
            inputs.insert(id, i);
    }
    // Outputs that do not exist yet are no input; only existing ones are looked up.
    const auto over = [&](int i, const QString& outputName) {
        const auto it =
            inputs.constFind(F_FileIdentity(outputFolder + QLatin1Char('/') + outputName));
        if (it == inputs.constEnd())
            return false;
        writer = i;
        overwritten = *it;
        return true;
    };
    if (!severalOutputs) {
        for (int i = 0; i < runs; ++i)
            if (over(i, OutputName(m_recs[i].name, prefix, suffix)))
                return true;
        return false;
    }
    // The outputs are not known before the run: any name "<stem>#<part>.<extension>" may be
    // one, so every "#" of a name in the output folder may end the stem of some file's output.
    QHash<QString, int> stems;
    // The key is the stem cut at `stemEnd`, then "/", then the extension. "/" cannot occur in a
    // name, so stem and extension cannot run together.
    const auto stemKey = [](const QString& name, qsizetype stemEnd) {
        const QString extension = name.contains(QLatin1Char('.'))
                                      ? QLatin1Char('.') + S_After(name, QLatin1Char('.'))
                                      : QString();
        return S_Before(name, QLatin1Char('.')).left(stemEnd) + QLatin1Char('/') + extension;
    };
    for (int i = 0; i < runs; ++i) {
        const QString name = OutputName(m_recs[i].name, prefix, suffix);
        // A later file with the same key replaces an earlier one in the map.
        stems.insert(stemKey(name, S_Before(name, QLatin1Char('.')).size()), i);
    }
    const QStringList present =
        QDir(outputFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : present) {
        const QString stem = S_Before(name, QLatin1Char('.'));
        // Each "#" is tried, because a prefix, suffix or input name may itself contain "#".
        // Example: the output "p_scan_x.tif" is keyed "p_scan_x/.tif", and "p_scan_x#2.tif" in the
        // folder matches at the "#" in position 8.
        for (qsizetype hash = stem.indexOf(QLatin1Char('#')); hash >= 0;
             hash = stem.indexOf(QLatin1Char('#'), hash + 1)) {
            const auto it = stems.constFind(stemKey(name, hash));
            if (it != stems.constEnd() && over(*it, name))
                return true;
        }
    }
    return false;
}

void TUFileList::StartBatch(const QString& code, const QString& inputFolder,
                            const QString& outputFolder, const QString& prefix,
                            const QString& suffix, int workers, bool singleRun,
                            WorkerStarter starter, StatusPoster poster) {
    // A single run takes only the first file of the list.
    m_runCount = singleRun ? 1 : int(m_recs.size());
    m_maxParallel = workers;
    m_initialLeft = std::min(workers, m_runCount);
    m_lastStarted = -1;
    m_finishedCount = 0;
    m_stopAll = false;
    m_starter = std::move(starter);
    m_poster = std::move(poster);
    m_runParams = QStringList{code.toLower(), inputFolder, outputFolder, prefix, suffix};
}

bool TUFileList::StartInitialOne() {
    // A soft stop ends the ramp, as it ends the starts after a worker's end.
    if (m_initialLeft <= 0 || m_stopAll || m_lastStarted >= m_runCount - 1)
        return false;
    --m_initialLeft;
    StartNext();
    return m_initialLeft > 0;
}

void TUFileList::StartNext() {
    const int i = ++m_lastStarted;
    // A missing starter or a refused start is reported as 1000 + StartFailed through the poster.
    // It is delivered later and counted like a worker's own report.
    if ((!m_starter || !m_starter(i)) && m_poster)
        m_poster(i, 1000 + StartFailed);
}

bool TUFileList::WorkerFinished(int) {
    ++m_finishedCount;
    // Example: five runs and two workers. Files 0 and 1 start first, and each finish starts the
    // next until file 4. The result stays true until the finished count is one past the last
    // started file.
    if (!m_stopAll && m_lastStarted < m_runCount - 1)
        StartNext();
    return m_lastStarted != m_finishedCount - 1;
}

QString TUFileList::InputPath(int index) const {
    // Before StartBatch the parameters are empty, and value() yields an empty folder.
    return m_runParams.value(1) + QLatin1Char('/') + m_recs.at(index).name;
}

QString TUFileList::OutputPath(int index) const {
    return m_runParams.value(2) + QLatin1Char('/') +
           OutputName(m_recs.at(index).name, m_runParams.value(3), m_runParams.value(4));
}

QString TUFileList::CommandLine(int index) const {
    // The command line holds the quoted runner path, the lower-cased code, the file index, and the
    // quoted input and output paths.
    return S_Quote(KT_GetAppDir() + QStringLiteral("/procrunner")) + QLatin1Char(' ') +
           m_runParams.value(0) + QLatin1Char(' ') + QString::number(index) + QLatin1Char(' ') +
           S_Quote(InputPath(index)) + QLatin1Char(' ') + S_Quote(OutputPath(index));
}
