// The clocks a program times itself by: milliseconds since the process
// started (the tick count and the multimedia timer), a nanosecond counter,
// and sleeping. All read one steady clock, which no change of the system's
// date moves.
#include <chrono>
#include <thread>

#include "platform/core/core.h"

namespace ziru::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Taken when the program starts, before main.
const Clock::time_point kProcessStart = Clock::now();

constexpr LONGLONG kCountsPerSecond = 1'000'000'000;

}  // namespace

DWORD GetTickCount() {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kProcessStart);
    // Wraps as the original's count does.
    return static_cast<DWORD>(elapsed.count());
}

DWORD timeGetTime() {
    return GetTickCount();
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (count == nullptr) return FALSE;
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    count->QuadPart = static_cast<LONGLONG>(now.count());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (frequency == nullptr) return FALSE;
    frequency->QuadPart = kCountsPerSecond;
    return TRUE;
}

void Sleep(DWORD ms) {
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    if (ms == INFINITE) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace ziru::platform
