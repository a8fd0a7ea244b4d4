// The child's job: finding the intro's directory, starting the command interpreter with fork
// and exec as a job of its own in the terminal's foreground, waiting for it, and ending and
// reaping whatever it leaves when the game takes the terminal back.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace posix::child {

// The process group of the child's job while it runs (0: none), so that a signal that ends
// the game ends that job too, and whether the job has the terminal's foreground.
extern volatile sig_atomic_t group;
extern volatile sig_atomic_t hasTerminal;

// The directory that holds the intro program: next to the game, or where an install puts it;
// empty when neither holds it.
std::string introDirectory();

// How a run of the interpreter went: the errno that kept it from running (0: it ran), and the
// job's process group (0: it never started).
struct Run {
    int failure = 0;
    pid_t group = 0;
};

// Runs `interpreter -c command` with `searchPath` as its PATH, as a job of its own that gets
// the terminal's foreground when the game has it, and waits until the interpreter ends; a job
// stopped meanwhile goes on. What the job leaves is not ended yet (see `endJob`).
Run runInterpreter(const std::string& interpreter, const std::string& command,
                   const std::string& searchPath);

// Ends whatever is left of the job's group: a polite signal, then a forced one after a grace.
// Safe in a signal handler.
void endJob(pid_t jobGroup, int polite);

// Stops the job, and whatever it left in other groups: first with the stop signal, which a
// program that takes it (the intro) answers by giving the terminal back before it stops, then,
// after a short wait for that, with the stop that cannot be refused. Safe in a signal handler.
void stopJob(pid_t jobGroup);

// Makes the game's own process group the terminal's foreground again after the child's job
// had it. Safe in a signal handler.
void takeForeground();

}  // namespace posix::child
