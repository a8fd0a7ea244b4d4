// Starts the game with its terminal opened without blocking, as a program that shared the
// terminal before may leave it.
#include <fcntl.h>
#include <unistd.h>

int main() {
    fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    execl(STREETFOX_BINARY, STREETFOX_BINARY, static_cast<char*>(nullptr));
    return 127;
}
