// SPDX-License-Identifier: MIT
// Walks every profile the window can produce (93 strengths x 76 ages x 151 weights x 46,656
// combinations of the ten choices) on all cores. Prints the smallest and the largest result with
// the first profile that gives each, and for every other build of the estimate linked in, how
// many results differ from the program's own build.
//
// Usage: exhaustive [--threads N] [--strengths FIRST-LAST]
#include "Estimate.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef MIRTAL2_VARIANT_NATIVE
// The linker must find a definition for each of these when its macro is set. They take the same
// profile as EstimateGrams, so walk can call them on the very same object and compare the results.
double EstimateGrams_native(const DrinkingProfile& profile);
double EstimateGrams_fused(const DrinkingProfile& profile);
#endif
#ifdef MIRTAL2_VARIANT_OTHER
double EstimateGrams_other(const DrinkingProfile& profile);
double EstimateGrams_other_native(const DrinkingProfile& profile);
#endif

namespace {

struct Variant {
    std::string name;
    double (*estimate)(const DrinkingProfile&);
};

// The order of the pushes fixes each build's place in the vector, and Tally::differing is counted
// and printed by that same place. With none of the macros defined the vector is empty, and walk
// compares nothing.
std::vector<Variant> otherBuilds() {
    std::vector<Variant> out;
#ifdef MIRTAL2_VARIANT_NATIVE
    out.push_back({"same compiler, -march=native", &EstimateGrams_native});
#endif
#ifdef MIRTAL2_VARIANT_OTHER
    out.push_back({std::string(MIRTAL2_OTHER_CXX_NAME) + " -O2", &EstimateGrams_other});
    out.push_back(
        {std::string(MIRTAL2_OTHER_CXX_NAME) + " -O2 -march=native", &EstimateGrams_other_native});
#endif
#ifdef MIRTAL2_VARIANT_FUSED
    // EstimateGrams_fused is declared above only under MIRTAL2_VARIANT_NATIVE, so this macro needs
    // that one defined too.
    out.push_back({"control: -ffp-contract=fast -march=native", &EstimateGrams_fused});
#endif
    return out;
}

constexpr int minStrength = strengthRange.minimum, maxStrength = strengthRange.maximum;
constexpr int minAge = ageRange.minimum, maxAge = ageRange.maximum;
constexpr int minWeight = weightRange.minimum, maxWeight = weightRange.maximum;
constexpr int ages = maxAge - minAge + 1;
constexpr int weights = maxWeight - minWeight + 1;
// effect, beer, snack, sex, level, smoking, hangover, place, timeSpan, dancing
constexpr std::array<int, 10> choiceCounts{3, 2, 4, 2, 4, 3, 3, 3, 3, 3};
// The product of choiceCounts, written out by hand: 3*2*4*2*4 = 192, times 3^5 = 243, gives
// 46,656. A change to one count has to be made here, in choiceCounts and in walk's loop bounds
// alike, or indexes and profiles no longer match.
constexpr std::int64_t combinations = 3 * 2 * 4 * 2 * 4 * 3 * 3 * 3 * 3 * 3;
constexpr int largestPossible = 1 << 16;

// A result and where it first occurs, as the profile's place in the walk's order.
struct Extreme {
    double grams;
    std::int64_t index;
};

// One thread's findings, or the sum of them. The infinities make the first finite result replace
// both extremes, and index -1 stands for "none yet". differing starts empty and must be sized to
// the number of other builds before walk or merge uses the tally.
struct Tally {
    Extreme smallest{std::numeric_limits<double>::infinity(), -1};
    Extreme largest{-std::numeric_limits<double>::infinity(), -1};
    std::int64_t profiles = 0;
    std::int64_t notWhole = 0;
    std::int64_t outsideSeen = 0;
    std::vector<std::int64_t> differing;
    std::bitset<largestPossible> seen;

