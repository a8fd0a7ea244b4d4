/*
 * Wraps sigaction so that a handler respects an inherited SIG_IGN and can hand its own signal to
 * the default action.
 */
#include "posix/signal_actions.h"

namespace posix {

bool installHandler(int signal, void (*handler)(int), std::initializer_list<int> held, int flags) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return false;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int other : held) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
    return true;
}

void raiseWithDefaultAction(int signal, struct sigaction* previous) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, previous);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    // The kernel holds a signal off while its handler runs, so without this the raise would stay
    // pending until the handler returned.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

}  // namespace posix
