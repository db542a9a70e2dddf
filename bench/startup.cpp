// SPDX-License-Identifier: MIT
// Starts programs by turns, each from exec to its exit, and compares each one's wall time and peak
// resident memory with the first one's. The ratios are paired: the median, over the rounds, of
// each round's ratio to the baseline's run in the same round, so that a load that comes and goes
// on the machine weighs on both sides of each ratio. Every run must exit with status 0.
//
// Usage: startup RUNS BASELINE_NAME=PATH NAME=PATH...
// Prints startup_NAME_ms, peak_rss_NAME_kib and, for all but the baseline, startup_NAME_ratio
// and peak_rss_NAME_ratio.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name, path;
    std::vector<double> milliseconds;
    std::vector<long> peakKiB;
};

bool runOnce(Program& program, bool keep) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // What the programs print is not part of the measurement.
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        char* const arguments[] = {program.path.data(), nullptr};
        execv(program.path.c_str(), arguments);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", program.path.c_str(), status);
        return false;
    }
    if (keep) {
        program.milliseconds.push_back(ms);
        program.peakKiB.push_back(usage.ru_maxrss);
    }
    return true;
}

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0)
            break;
        programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}, {}});
    }
    if (runs < 1 || programs.size() < 2 || int(programs.size()) != argc - 2) {
        std::fprintf(stderr, "usage: %s RUNS BASELINE_NAME=PATH NAME=PATH...\n", argv[0]);
        return 2;
    }

    // Two rounds warm the file cache; then each round starts with another program, so that
    // none of them always runs right after the same neighbour.
    const std::size_t n = programs.size();
    for (int round = -2; round < runs; ++round)
        for (std::size_t k = 0; k < n; ++k)
            if (!runOnce(programs[(std::size_t(round + 2) + k) % n], round >= 0))
                return 1;

    const Program& base = programs.front();
    for (const Program& p : programs) {
        const double time = median(p.milliseconds);
        const long peak = median(p.peakKiB);
        if (&p != &base) {
            std::vector<double> timeRatios, peakRatios;
            for (std::size_t r = 0; r < p.milliseconds.size(); ++r) {
                timeRatios.push_back(p.milliseconds[r] / base.milliseconds[r]);
                peakRatios.push_back(double(p.peakKiB[r]) / double(base.peakKiB[r]));
            }
            std::printf("startup_%s_ratio: %.3f\n", p.name.c_str(), median(timeRatios));
            std::printf("peak_rss_%s_ratio: %.3f\n", p.name.c_str(), median(peakRatios));
        }
        std::printf("startup_%s_ms: %.1f\n", p.name.c_str(), time);
        std::printf("peak_rss_%s_kib: %ld\n", p.name.c_str(), peak);
    }
    std::printf("startup_runs: %d\n", runs);
    return 0;
}
