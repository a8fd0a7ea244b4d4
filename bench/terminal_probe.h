// Programs on pseudo-terminals, watched from outside: how fast they start and answer a key,
// what they spend while they wait, and how exactly the console's timed pauses end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "support/vterm_mirror.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// A program started on a new 80 x 25 pseudo-terminal, with its screen read through libvterm.
class PtyProgram {
  public:
    // Starts `program` with extra environment variables ("NAME=value"). With `measured`, it
    // starts through the launcher that reports the program's own peak memory.
    PtyProgram(const std::string& program, const std::vector<std::string>& environment,
               bool measured = false);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // The program's process.
    pid_t pid() const { return program_; }
    // The moment just before the program was forked.
    Clock::time_point started() const { return started_; }
    void send(std::string_view bytes);
    // Reads what arrives within `timeoutMs` into the emulator; false when nothing came.
    bool pump(int timeoutMs);
    // Reads output until some row shows `text` (UTF-8), for at most `seconds`.
    bool waitForText(const std::string& text, double seconds);
    // Reads output until the program has written nothing for `quietMs`.
    void waitQuiet(int quietMs);
    // Writes `key` and reads until it comes back; the time that took.
    Clock::duration roundTrip(char key);
    // Waits for the program to end (reading its output meanwhile); false after `seconds`.
    bool waitExit(double seconds);
    // Waits for the program to end without reading; the moment it was seen to end.
    Clock::time_point waitExitBlocking();
    // Ends the program at once.
    void kill();
    // The program's wait status, once it has ended.
    int status() const { return status_; }
    // The program's peak memory in KiB, once it has ended.
    long peakKiB() const { return peakKiB_; }
    // Bytes read since the last call.
    std::size_t takeBytesRead();

  private:
    // Reads the launcher's report of the program's end.
    void readLauncherEnd();

    int master_ = -1;
    int launcher_ = -1;  // the launcher's reports, when measured
    pid_t pid_ = -1;     // the process started on the terminal: the program or its launcher
    pid_t program_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    long peakKiB_ = 0;
    std::size_t bytesRead_ = 0;
    Clock::time_point started_;
    testing_support::VtermMirror mirror_;
};

// What a process has used so far, from /proc.
struct ProcessStats {
    long long cpuTicks = 0;   // utime + stime, in clock ticks
    long long cpuNanos = -1;  // time on the processor, where the kernel keeps it (schedstat)
    long long voluntary = 0;  // times it gave up the processor: each wait that ended
    long long involuntary = 0;
};
ProcessStats readStats(pid_t pid);

// How late a console pause ended against the start of the tick where it is due.
struct PauseSample {
    int seconds = 0;
    long long lateNanos = 0;
};

// A child process on a pseudo-terminal that runs the console on the real terminal and times
// its pauses of 1 and 3 seconds, reporting through a pipe. It runs beside other measurements:
// `step` serves it for a while.
class PauseProbe {
  public:
    PauseProbe();
    ~PauseProbe();
    PauseProbe(const PauseProbe&) = delete;
    PauseProbe& operator=(const PauseProbe&) = delete;

    // Serves the probe for at most `timeoutMs`; false once it has finished.
    bool step(int timeoutMs);
    const std::vector<PauseSample>& samples() const { return samples_; }
    bool succeeded() const { return succeeded_; }

  private:
    int master_ = -1;
    int results_ = -1;
    pid_t pid_ = -1;
    std::string report_;
    std::vector<PauseSample> samples_;
    bool succeeded_ = false;
};

}  // namespace bench
