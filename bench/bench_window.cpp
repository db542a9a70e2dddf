// SPDX-License-Identifier: MIT
// The window in use and the estimate, timed with Google Benchmark on the platform Qt is given
// (offscreen unless QT_QPA_PLATFORM says otherwise): Calculate from a Return press until the
// result line is drawn (the median of 20; against 101 bare pauses, and split into its own pauses
// and the rest), a language switch with and without the drawing it causes, and one
// EstimateGrams call against an empty call of its shape.
// Prints one "name: value" line per figure, then Google Benchmark's table.
#include "Estimate.h"
#include "InterfaceTexts.h"
#include "Label.h"
#include "Sleep.h"
#include "Start.h"
#include "Unit1.h"

#include <QProgressBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

TMirtal2* window = nullptr;
constexpr double designedSweepMs = 101 * 3.0;
constexpr double frameMs = 1000.0 / 60.0;

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Calculate(benchmark::State& state) {
    std::vector<double> times;
    // The floor of a sweep: its 101 pauses alone, made as the sweep makes them.
    std::vector<double> floorTimes, floorRatios;
    // Where a sweep's time goes: its own pauses, timed as it makes them, and the rest (the
    // work between them, the key press and the result line).
    std::vector<double> pausesRatios, besidePauses;
    qint64 pausedNs = 0;
    window->Pause = [&pausedNs](int milliseconds) {
        QElapsedTimer paused;
        paused.start();
        SleepAtLeast(milliseconds);
        pausedNs += paused.nsecsElapsed();
    };
    for (auto _ : state) {
        pausedNs = 0;
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QCoreApplication::processEvents(); // draws the result line
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        times.push_back(ms);
        // By turns with each sweep, so that the machine's load weighs on both.
        state.PauseTiming();
        timer.restart();
        for (int step = 0; step <= 100; ++step)
            SleepAtLeast(3);
        floorTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        floorRatios.push_back(ms / floorTimes.back());
        pausesRatios.push_back(double(pausedNs) / 1e6 / floorTimes.back());
        besidePauses.push_back(ms - double(pausedNs) / 1e6);
        state.ResumeTiming();
    }
    window->Pause = &SleepAtLeast;
    const QString expected =
        QString::fromUtf8(ResultSentence(Grams(193), Strength(40), window->currentLanguage()));
    if (window->Label3->text() != expected || window->ProgressBar1->value() != 0)
        state.SkipWithError("Calculate did not end with the result line and an empty bar");
    // The median, as a sleep now and then overslept by a busy machine would move a mean.
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = median(times);
    state.counters["fastest_ms"] = times.front();
    state.counters["slowest_ms"] = times.back();
    state.counters["floor_ms"] = median(floorTimes);
    // Paired: each sweep against the pauses made right after it.
    state.counters["floor_ratio"] = median(floorRatios);
    state.counters["pauses_ratio"] = median(pausesRatios);
    state.counters["beside_pauses_ms"] = median(besidePauses);
}
BENCHMARK(Calculate)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void LanguageSwitch(benchmark::State& state) {
    bool english = false;
    for (auto _ : state) {
        english = !english;
        english ? window->English1Click() : window->Russian1Click();
    }
    window->Russian1Click();
    QCoreApplication::processEvents();
}
BENCHMARK(LanguageSwitch)->Unit(benchmark::kMicrosecond);

void LanguageSwitchDrawn(benchmark::State& state) {
    bool english = false;
    for (auto _ : state) {
        english = !english;
        english ? window->English1Click() : window->Russian1Click();
        QCoreApplication::processEvents(); // lays out and draws what changed
    }
    window->Russian1Click();
    QCoreApplication::processEvents();
}
BENCHMARK(LanguageSwitchDrawn)->Unit(benchmark::kMicrosecond);

std::vector<DrinkingProfile> someProfiles() {
    std::mt19937 random(20261222);
    const auto in = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<DrinkingProfile> out(4096);
    for (DrinkingProfile& p : out)
        p = {in(strengthRange.minimum, strengthRange.maximum),
             in(ageRange.minimum, ageRange.maximum),
             in(weightRange.minimum, weightRange.maximum),
             in(0, 2),
             in(0, 1),
             in(0, 3),
             in(0, 1),
             in(0, 3),
             in(0, 2),
             in(0, 2),
             in(0, 2),
             in(0, 2),
             in(0, 2)};
    return out;
}

