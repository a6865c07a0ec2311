// Rounds for the benchmarks: every benchmark runs its cases in interleaved
// rounds (each round measures every case once, in turn), so that a change
// of load on a shared machine falls on all cases alike, and prints for each
// figure the median over the rounds with its range, "median (min-max)".
// Ratios are formed within each round, then summarised the same way.
//
// Each benchmark takes "--rounds N" (N >= 1) for the number of rounds.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Spread Summarize(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    return s;
}

// "154.2 (150.1-158.0)" with DIGITS decimals.
inline std::string Format(const Spread& s, int digits) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", digits, s.median, digits, s.min, digits,
                  s.max);
    return text;
}

// Takes "--rounds N" out of the arguments (argv is compacted, argc lowered)
// and returns N, or FALLBACK when it is not given. A bad N ends the program.
inline int TakeRounds(int& argc, char** argv, int fallback) {
    int rounds = fallback;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") != 0) continue;
        if (i + 1 >= argc || (rounds = std::atoi(argv[i + 1])) < 1) {
            std::fprintf(stderr, "%s: --rounds needs a count of at least 1\n", argv[0]);
            std::exit(2);
        }
        for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        break;
    }
    return rounds;
}

}  // namespace bench
