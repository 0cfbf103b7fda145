/*
 * Drives one headless batch run from the command line. Start answers the information options
 * first. Otherwise it parses and checks the options, filling gaps from the editor's saved
 * settings, loads the error texts, catalogue and file list, and builds a TUBatchRun over either
 * the local message channel or a Slurm engine. Control then passes to the event loop. There
 * fileChanged prints each file's progress, a timer turns Ctrl+C into a soft and then a hard stop,
 * and finished prints the table and count line before done gives 0 or 1. m_files, m_shown and
 * m_failureTexts share one file index.
 */
#include "tbatchrunapp.h"

#include "brtexts.h"
#include "core/spvstrings.h"
#include "core/tudescription.h"
#include "core/tujobtext.h"
#include "core/tusupervisordata.h"
#include "corebase/process.h"
#include "procbase/resultcodes.h"
#include "trcfile/tcsegyreaderex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Period of the timer that compares the interrupt count with the last one seen, so a Ctrl+C is
// acted on at most this late.
constexpr int kInterruptPollMs = 100;
// Progress is printed in steps of this many percent.
constexpr int kPercentStep = 25;
// The editor's spin box allows no more workers at once.
constexpr int kMostWorkers = 100;

// Options of sbatch that the Slurm engine sets itself: where the tasks run, what they run and
// where their output goes.
bool ownSlurmOption(const QString& option) {
    // Long options are compared by their name before any '=', so "--output=x" is caught like
    // "--output x".
    static const QStringList own = {"--array",    "--output", "--error",  "--chdir",   "--wrap",
                                    "--parsable", "--input",  "--ntasks", "--job-name"};
    // Short options are matched by prefix because their value may be glued on: "-o/tmp/x" and
    // "-Jname" both count as the engine's own.
    static const QStringList shortOwn = {"-a", "-o", "-e", "-D", "-i", "-n", "-J"};
    const QString name = option.section(QLatin1Char('='), 0, 0);
    for (const QString& s : shortOwn)
        if (option.startsWith(s))
            return true;
    return own.contains(name);
}

// Accepts one to four characters that are all '0'..'9', so no sign, space or overflow reaches
// toInt: "0100" gives 100, while "2x", "-1" and "12345" fail.
bool parseCount(const QString& text, int& value) {
    if (text.isEmpty() || text.size() > 4)
        return false;
    // isDigit also accepts digits of other scripts, which toInt would not read; the code-point
    // check keeps only ASCII ones.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    value = text.toInt();
    return true;
}

} // namespace

// The processor count here becomes the default worker count in Start, capped at kMostWorkers.
TBatchRunApp::TBatchRunApp() : m_out(stdout), m_err(stderr), m_concurrency(CP_ProcessorCount()) {
    m_interrupts.setInterval(kInterruptPollMs);
    connect(&m_interrupts, &QTimer::timeout, this, &TBatchRunApp::OnInterruptPoll);
}

// With no dialog to show, every question the batch core asks is answered yes.
bool TBatchRunApp::Ask(int, const QString&) {
    return true;
}

void TBatchRunApp::Tell(int, const QString& text) {
    m_out << text << Qt::endl;
}

// Every refusal goes to standard error and yields 2, the exit code for a refused start.
int TBatchRunApp::Refuse(const QString& text) {
    m_err << text << Qt::endl;
    return 2;
}

