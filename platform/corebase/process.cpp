#include "corebase/process.h"

#include <QByteArray>
#include <QProcess>

#include <cerrno>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <vector>

QStringList CP_SplitCommandLine(const QString& commandLine) {
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool haveArg = false;
    for (QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            haveArg = true;
        } else if (c == QLatin1Char(' ') && !inQuotes) {
            if (haveArg)
                args.append(current);
            current.clear();
            haveArg = false;
        } else {
            current.append(c);
            haveArg = true;
        }
    }
    if (haveArg)
        args.append(current);
    return args;
}

namespace {

// The set holding only the `processor`-th processor this process may run on, so the numbering
// stays 0 .. CP_ProcessorCount() - 1 when the process is confined to some of the machine's.
bool processorSet(int processor, cpu_set_t& one) {
    cpu_set_t allowed;
    if (processor < 0 || sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return false;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed) && processor-- == 0) {
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return true;
        }
    return false;
}

} // namespace

bool CP_CreateProc(const QString& commandLine, CP_ProcInfo& info, int processor) {
    const QStringList args = CP_SplitCommandLine(commandLine);
    if (args.isEmpty())
        return false;
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    // The child inherits the processor set of the thread that starts it, so this thread takes the
    // child's set for the start: the child is bound before it runs an instruction of its own.
    cpu_set_t own;
    if (processor >= 0) {
        cpu_set_t one;
        if (!processorSet(processor, one) || sched_getaffinity(0, sizeof(own), &own) != 0 ||
            sched_setaffinity(0, sizeof(one), &one) != 0)
            return false;
    }
    // A group of its own keeps a Ctrl+C typed at the starter's terminal from killing the process
    // behind the starter's back: the starter decides how its workers stop. posix_spawn shares
    // the starter's memory until the exec instead of copying it, and reports a failed exec.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (processor >= 0)
        sched_setaffinity(0, sizeof(own), &own);
    if (failed != 0)
        return false;
    info.pid = pid;
    return true;
}

int CP_Run(const QString& program, const QStringList& args, QByteArray* output, QByteArray* errors,
           int timeoutMs) {
    QProcess process;
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start(program, args);
    if (!process.waitForStarted(timeoutMs))
        return -1;
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(timeoutMs);
    if (!ended) {
        process.kill();
        process.waitForFinished(1000);
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (errors)
        *errors = process.readAllStandardError();
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool CP_Terminate(const CP_ProcInfo& info) {
    return info.pid > 0 && kill(info.pid, SIGKILL) == 0;
}

bool CP_HasExited(CP_ProcInfo& info, int* exitCode) {
    if (info.pid <= 0)
        return true;
    int status = 0;
    const pid_t r = waitpid(info.pid, &status, WNOHANG);
    if (r == 0)
        return false;
    if (exitCode)
        *exitCode = r < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    info.pid = 0;
    return true;
}

int CP_ProcessorCount() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return CPU_COUNT(&set);
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? int(n) : 1;
}

namespace {

std::atomic<int> g_interrupts{0};

extern "C" void countInterrupt(int) {
    g_interrupts.fetch_add(1);
}

} // namespace

void CP_CatchInterrupts() {
    struct sigaction action = {};
    action.sa_handler = countInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int CP_InterruptCount() {
    return g_interrupts.load();
}
