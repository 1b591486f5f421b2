// Starts a program on the X display named by $DISPLAY and watches the whole screen. It prints how
// long after the start (the moment before the program is spawned) the screen first showed the
// picture it settles on, then the program's resident memory at a set time after the start.
//
//   bench-watch [--poll-ms 5] [--settle-ms 1000] [--rss-at-ms 3000] -- program [arguments...]
//
// The screen is read through a shared-memory image, so one read costs about a millisecond; each
// read is reduced to a hash. The settled picture is the one that stayed unchanged for settle-ms.
// With BENCH_WATCH_VERBOSE set it also lists every change of the picture and every slow read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <signal.h>
#include <spawn.h>
#include <sys/shm.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void sleepUntil(double ms) {
    const double left = ms - nowMs();
    if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(std::int64_t(left * 1e3)));
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench-watch: %s\n", what);
    std::exit(2);
}

// The root window read into shared memory.
class RootImage {
public:
    RootImage() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) fail("cannot open the display");
        if (!XShmQueryExtension(display_)) fail("the X server has no MIT-SHM");
        const int s = DefaultScreen(display_);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, s), unsigned(DefaultDepth(display_, s)),
                                 ZPixmap, nullptr, &shm_, unsigned(DisplayWidth(display_, s)),
                                 unsigned(DisplayHeight(display_, s)));
        if (!image_) fail("cannot make a shared image");
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(image_->height),
                            IPC_CREAT | 0600);
        if (shm_.shmid < 0) fail("shmget failed");
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        if (!XShmAttach(display_, &shm_)) fail("XShmAttach failed");
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr); // freed once both sides have detached
    }
    ~RootImage() {
        XShmDetach(display_, &shm_);
        XDestroyImage(image_);
        shmdt(shm_.shmaddr);
        XCloseDisplay(display_);
    }

    // Reads the whole screen and returns a hash of its pixels.
    std::uint64_t read() {
        if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes))
            fail("XShmGetImage failed");
        const std::size_t words = std::size_t(image_->bytes_per_line) * std::size_t(image_->height) / 8;
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t w;
            std::memcpy(&w, image_->data + i * 8, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        return h;
    }

private:
    Display* display_;
    XImage* image_;
    XShmSegmentInfo shm_{};
};

long vmRssKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    double pollMs = 5, settleMs = 1000, rssAtMs = 3000;
    int i = 1;
    for (; i + 1 < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        const double value = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--poll-ms"))
            pollMs = value;
        else if (!std::strcmp(argv[i], "--settle-ms"))
            settleMs = value;
        else if (!std::strcmp(argv[i], "--rss-at-ms"))
            rssAtMs = value;
        else
            fail("unknown option");
    }
    if (i + 1 >= argc)
        fail("usage: bench-watch [--poll-ms N] [--settle-ms N] [--rss-at-ms N] -- program ...");
    char** program = argv + i + 1;

    const bool verbose = std::getenv("BENCH_WATCH_VERBOSE") != nullptr;
    RootImage screen;
    const std::uint64_t empty = screen.read();

    // Every change of the picture: when it was first seen, and what it was.
    struct Change {
        double at;
        std::uint64_t picture;
    };
    std::vector<Change> changes{{0, empty}};
    std::vector<double> intervals;

    const double start = nowMs();
    pid_t pid = 0;
    if (posix_spawnp(&pid, program[0], nullptr, nullptr, program, environ) != 0)
        fail("cannot start the program");

    for (double last = -1;;) {
        const double at = nowMs() - start;
        const std::uint64_t picture = screen.read();
        if (verbose && nowMs() - start - at > 10)
            std::fprintf(stderr, "slow read at %.1f ms: %.1f ms\n", at, nowMs() - start - at);
        if (last >= 0) intervals.push_back(at - last);
        last = at;
        if (picture != changes.back().picture) changes.push_back({at, picture});
        if (changes.size() > 1 && at - changes.back().at >= settleMs) break;
        if (at > rssAtMs + 10'000) fail("the screen did not settle");
        if (waitpid(pid, nullptr, WNOHANG) == pid) fail("the program ended early");
        sleepUntil(start + at + pollMs);
    }
    if (verbose)
        for (const Change& c : changes)
            std::fprintf(stderr, "change at %.1f ms: %016llx\n", c.at,
                         static_cast<unsigned long long>(c.picture));
    const auto settled = std::find_if(changes.begin(), changes.end(),
                                      [&](const Change& c) { return c.picture == changes.back().picture; });

    sleepUntil(start + rssAtMs);
    const long rss = vmRssKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);

    std::printf("painted_ms=%.1f\nchanges=%zu\npoll_median_ms=%.2f\npoll_max_ms=%.2f\nrss_kib=%ld\n",
                settled->at, changes.size() - 1, median(intervals),
                *std::max_element(intervals.begin(), intervals.end()), rss);
    return 0;
}
