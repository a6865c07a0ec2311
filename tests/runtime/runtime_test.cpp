// Run-time errors, bounded arrays, checked arithmetic and the random source.
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <set>

#include "support/run_error.h"

namespace rt = ziru::runtime;

namespace {

// The exit-code predicate shared by every EXPECT_EXIT here.
const testing::ExitedWithCode kRuntimeExit(rt::RUNTIME_ERROR_EXIT_CODE);

using KeyTable = rt::BoundedArray<int, 0, 500>;

TEST(RunError, ReportsOneLineOnStdoutAndExits217) {
    // The child's standard error must stay clean: the report belongs on
    // standard output, as one line.
    EXPECT_EXIT(rt::RunError("something broke"), kRuntimeExit, "^$");
    // The second form checks the report text on standard output through the run-error helper.
    EXPECT_RUN_ERROR(rt::RunError("something broke"), "Runtime error: something broke");
    // Output still buffered when the error strikes comes first, on its own.
    ziru::test::ChildStdout out;
    EXPECT_EXIT(
        {
            out.Redirect();
            std::printf("before");
            rt::RunError("after");
        },
        kRuntimeExit, "");
    EXPECT_EQ(out.Take(), "beforeRuntime error: after\n");
}

TEST(BoundedArray, IndexesWithinBoundsAndStopsOutside) {
    rt::BoundedArray<int, 1, 3> normal;
    normal[1] = 10;
    normal[3] = 30;
    // Storage is offset by the lower bound, so index 1 lands in items[0].
    EXPECT_EQ(normal.items[0], 10);
    EXPECT_EQ(normal.items[2], 30);
    EXPECT_EQ(normal.size(), 3u);

    rt::BoundedArray<int, 0, 500> keys;
    // A freshly constructed array reads 0 at its upper bound.
    EXPECT_EQ(keys[500], 0);
    EXPECT_RUN_ERROR(keys[501] = 1, "Runtime error: range check error (index 501 outside 0..500)");
    EXPECT_RUN_ERROR(keys[-1] = 1, "Runtime error: range check error (index -1 outside 0..500)");
    EXPECT_RUN_ERROR(normal[0] = 1, "Runtime error: range check error (index 0 outside 1..3)");
    // The const operator[] is range-checked as well.
    const auto& fixed = normal;
    EXPECT_RUN_ERROR(std::printf("%d", fixed[4]),
                     "Runtime error: range check error (index 4 outside 1..3)");
}

TEST(CheckedArithmetic, ResultsAndOverflows) {
    EXPECT_EQ(rt::CheckedMul(2, 600), 1200);
    EXPECT_EQ(rt::CheckedMul(-2, 600), -1200);
    EXPECT_EQ(rt::CheckedAdd(INT_MAX - 1, 1), INT_MAX);
    // 65535 * 65535 = 4294836225 fits below 2^32. 65536 * 65536 = 2^32 does not.
    EXPECT_EQ(rt::CheckedMulU(65535u, 65535u), 4294836225u);
    const struct {
        const char* name;
        std::function<void()> operation;
        const char* report;
    } overflows[] = {
        {"mul", [] { rt::CheckedMul(2, 1 << 30); },
         "Runtime error: arithmetic overflow (2 * 1073741824)"},
        {"add", [] { rt::CheckedAdd(INT_MAX, 1); },
         "Runtime error: arithmetic overflow (2147483647 + 1)"},
        {"sub", [] { rt::CheckedSub(INT_MIN, 1); },
         "Runtime error: arithmetic overflow (-2147483648 - 1)"},
        {"unsigned mul", [] { rt::CheckedMulU(65536u, 65536u); },
         "Runtime error: arithmetic overflow (65536 * 65536)"},
        {"narrow", [] { rt::CheckedNarrow<unsigned char>(256, 0, 255); },
         "Runtime error: range check error (index 256 outside 0..255)"},
    };
    for (const auto& c : overflows) {
        SCOPED_TRACE(c.name);
        EXPECT_RUN_ERROR(c.operation(), c.report);
    }
    EXPECT_EQ(rt::CheckedNarrow<unsigned char>(255, 0, 255), 255);
}

TEST(Random, RangesAndReproducibleSequence) {
    rt::RandSeed(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int r = rt::Random(4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        seen.insert(r);
        const double d = rt::RandomReal();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // With 1000 draws, all four values must appear.
    EXPECT_EQ(seen.size(), 4u);
    // Random(0) returns 0 rather than failing.
    EXPECT_EQ(rt::Random(0), 0);

    // The same seed must give the same next integer and real.
    rt::RandSeed(7);
    const int a = rt::Random(1000000);
    const double b = rt::RandomReal();
    rt::RandSeed(7);
    EXPECT_EQ(rt::Random(1000000), a);
    EXPECT_EQ(rt::RandomReal(), b);
}

}  // namespace
