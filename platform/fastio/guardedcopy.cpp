#include "fastio/guardedcopy.h"

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>

namespace {

// The copy under way on this thread, or null.
thread_local sigjmp_buf* t_guard = nullptr;
struct sigaction g_previous {};

void OnBusError(int sig, siginfo_t* info, void* context) {
    if (t_guard)
        siglongjmp(*t_guard, 1);
    // Not ours: hand the signal to whoever had it before, or let it end the process.
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(sig, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN &&
               g_previous.sa_handler != nullptr) {
        g_previous.sa_handler(sig);
        return;
    }
    signal(SIGBUS, SIG_DFL);
    raise(SIGBUS);
}

void InstallHandler() {
    struct sigaction sa {};
    sa.sa_sigaction = OnBusError;
    // SA_NODEFER: the handler leaves by siglongjmp without restoring the signal mask, so the
    // signal must not stay blocked after it.
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGBUS, &sa, &g_previous);
}

// The copy proper, out of line so that nothing of it is kept in registers across sigsetjmp.
__attribute__((noinline)) void CopyBytes(void* dst, const void* src, std::size_t bytes) {
    std::memcpy(dst, src, bytes);
}

} // namespace

bool F_GuardedCopy(void* dst, const void* src, std::size_t bytes) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandler);
    sigjmp_buf env;
    // No signal mask is saved: sigsetjmp then costs no system call.
    if (sigsetjmp(env, 0) != 0) {
        t_guard = nullptr;
        return false;
    }
    t_guard = &env;
    CopyBytes(dst, src, bytes);
    t_guard = nullptr;
    return true;
}
