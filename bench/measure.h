// What the benchmarks read about their own process.
#pragma once

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace bench {

// Resident memory of this process in KiB (VmRSS in /proc/self/status), or -1.
inline long vmRssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// User plus system time of all threads of this process, in seconds. It is what utime + stime in
// /proc/self/stat count, without their 10 ms steps (one step is already 0.1 % of 10 s).
inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop for the given time without waking up for anything of its own.
inline void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Share of one core this process used while idling for the given time, in percent.
inline double idleCpuPercent(int ms) {
    const double before = cpuSeconds();
    idle(ms);
    return (cpuSeconds() - before) * 100'000.0 / ms;
}

// The value below which the given fraction of the values lies (nearest rank); 1 gives the largest.
inline double percentile(std::vector<double> v, double fraction) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const auto rank = std::size_t(std::ceil(fraction * double(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

} // namespace bench
