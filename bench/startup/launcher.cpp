// Times the start of windowed programs by the X server's own events: from
// just before the program is spawned until the server maps its first
// top-level window (MapNotify on the root window), with the program's
// resident set read at that moment. The programs are started in turn, round
// after round (A B A B ...), so that a load on the machine falls on all of
// them alike; the last program named is the reference of the ratios.
//
//   brennola_startup_launcher [-n ROUNDS] [-m DIR] PROGRAM... FLOOR
//
// -m saves each program's /proc/PID/smaps at the map of the last round as
// DIR/NAME.smaps, to see where the resident set lies.
#include <X11/Xlib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMapTimeoutMs = 20000;
constexpr int kExitTimeoutMs = 5000;

struct Resident {
    double total = 0;  // MB
    double anon = 0;
    double file = 0;
};

struct Sample {
    double ms = 0;
    double cpuMs = 0;  // of all the program's threads
    Resident rss;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "brennola_startup_launcher: %s\n", what.c_str());
    std::exit(2);
}

// The kB figures of /proc/PID/status, as MB (10^6 bytes).
Resident ReadResident(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    Resident rss;
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb) {
            rss.total = kb * 1024 / 1e6;
        } else if (key == "RssAnon:" && status >> kb) {
            rss.anon = kb * 1024 / 1e6;
        } else if (key == "RssFile:" && status >> kb) {
            rss.file = kb * 1024 / 1e6;
        }
        status.ignore(4096, '\n');
    }
    return rss;
}

// The time the program's threads have run on a processor, from the
// scheduler's own account: less disturbed by a busy machine than the wall
// clock, which also counts the time the program waited for a processor.
double ReadCpuMs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0;
        if (schedstat >> running) {
            ns += running;
        }
    }
    return ns / 1e6;
}

int OpenPidFd(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// Waits until the X connection has an event or the child has ended; false
// when neither happened before the deadline.
bool WaitForEvent(Display* display, int pidFd, Clock::time_point deadline) {
    if (XPending(display) > 0) {
        return true;
    }
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {pidFd, POLLIN, 0}};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
        return false;
    }
    const int ready = poll(fds, 2, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) {
        Fail(std::string("poll: ") + std::strerror(errno));
    }
    return ready > 0;
}

void CloseWindow(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

// Ends the child: politely through its window, by SIGKILL if it does not go.
void EndChild(Display* display, pid_t pid, int pidFd, Window window) {
    if (window != None) {
        CloseWindow(display, window);
    }
    pollfd fd{pidFd, POLLIN, 0};
    if (window == None || poll(&fd, 1, kExitTimeoutMs) <= 0) {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(pidFd);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `smaps`: where to copy the program's memory map at the map; none if empty.
Sample Launch(Display* display, const std::string& program, const std::string& smaps = {}) {
    // Whatever the previous program left in the queue is not this one's.
    XSync(display, True);

    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ)) {
        Fail(program + ": " + std::strerror(error));
    }
    const int pidFd = OpenPidFd(pid);
    if (pidFd < 0) {
        Fail(std::string("pidfd_open: ") + std::strerror(errno));
    }

    // Only windows made after the spawn count: with one client started at a
    // time, they are the program's.
    std::set<Window> created;
    const Clock::time_point deadline = start + std::chrono::milliseconds(kMapTimeoutMs);
    while (WaitForEvent(display, pidFd, deadline)) {
        if (XPending(display) == 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                close(pidFd);
                Fail(program + " ended before it mapped a window");
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
            created.insert(event.xcreatewindow.window);
        } else if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
                   !event.xmap.override_redirect && created.contains(event.xmap.window)) {
            Sample sample;
            sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            sample.rss = ReadResident(pid);
            sample.cpuMs = ReadCpuMs(pid);
            if (!smaps.empty()) {
                std::ofstream(smaps)
                    << std::ifstream("/proc/" + std::to_string(pid) + "/smaps").rdbuf();
            }
            EndChild(display, pid, pidFd, event.xmap.window);
            return sample;
        }
    }
    EndChild(display, pid, pidFd, None);
    Fail(program + " mapped no window within " + std::to_string(kMapTimeoutMs) + " ms");
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    int rounds = 11;
    std::string smapsDir;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "-n") == 0) {
            rounds = std::atoi(argv[first + 1]);
        } else if (std::strcmp(argv[first], "-m") == 0) {
            smapsDir = argv[first + 1];
        } else {
            break;
        }
    }
    std::vector<std::string> programs(argv + first, argv + argc);
    if (programs.size() < 2 || rounds < 1) {
        std::fprintf(stderr, "usage: %s [-n ROUNDS] [-m DIR] PROGRAM... FLOOR\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the display (run under xvfb-run)");
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One uncounted round first, so that every round finds the files in the
    // page cache and the server's fonts and atoms already made.
    for (const std::string& program : programs) {
        Launch(display, program);
    }

    std::vector<std::vector<Sample>> samples(programs.size());
    std::printf("round");
    for (const std::string& program : programs) {
        std::printf("  %-30s", BaseName(program).c_str());
    }
    std::printf("\n");
    for (int round = 1; round <= rounds; ++round) {
        std::printf("%5d", round);
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::string smaps = round == rounds && !smapsDir.empty()
                                          ? smapsDir + "/" + BaseName(programs[i]) + ".smaps"
                                          : std::string();
            const Sample sample = Launch(display, programs[i], smaps);
            samples[i].push_back(sample);
            std::printf("  %6.1f ms (cpu %5.1f) %6.2f MB", sample.ms, sample.cpuMs,
                        sample.rss.total);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    const auto median = [&](std::size_t i, auto field) {
        std::vector<double> values;
        for (const Sample& sample : samples[i]) {
            values.push_back(field(sample));
        }
        return Median(values);
    };
    // The ratio within each round, whose two runs were close in time, so
    // that a load that comes and goes cancels out.
    const std::size_t reference = programs.size() - 1;
    const auto pairedRatio = [&](std::size_t i, auto field) {
        std::vector<double> ratios;
        for (std::size_t round = 0; round < samples[i].size(); ++round) {
            ratios.push_back(field(samples[i][round]) / field(samples[reference][round]));
        }
        return Median(ratios);
    };
    const auto ms = [](const Sample& s) { return s.ms; };
    const auto cpu = [](const Sample& s) { return s.cpuMs; };
    const auto total = [](const Sample& s) { return s.rss.total; };
    const auto anon = [](const Sample& s) { return s.rss.anon; };
    const auto file = [](const Sample& s) { return s.rss.file; };
    std::printf(
        "\nmedians of %d rounds: exec to MapNotify, processor time until then, RSS at the map "
        "(anon + file);\nratios to the last program: of the medians, and (in brackets) the median "
        "of each round's ratio\n",
        rounds);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("%-30s %6.1f ms  cpu %5.1f ms  %6.2f MB (%5.2f + %5.2f)",
                    BaseName(programs[i]).c_str(), median(i, ms), median(i, cpu), median(i, total),
                    median(i, anon), median(i, file));
        if (i != reference) {
            std::printf("   time %.2fx (%.2fx)  cpu %.2fx (%.2fx)  RSS %.2fx",
                        median(i, ms) / median(reference, ms), pairedRatio(i, ms),
                        median(i, cpu) / median(reference, cpu), pairedRatio(i, cpu),
                        median(i, total) / median(reference, total));
        }
        std::printf("\n");
    }
    XCloseDisplay(display);
    return 0;
}
