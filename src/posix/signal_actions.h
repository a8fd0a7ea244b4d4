// Installing a signal's handler and taking a signal's default action from inside its handler,
// as the game and its intro both do.
#pragma once

#include <signal.h>

#include <initializer_list>

namespace posix {

// Installs `handler` for `signal` unless the program was started with the signal ignored
// (nohup, a background job): then it stays ignored, and false is given. The handler runs with
// the signals of `held` held off.
bool installHandler(int signal, void (*handler)(int), std::initializer_list<int> held,
                    int flags = 0);

// Takes `signal`'s default action now, from inside its handler (the handler it had goes to
// `previous` when that is given). Safe in a signal handler.
void raiseWithDefaultAction(int signal, struct sigaction* previous = nullptr);

}  // namespace posix
