/*
 * Asks terminfo for one boolean capability, with tmux answered first from the environment.
 */
#include "posix/terminfo.h"

#ifdef STREETFOX_TERMINFO
#include <curses.h>
#include <term.h>
#endif

#include <cstdlib>
#include <cstring>

namespace posix {

bool erasesWithBackground(int fd) {
    if (std::getenv("TMUX")) return true;
#ifdef STREETFOX_TERMINFO
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return false;
    char name[] = "bce";
    // tigetflag gives 0 for an absent capability and -1 for a name that is no boolean one.
    const bool erases = tigetflag(name) > 0;
    del_curterm(cur_term);
    return erases;
#else
    (void)fd;
    const char* term = std::getenv("TERM");
    return !(term && std::strncmp(term, "screen", 6) == 0);
#endif
}

}  // namespace posix