// Options come only as "--name value" pairs; a name without a following value, or a word not
// starting with "--", is refused with the usage text. A repeated option overwrites the earlier
// value, except --slurm-opt, which accumulates. Returns 0 or the refusal's 2.
int TBatchRunApp::Parse(const QStringList& args, Options& o) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& name = args[i];
        if (i + 1 >= args.size() || !name.startsWith(QStringLiteral("--")))
            return Refuse(BrText(brBadOption).arg(name) + QLatin1Char('\n') + BrText(brUsage));
        const QString value = args[++i];
        // Records each option the line sets, so TakeEditorSettings overrides none of them.
        o.given << name;
        if (name == QLatin1String("--proc"))
            o.code = value;
        else if (name == QLatin1String("--job")) {
            o.job = value;
            o.haveJob = true;
        } else if (name == QLatin1String("--job-file")) {
            o.jobFile = value;
            o.haveJobFile = true;
        } else if (name == QLatin1String("--in"))
            o.input = value;
        else if (name == QLatin1String("--mask"))
            o.mask = value;
        else if (name == QLatin1String("--out"))
            o.output = value;
        else if (name == QLatin1String("--prefix"))
            o.prefix = value;
        else if (name == QLatin1String("--suffix"))
            o.suffix = value;
        else if (name == QLatin1String("--workers")) {
            // Range 0..100 passes here: "100" is accepted, "101" and "2x" are refused.
            if (!parseCount(value, o.workers) || o.workers > kMostWorkers)
                return Refuse(BrText(brBadWorkers).arg(value));
        } else if (name == QLatin1String("--engine")) {
            if (value != QLatin1String("local") && value != QLatin1String("slurm"))
                return Refuse(BrText(brBadEngine).arg(value));
            o.slurm = value == QLatin1String("slurm");
        } else if (name == QLatin1String("--slurm-opt")) {
            // The value is split like a command line, so one --slurm-opt can carry several sbatch
            // options, each checked against the engine's own.
            const QStringList options = CP_SplitCommandLine(value);
            for (const QString& option : options)
                if (ownSlurmOption(option))
                    return Refuse(BrText(brOwnSlurmOption).arg(option));
            o.slurmOptions.siteOptions << options;
        } else if (name == QLatin1String("--slurm-dir"))
            o.slurmOptions.batchParent = QDir::cleanPath(QDir(value).absolutePath());
        else if (name == QLatin1String("--settings"))
            o.settings = value;
        else
            return Refuse(BrText(brBadOption).arg(name) + QLatin1Char('\n') + BrText(brUsage));
    }
    // Read after the whole line so `given` is complete, and before the required-option check so
    // saved folders can satisfy it.
    if (!o.settings.isEmpty() && !TakeEditorSettings(o))
        return Refuse(BrText(brSettingsUnread).arg(o.settings));
    if (o.code.isEmpty() || o.input.isEmpty() || o.output.isEmpty())
        return Refuse(BrText(brUsage));
    if (o.haveJob && o.haveJobFile)
        return Refuse(BrText(brJobBoth));
    // Slurm options given without --engine slurm are refused rather than ignored.
    if (!o.slurm &&
        (!o.slurmOptions.siteOptions.isEmpty() || !o.slurmOptions.batchParent.isEmpty()))
        return Refuse(BrText(brSlurmOnly));
    // The editor's name rules: no name may leave its folder or gain a second extension dot.
    const int mask = TUFileList::CheckMask(o.mask);
    // A positive result is the number of one of the editor's messages; a negative one gets the
    // runner's own text naming the mask.
    if (mask > 0)
        return Refuse(SpvText(mask));
    if (mask < 0)
        return Refuse(BrText(brBadMask).arg(o.mask));
    for (const QString& affix : {o.prefix, o.suffix})
        if (!TUFileList::CheckAffix(affix))
            return Refuse(BrText(brBadAffix).arg(affix));
    return 0;
}

// Each box's value is its history entry at the selected index. An index outside the history gives
// an empty string through value(), which keeps the option's current value. The worker count is
// taken only within 1..100.
bool TBatchRunApp::TakeEditorSettings(Options& o) {
    TUSupervisorData data;
    if (!data.Load(o.settings))
        return false;
    const TUParamRecord& p = data.Params();
    const struct {
        const char* option;
        int box;
        QString* value;
    } boxes[] = {{"--in", sbInputDir, &o.input},
                 {"--mask", sbFileMask, &o.mask},
                 {"--out", sbOutputDir, &o.output},
                 {"--prefix", sbPrefix, &o.prefix},
                 {"--suffix", sbSuffix, &o.suffix}};
    for (const auto& b : boxes) {
        const QString chosen = data.History(b.box).value(p.selected[b.box]);
        if (!o.given.contains(QLatin1String(b.option)) && !chosen.isEmpty())
            *b.value = chosen;
    }
    if (!o.given.contains(QLatin1String("--workers")) && p.workers >= 1 &&
        p.workers <= kMostWorkers)
        o.workers = p.workers;
    return true;
}

// --help, -h and --version win wherever they appear, so "--proc tva3 --help" prints the usage.
// --list and --describe count only as the whole line, so "--list x" falls through to Parse and is
// refused.
int TBatchRunApp::Inform(const QStringList& args) {
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        m_out << BrText(brUsage);
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        m_out << BrText(brVersion).arg(QStringLiteral(GRAVIK_VERSION),
                                       QStringLiteral(GRAVIK_BUILD_DATE),
                                       QStringLiteral(GRAVIK_COMMIT))
              << Qt::endl;
        return 0;
    }
    if (args == QStringList{QStringLiteral("--list")})
        return List();
    if (args.size() == 2 && args[0] == QLatin1String("--describe"))
        return Describe(args[1]);
    return -1;
}

