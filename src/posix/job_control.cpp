#include "posix/job_control.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

void noteLinkBelow(const ProcessInfo& process, const ProcessInfo& parent, void* context) {
    auto& link = *static_cast<GroupLink*>(context);
    if (link.linked || process.group != link.group || process.state == 'Z') return;
    if (parent.group >= 0 && parent.group != link.group && parent.session == link.session)
        link.linked = true;
}

// The game's oldest ancestor that is still in its session (the game itself when its parent is
// not).
pid_t oldestAncestorInSession(pid_t session) {
    pid_t oldest = getpid();
    pid_t parent = getppid();
    for (int hops = 0; hops < 256 && parent > 1; ++hops) {
        ProcessInfo info;
        if (!readProcess(parent, info) || info.session != session) break;
        oldest = parent;
        parent = info.parent;
    }
    return oldest;
}

}  // namespace

bool groupOrphaned() {
    GroupLink link{getpgrp(), getsid(0), false};
    // A link's parent is in the session: below its leader, or where the game's own line of
    // ancestors left the leader's tree (or the leader is gone), below the oldest of them still
    // in the session. Processes of the group elsewhere have parents outside the session.
    const pid_t oldest = oldestAncestorInSession(link.session);
    bool read = forEachDescendant(oldest, noteLinkBelow, &link);
    ProcessInfo leader;
    if (read && !link.linked && oldest != link.session && readProcess(link.session, leader) &&
        leader.session == link.session)
        read = forEachDescendant(link.session, noteLinkBelow, &link);
    if (link.linked) return false;
    if (read) return true;
    // Without the lists of children, the whole table.
    link.linked = false;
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
        // Stopped until a shell continues the game: by the signal a read in the background
        // brings, or, where a launcher left that held off, by the stop that cannot be. Gone on
        // without the foreground (`bg`), it stops again.
        sigset_t blocked;
        sigprocmask(SIG_BLOCK, nullptr, &blocked);
        kill(-getpgrp(), sigismember(&blocked, SIGTTIN) ? SIGSTOP : SIGTTIN);
    }
}

}  // namespace posix