    void merge(const Tally& other) {
        // Threads finish in no fixed order, so a tie between equal results goes to the lower
        // index. That makes the reported profile the first in the walk's order however the work
        // was shared out.
        const auto earlier = [](const Extreme& a, const Extreme& b) { return a.index < b.index; };
        if (other.smallest.grams < smallest.grams ||
            (other.smallest.grams == smallest.grams && earlier(other.smallest, smallest)))
            smallest = other.smallest;
        if (other.largest.grams > largest.grams ||
            (other.largest.grams == largest.grams && earlier(other.largest, largest)))
            largest = other.largest;
        profiles += other.profiles;
        notWhole += other.notWhole;
        outsideSeen += other.outsideSeen;
        // Runs over this tally's size, so both tallies must have been sized alike.
        for (std::size_t i = 0; i < differing.size(); ++i)
            differing[i] += other.differing[i];
        seen |= other.seen;
    }
};

// The inverse of walk's numbering, for an index from 0 up to the number of profiles. Weight, age
// and strength are peeled off as digits of a mixed-radix number, the choices being the lowest
// part. Index 46,656 is therefore the second weight with every choice 0, at the lowest age and
// strength.
DrinkingProfile profileAt(std::int64_t index) {
    DrinkingProfile p;
    std::int64_t choice = index % combinations;
    index /= combinations;
    p.weight = minWeight + int(index % weights);
    index /= weights;
    p.age = minAge + int(index % ages);
    index /= ages;
    p.strength = minStrength + int(index);
    // Must keep the order of choiceCounts, which is also the nesting order of walk's loops.
    std::array<std::int32_t*, 10> fields{&p.effect,   &p.beer,    &p.snack,    &p.sex,
                                         &p.level,    &p.smoking, &p.hangover, &p.place,
                                         &p.timeSpan, &p.dancing};
    // Goes from the last field to the first because dancing changes fastest in the walk. For
    // choice 5, dancing is 5 % 3 = 2, the remaining 1 gives timeSpan 1, and all the others are 0.
    for (int i = 9; i >= 0; --i) {
        *fields[std::size_t(i)] = int(choice % choiceCounts[std::size_t(i)]);
        choice /= choiceCounts[std::size_t(i)];
    }
    return p;
}

std::string describe(const DrinkingProfile& p) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "strength %d, age %d, weight %d, effect %d, beer %d, snack %d, sex %d, "
                  "level %d, smoking %d, hangover %d, place %d, time %d, dancing %d",
                  p.strength, p.age, p.weight, p.effect, p.beer, p.snack, p.sex, p.level, p.smoking,
                  p.hangover, p.place, p.timeSpan, p.dancing);
    return line;
}

// One strength and age: every weight and every combination of the choices, in the walk's order.
void walk(int strength, int age, const std::vector<Variant>& others, Tally& tally) {
    DrinkingProfile p;
    p.strength = strength;
    p.age = age;
    // Counts from minStrength even when only some strengths are walked, so profileAt needs no
    // knowledge of the chosen range. With 151 weights, one age spans 151 * 46,656 = 7,045,056
    // indexes. The cast keeps the arithmetic in 64 bits, as the full walk has about 49.8 billion
    // profiles.
    std::int64_t index =
        ((std::int64_t(strength - minStrength) * ages + (age - minAge)) * weights) * combinations;
    for (p.weight = minWeight; p.weight <= maxWeight; ++p.weight)
        for (p.effect = 0; p.effect < 3; ++p.effect)
            for (p.beer = 0; p.beer < 2; ++p.beer)
                for (p.snack = 0; p.snack < 4; ++p.snack)
                    for (p.sex = 0; p.sex < 2; ++p.sex)
                        for (p.level = 0; p.level < 4; ++p.level)
                            for (p.smoking = 0; p.smoking < 3; ++p.smoking)
                                for (p.hangover = 0; p.hangover < 3; ++p.hangover)
                                    for (p.place = 0; p.place < 3; ++p.place)
                                        for (p.timeSpan = 0; p.timeSpan < 3; ++p.timeSpan)
                                            for (p.dancing = 0; p.dancing < 3;
                                                 ++p.dancing, ++index) {
                                                const double grams = EstimateGrams(p);
                                                // The strict comparison keeps the earliest of equal
                                                // results, since a thread takes its items in rising
                                                // order and its indexes only grow.
                                                if (grams < tally.smallest.grams)
                                                    tally.smallest = {grams, index};
                                                if (grams > tally.largest.grams)
                                                    tally.largest = {grams, index};
                                                // A NaN counts here, being unequal to itself, and
                                                // again as outside below, where both range tests
                                                // fail for it.
                                                if (grams != std::floor(grams))
                                                    ++tally.notWhole;
                                                if (grams >= 0 && grams < largestPossible)
                                                    tally.seen.set(std::size_t(grams));
                                                else
                                                    ++tally.outsideSeen;
                                                // Compares exactly, without a tolerance, so a
                                                // difference in the last bit counts.
                                                for (std::size_t v = 0; v < others.size(); ++v)
                                                    if (others[v].estimate(p) != grams)
                                                        ++tally.differing[v];
                                            }
    tally.profiles += std::int64_t(weights) * combinations;
}