int TBatchRunApp::List() {
    // An empty catalogue is refused with the editor's message 3, the same as in Start and
    // Describe.
    if (m_procs.Load() == 0)
        return Refuse(SpvText(3));
    m_out << BrText(brListHead) << Qt::endl;
    for (int i = 0; i < m_procs.Count(); ++i) {
        const TUProcRec& rec = m_procs.At(i);
        m_out << rec.code << '\t' << rec.flags << '\t' << rec.title << Qt::endl;
    }
    m_out << Qt::endl << BrText(brListFlags) << Qt::endl;
    return 0;
}

int TBatchRunApp::Describe(const QString& code) {
    if (m_procs.Load() == 0)
        return Refuse(SpvText(3));
    const int found = m_procs.Find(code);
    if (found < 0)
        return Refuse(BrText(brUnknownProc).arg(code));
    const QString path = m_procs.At(found).DescriptionPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(BrText(brNoDescription).arg(path));
    const QString text = TUDescription::PlainText(file.readAll());
    m_out << text;
    // Keeps the next shell prompt off the last line of the description.
    if (!text.endsWith(QLatin1Char('\n')))
        m_out << Qt::endl;
    return 0;
}

int TBatchRunApp::Start(const QStringList& args) {
    if (const int informed = Inform(args); informed >= 0)
        return informed;
    // Before anything is printed, so a caller that reacts to the output reaches the handler.
    CP_CatchInterrupts();
    Options o;
    // Default before parsing, so the command line and then the editor's settings can replace it.
    o.workers = std::min(m_concurrency.Size(), kMostWorkers);
    if (const int refused = Parse(args, o))
        return refused;
    // Loaded before the run because FailureText looks up the result codes' texts.
    m_errors.Load();
    if (m_procs.Load() == 0)
        return Refuse(SpvText(3));
    const int found = m_procs.Find(o.code);
    if (found < 0)
        return Refuse(BrText(brUnknownProc).arg(o.code));
    const TUProcRec proc = m_procs.At(found);

    // A --job value is a one-line job, and a job file gives its lines. A procedure flagged pfJob
    // needs one of the two.
    QStringList jobLines;
    if (o.haveJob)
        jobLines = QStringList{o.job};
    else if (o.haveJobFile && !TUJobText::Load(o.jobFile, jobLines))
        return Refuse(BrText(brJobFileUnread).arg(o.jobFile));
    if (proc.Has(pfJob) && !o.haveJob && !o.haveJobFile)
        return Refuse(BrText(brJobMissing));

    // Both folders are made absolute and clean; the output folder is created if missing.
    const QString input = QDir::cleanPath(QDir(o.input).absolutePath());
    const QString output = QDir::cleanPath(QDir(o.output).absolutePath());
    if (!QFileInfo(input).isDir())
        return Refuse(BrText(brNoInputFolder).arg(o.input));
    if (!QDir().mkpath(output))
        return Refuse(BrText(brNoOutputFolder).arg(o.output));
    m_files.Load(input + QLatin1Char('/') + o.mask);
    m_out << TUBatchRun::TotalText(m_files.Count(), proc.code) << Qt::endl;

    // The app itself answers the run's questions and messages, through Ask and Tell.
    TUAnswerer& answerer = *this;
    if (o.slurm) {
        m_slurm = std::make_unique<TUSlurmEngine>(m_files, o.slurmOptions);
        m_run = std::make_unique<TUBatchRun>(m_files, *m_slurm, answerer);
    } else {
        // The local engine needs the message channel open before the run is built on it.
        if (!m_channel.Open())
            return Refuse(TUBatchRun::ChannelProblemText());
        m_run = std::make_unique<TUBatchRun>(m_files, m_concurrency, m_channel, answerer);
    }
    connect(m_run.get(), &TUBatchRun::fileChanged, this, &TBatchRunApp::OnFileChanged);
    connect(m_run.get(), &TUBatchRun::finished, this, &TBatchRunApp::OnFinished);
    // -1 for every file, so the first report of each is printed.
    m_shown = QVector<int>(m_files.Count(), -1);

    TUBatchRun::Request request;
    request.proc = proc;
    request.jobLines = jobLines;
    request.inputFolder = input;
    request.outputFolder = output;
    request.prefix = o.prefix;
    request.suffix = o.suffix;
    request.workers = o.workers;
    const int started = m_run->Start(request);
    // The run refused its request, so nothing was started and the exit code is 2.
    if (started != 0)
        return Refuse(m_run->RefusalText());
    if (m_slurm)
        m_out << BrText(brSlurmJob).arg(m_slurm->JobId(), m_slurm->BatchFolder()) << Qt::endl;
    m_interrupts.start();
    // -1 tells the caller to enter the event loop; the exit code comes later through done.
    return -1;
}

