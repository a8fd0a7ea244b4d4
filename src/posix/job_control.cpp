#include "posix/job_control.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "posix/process_table.h"
#include "posix/terminal_io.h"

namespace posix {

namespace {

struct GroupLink {
    pid_t group;
    pid_t session;
    bool linked;
};

// A process of the group whose parent is in another group of the same session keeps the
// group from being orphaned; one that has ended does not count.
void noteLink(const ProcessInfo& process, void* context) {
    auto& link = *static_cast<GroupLink*>(context);
    if (link.linked || process.group != link.group || process.state == 'Z') return;
    const pid_t parentGroup = getpgid(process.parent);
    if (parentGroup >= 0 && parentGroup != link.group && getsid(process.parent) == link.session)
        link.linked = true;
}

}  // namespace

bool groupOrphaned() {
    GroupLink link{getpgrp(), getsid(0), false};
    if (!forEachProcess(noteLink, &link)) {
        // Without the process table, the game's own parent decides.
        const pid_t parent = getppid();
        return getsid(parent) != link.session || getpgid(parent) == link.group;
    }
    return !link.linked;
}

void awaitForeground(pid_t job) {
    struct sigaction ttin {};
    if (sigaction(SIGTTIN, nullptr, &ttin) == 0 && ttin.sa_handler == SIG_IGN) return;
    bool signalled = false;
    for (;;) {
        const pid_t foreground = tcgetpgrp(kInput);
        if (foreground < 0 || foreground == getpgrp() || (job > 0 && foreground == job)) return;
        if (groupOrphaned()) {
            std::fputs(
                "streetfox: the game runs in the background, and no shell can bring it to the "
                "foreground\n",
                stderr);
            std::exit(1);
        }
        sigset_t blocked;
        sigprocmask(SIG_BLOCK, nullptr, &blocked);
        if (!signalled && !sigismember(&blocked, SIGTTIN)) {
            kill(-getpgrp(), SIGTTIN);  // stops here until the shell continues the game
            signalled = true;
            continue;
        }
        // The signal is held off, or it went on without the foreground: look again a little
        // later.
        const timespec step{0, 50'000'000};
        nanosleep(&step, nullptr);
        signalled = false;
    }
}

}  // namespace posix