// A call of the estimate's shape that only adds the fields up.
[[gnu::noinline]] double SumOfFields(const DrinkingProfile& p) {
    return double(p.strength + p.age + p.weight + p.effect + p.beer + p.snack + p.sex + p.level +
                  p.smoking + p.hangover + p.place + p.timeSpan + p.dancing);
}

template <double (*Function)(const DrinkingProfile&)> void PerCall(benchmark::State& state) {
    const std::vector<DrinkingProfile> profiles = someProfiles();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Function(profiles[i]));
        i = (i + 1) & (profiles.size() - 1);
    }
}
BENCHMARK(PerCall<&EstimateGrams>)->Name("EstimateGrams");
BENCHMARK(PerCall<&SumOfFields>)->Name("EmptyCallOfTheSameShape");

// Keeps every run for the figures and hands it on to the table.
class Recorder : public benchmark::ConsoleReporter {
public:
    Recorder() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, Run> runs;
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(reports);
    }
    double time(const std::string& name) const { return runs.at(name).GetAdjustedRealTime(); }
    double counter(const std::string& name, const std::string& counter) const {
        return runs.at(name).counters.at(counter).value;
    }
};

// Google Benchmark 1.8 replaced a run's error_occurred and error_message with skipped and
// skip_message; a benchmark here only skips when it fails.
template <typename BenchmarkRun> const std::string* FailureOf(const BenchmarkRun& run) {
    if constexpr (requires { run.skip_message; })
        return run.skipped ? &run.skip_message : nullptr;
    else
        return run.error_occurred ? &run.error_message : nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const std::unique_ptr<QApplication> application = StartApplication(argc, argv);
    TMirtal2 main;
    window = &main;
    Mirtal2 = &main;
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) {
        std::fprintf(stderr, "The window did not become active.\n");
        return 1;
    }

    Recorder recorder;
    std::ostringstream table;
    recorder.SetOutputStream(&table);
    recorder.SetErrorStream(&table);
    benchmark::RunSpecifiedBenchmarks(&recorder);
    Mirtal2 = nullptr;
    for (const auto& [name, run] : recorder.runs) {
        if (const std::string* why = FailureOf(run)) {
            std::printf("%s", table.str().c_str());
            std::fprintf(stderr, "%s: %s\n", name.c_str(), why->c_str());
            return 1;
        }
    }

    // A run left out by --benchmark_filter leaves out the figures made from it.
    const auto has = [&recorder](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (!recorder.runs.count(name))
                return false;
        return true;
    };
    const char* const calculate = "Calculate/iterations:20/manual_time";
    if (has({calculate})) {
        const double ms = recorder.counter(calculate, "median_ms");
        std::printf("calculate_ratio: %.3f\n", ms / designedSweepMs);
        std::printf("calculate_ms: %.1f\n", ms);
        std::printf("calculate_fastest_ms: %.1f\n", recorder.counter(calculate, "fastest_ms"));
        std::printf("calculate_slowest_ms: %.1f\n", recorder.counter(calculate, "slowest_ms"));
        std::printf("calculate_floor_ratio: %.3f\n", recorder.counter(calculate, "floor_ratio"));
        std::printf("calculate_floor_ms: %.1f\n", recorder.counter(calculate, "floor_ms"));
        std::printf("calculate_pauses_ratio: %.3f\n", recorder.counter(calculate, "pauses_ratio"));
        std::printf("calculate_besidepauses_ms: %.2f\n",
                    recorder.counter(calculate, "beside_pauses_ms"));
    }
    if (has({"LanguageSwitch", "LanguageSwitchDrawn"})) {
        const double drawnUs = recorder.time("LanguageSwitchDrawn");
        std::printf("language_switch_frame_ratio: %.4f\n", drawnUs / 1e3 / frameMs);
        std::printf("language_switch_drawn_us: %.0f\n", drawnUs);
        std::printf("language_switch_us: %.0f\n", recorder.time("LanguageSwitch"));
    }
    if (has({"EstimateGrams", "EmptyCallOfTheSameShape"})) {
        const double estimate = recorder.time("EstimateGrams");
        const double empty = recorder.time("EmptyCallOfTheSameShape");
        std::printf("estimate_grams_ratio: %.2f\n", estimate / empty);
        std::printf("estimate_grams_ns: %.2f\n", estimate);
        std::printf("empty_call_ns: %.2f\n", empty);
    }
    std::printf("\n%s", table.str().c_str());
    return 0;
}