void TBatchRunApp::OnFileChanged(int index) {
    const TUFileRec& rec = m_files.At(index);
    const QString& name = rec.name;
    // A queued run taken back before it began: nothing to tell until the table.
    if (rec.state == fsIdle && rec.percent == 0)
        return;
    if (rec.IsFinal()) {
        if (rec.state == fsDone)
            m_out << BrText(brFileOk).arg(name) << Qt::endl;
        else
            m_out << BrText(brFileFailed).arg(name).arg(rec.result).arg(FailureText(index))
                  << Qt::endl;
        return;
    }
    // Progress prints once per 25% step: reports of 10 and 20 both fall in step 0, 30 prints 25,
    // 40 is skipped, and 80 prints 75.
    const int step = rec.percent / kPercentStep;
    if (step == m_shown[index])
        return;
    // The start line only when nothing was printed yet and the percent is 0; a file first seen at
    // 60 prints 50.
    m_out << (m_shown[index] < 0 && rec.percent == 0
                  ? BrText(brStarted).arg(name)
                  : BrText(brPercent).arg(name).arg(step * kPercentStep))
          << Qt::endl;
    m_shown[index] = step;
}

// Cached per file, so the table line reuses the text of the progress line and the reader opens the
// input only once.
QString TBatchRunApp::FailureText(int index) {
    const auto known = m_failureTexts.constFind(index);
    if (known != m_failureTexts.constEnd())
        return *known;
    const int result = m_files.At(index).result;
    QString text = m_errors.Text(result);
    // The worker can tell only that the input did not open; the reader tells why.
    if (result == prc::kInputOpen) {
        TCSegyReaderEx reader;
        // Opened again here only to learn the reader's code; a nonzero code adds either its text
        // or just the number.
        const int code = reader.Open(QFile::encodeName(m_files.InputPath(index)).toStdString());
        if (code != 0) {
            const QString reason = BrReaderText(code);
            text +=
                QLatin1Char(' ') + (reason.isEmpty() ? BrText(brOpenErrorCode).arg(code)
                                                     : BrText(brOpenError).arg(code).arg(reason));
        }
    }
    m_failureTexts.insert(index, text);
    return text;
}

void TBatchRunApp::OnInterruptPoll() {
    // If two interrupts arrive between polls, the count jumps from 0 to 2 and both stops happen in
    // this one poll.
    const int count = CP_InterruptCount();
    if (count == m_interruptsSeen)
        return;
    // The first Ctrl+C asks a soft stop, any further one kills the running files.
    if (m_interruptsSeen == 0) {
        m_out << BrText(brSoftStop) << Qt::endl;
        m_run->SoftStopAll(false);
    }
    if (count >= 2) {
        m_out << BrText(brHardStop) << Qt::endl;
        m_run->HardStopFiles(m_run->RunningFiles(), false);
    }
    m_interruptsSeen = count;
}

void TBatchRunApp::OnFinished() {
    // No stop can be asked once the run has finished.
    m_interrupts.stop();
    m_out << Qt::endl << BrText(brTableHead) << Qt::endl;
    // Runs may be fewer than files, as when one run covers all of them; only runs get rows.
    const int runs = m_files.RunCount();
    for (int i = 0; i < runs; ++i) {
        const TUFileRec& rec = m_files.At(i);
        // A file that is neither done nor failed shows the not-run text.
        QString result = BrText(brNotRun);
        QString text;
        if (rec.state == fsDone)
            result = QStringLiteral("OK");
        else if (rec.state == fsFailed) {
            result = QString::number(rec.result);
            text = FailureText(i);
        }
        m_out << rec.name << '\t' << result << '\t' << text << Qt::endl;
    }
    if (m_run->Procedure().Has(pfOutList))
        for (int i = 0; i < runs; ++i) {
            const QStringList outputs = m_run->OutputFiles(i);
            if (outputs.isEmpty())
                continue;
            m_out << BrText(brOutputs).arg(m_files.At(i).name) << Qt::endl;
            for (const QString& path : outputs)
                m_out << "  " << path << Qt::endl;
        }
    m_out << m_run->CountText() << Qt::endl;
    m_out << BrText(brOutputsWhere).arg(m_files.RunParams().value(2)) << Qt::endl;
    if (m_slurm && !m_slurm->BatchFolder().isEmpty())
        m_out << BrText(brSlurmKept).arg(m_slurm->BatchFolder()) << Qt::endl;
    // 0 only when nothing failed and every run succeeded, so files left unrun by a stop give 1.
    const bool allDone = m_run->Failures() == 0 && m_run->Successes() == runs;
    emit done(allDone ? 0 : 1);
}