// Accepts a range such as 40-45 only if it lies within the window's strengths and does not run
// backwards. first and last may already be overwritten when it returns false; main then exits at
// once.
bool parseRange(const char* text, int& first, int& last) {
    return std::sscanf(text, "%d-%d", &first, &last) == 2 && first >= minStrength &&
           last <= maxStrength && first <= last;
}

} // namespace

int main(int argc, char* argv[]) {
    // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    int firstStrength = minStrength, lastStrength = maxStrength;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
            // atoi gives 0 for text that is no number, which becomes one thread.
            threads = unsigned(std::max(1, std::atoi(argv[++i])));
        } else if (!std::strcmp(argv[i], "--strengths") && i + 1 < argc &&
                   parseRange(argv[i + 1], firstStrength, lastStrength)) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--threads N] [--strengths FIRST-LAST]\n", argv[0]);
            return 2;
        }
    }

    const std::vector<Variant> others = otherBuilds();
    const int strengths = lastStrength - firstStrength + 1;
    // One item is one strength with one age, the unit of work that walk handles.
    const int items = strengths * ages;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex merging;
    auto total = std::make_unique<Tally>();
    total->differing.assign(others.size(), 0);

    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // Each thread counts into a tally of its own, so the inner loops need no lock; the
            // mutex is taken just once per thread, for the merge.
            auto mine = std::make_unique<Tally>();
            mine->differing.assign(others.size(), 0);
            // Claims the next item atomically, so no two threads walk the same one. Every thread
            // ends by drawing a number at or past items.
            for (int item; (item = next.fetch_add(1)) < items;) {
                // With 76 ages, item 77 is the second strength (77 / 76 = 1) at the second age (77
                // % 76 = 1).
                walk(firstStrength + item / ages, minAge + item % ages, others, *mine);
                const int finished = done.fetch_add(1) + 1;
                // Reports about every twentieth of the work: for 7,068 items, after each 353. The
                // fallback to 1 avoids a remainder by zero when there are fewer than 20 items.
                if (finished % (items / 20 > 0 ? items / 20 : 1) == 0)
                    std::fprintf(stderr, "%3d%%\n", finished * 100 / items);
            }
            const std::lock_guard lock(merging);
            total->merge(*mine);
        });
    }
    // The threads hold references to main's locals, so all must be joined before total is read or
    // those locals go away.
    for (std::thread& thread : pool)
        thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const Tally& t = *total;
    std::printf("profiles: %lld\n", static_cast<long long>(t.profiles));
    std::printf("strengths: %d..%d\n", firstStrength, lastStrength);
    std::printf("smallest: %.0f\n", t.smallest.grams);
    std::printf("smallest at: %s\n", describe(profileAt(t.smallest.index)).c_str());
    std::printf("largest: %.0f\n", t.largest.grams);
    std::printf("largest at: %s\n", describe(profileAt(t.largest.index)).c_str());
    // Results are marked by their whole part, so 12.0 and 12.5 would count as one; those outside
    // the range are not in this number.
    std::printf("distinct results: %zu\n", t.seen.count());
    std::printf("results not whole: %lld\n", static_cast<long long>(t.notWhole));
    std::printf("results outside 0..%d: %lld\n", largestPossible - 1,
                static_cast<long long>(t.outsideSeen));
    for (std::size_t v = 0; v < others.size(); ++v)
        std::printf("differing from the build with %s: %lld\n", others[v].name.c_str(),
                    static_cast<long long>(t.differing[v]));
    std::printf("threads: %u\n", threads);
    std::printf("seconds: %.1f\n", seconds);
    // Differences from the other builds are only printed and do not affect the exit status. Status
    // 2 is kept for wrong arguments.
    return t.notWhole == 0 && t.outsideSeen == 0 ? 0 : 1;
}
