#include "platform/win32/win32_signals.h"

#include <signal.h>

namespace win32 {

namespace {

volatile sig_atomic_t g_received = 0;  // a quit signal came: the next one is final
volatile sig_atomic_t g_pending = 0;   // a quit signal not yet reported
void (*volatile g_listener)() = nullptr;

void OnQuitSignal(int sig) {
    if (g_received) {
        // The orderly quit is already under way: the user insists.
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    g_received = 1;
    g_pending = 1;
    if (void (*listener)() = g_listener) listener();
}

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action = {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void SetQuitSignalListener(void (*listener)()) { g_listener = listener; }

bool TakeQuitSignal() {
    if (!g_pending) return false;
    g_pending = 0;
    return true;
}

}  // namespace win32
