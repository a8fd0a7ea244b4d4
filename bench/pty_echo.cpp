// The least a program on a terminal can do with a key: raw mode, read a byte, write it back.
// Its round trip through a pseudo-terminal is the floor the game's echo is measured against.
#include <termios.h>
#include <unistd.h>

int main() {
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) != 0) return 2;
    cfmakeraw(&mode);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &mode) != 0) return 2;
    if (write(STDOUT_FILENO, "R", 1) != 1) return 1;  // ready
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1)
        if (write(STDOUT_FILENO, &c, 1) != 1) return 1;
    return 0;
}
