/// @file
/// Run-time errors, bounded arrays, checked integer arithmetic and the
/// process-wide random source: the checks every module of the library leans
/// on. Depends on nothing but the C++ standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// The ziru library: each module's names live in a namespace of their own
/// (ziru::window, ziru::render, ziru::texture, ziru::effects,
/// ziru::buttons, ziru::runtime) and the platform layer's in
/// ziru::platform.
namespace ziru {}

/// Run-time checks: the run-time error that ends the program with exit
/// code 217, bounded arrays, checked arithmetic, and the random source.
namespace ziru::runtime {

// ===== Run-time errors =====================================================

/// The exit code of every run-time error.
inline constexpr int RUNTIME_ERROR_EXIT_CODE = 217;

/// Ends the program with a run-time error.
///
/// Writes "Runtime error: " and @p what as one line on standard output and
/// ends the process at once with exit code 217 (RUNTIME_ERROR_EXIT_CODE).
/// Nothing else runs: no destructors, no atexit handlers; standard output
/// is flushed before the line, other buffered output is lost.
/// @param what  the error, for example "range check error (index 501
///              outside 0..500)".
/// @errors Does not return.
[[noreturn]] void RunError(std::string_view what);

/// The run-time error of a bad index: "range check error (index INDEX
/// outside LO..HI)", then the end of the program (RunError()).
/// @param index  the index that was refused.
/// @param lo     the lowest valid index.
/// @param hi     the highest valid index.
/// @errors Does not return.
[[noreturn]] void RangeError(std::int64_t index, std::int64_t lo, std::int64_t hi);

/// The index check of every bounded array.
/// @param index  the index to check.
/// @param lo     the lowest valid index.
/// @param hi     the highest valid index.
/// @errors Ends the program with RangeError() unless @p lo <= @p index <=
///         @p hi.
inline void CheckRange(std::int64_t index, std::int64_t lo, std::int64_t hi) {
    if (index < lo || index > hi) RangeError(index, lo, hi);
}

// ===== Bounded arrays ======================================================

/// A fixed-size array indexed LO..HI, both inclusive, as the library
/// declares its tables (SETKEY 0..500, FNORMAL 1..3, TEXTUREID2 0..500).
///
/// Every index through operator[] is checked; a bad one is a run-time error
/// (CheckRange()). The elements are value-initialised.
/// @tparam T   the element type.
/// @tparam LO  the lowest index.
/// @tparam HI  the highest index, not below @p LO.
template <typename T, std::int64_t LO, std::int64_t HI>
struct BoundedArray {
    static_assert(HI >= LO);
    /// The lowest index.
    static constexpr std::int64_t LOW = LO;
    /// The highest index.
    static constexpr std::int64_t HIGH = HI;
    /// The number of elements, HI - LO + 1.
    static constexpr std::size_t COUNT = static_cast<std::size_t>(HI - LO + 1);

    /// The elements; items[0] is element LO.
    T items[COUNT]{};

    /// The element at @p index.
    /// @param index  LO to HI.
    /// @return a reference to the element.
    /// @errors Ends the program with a range check error for any other index.
    T& operator[](std::int64_t index) {
        CheckRange(index, LO, HI);
        return items[index - LO];
    }
    /// The element at @p index.
    /// @param index  LO to HI.
    /// @return a reference to the element.
    /// @errors Ends the program with a range check error for any other index.
    const T& operator[](std::int64_t index) const {
        CheckRange(index, LO, HI);
        return items[index - LO];
    }
    /// @return the first element's address, for handing the table to C or GL.
    T* data() { return items; }
    /// @return the first element's address, for handing the table to C or GL.
    const T* data() const { return items; }
    /// @return the number of elements, COUNT.
    static constexpr std::size_t size() { return COUNT; }
    /// @return the first element's address (for range-for).
    T* begin() { return items; }
    /// @return the address just past the last element.
    T* end() { return items + COUNT; }
    /// @return the first element's address (for range-for).
    const T* begin() const { return items; }
    /// @return the address just past the last element.
    const T* end() const { return items + COUNT; }
};

// ===== Checked arithmetic ==================================================
// 32-bit integer operations that end the program with "arithmetic overflow
// (A OP B)" instead of wrapping.

/// @p a + @p b.
/// @param a  a signed 32-bit value.
/// @param b  a signed 32-bit value.
/// @return the sum.
/// @errors Ends the program with "arithmetic overflow" when the sum does not
///         fit 32 signed bits.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
/// @p a - @p b.
/// @param a  a signed 32-bit value.
/// @param b  a signed 32-bit value.
/// @return the difference.
/// @errors Ends the program with "arithmetic overflow" when the difference
///         does not fit 32 signed bits.
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);
/// @p a * @p b.
/// @param a  a signed 32-bit value.
/// @param b  a signed 32-bit value.
/// @return the product.
/// @errors Ends the program with "arithmetic overflow" when the product does
///         not fit 32 signed bits.
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);
/// @p a + @p b, unsigned.
/// @param a  an unsigned 32-bit value.
/// @param b  an unsigned 32-bit value.
/// @return the sum.
/// @errors Ends the program with "arithmetic overflow" above 2^32 - 1.
std::uint32_t CheckedAddU(std::uint32_t a, std::uint32_t b);
/// @p a * @p b, unsigned.
/// @param a  an unsigned 32-bit value.
/// @param b  an unsigned 32-bit value.
/// @return the product.
/// @errors Ends the program with "arithmetic overflow" above 2^32 - 1.
std::uint32_t CheckedMulU(std::uint32_t a, std::uint32_t b);

/// A narrowing conversion that refuses what does not fit (BITS into a byte
/// field, a flag word that must not be negative).
/// @tparam To    the narrower type.
/// @tparam From  the value's type.
/// @param value  the value to convert.
/// @param lo     the lowest value allowed.
/// @param hi     the highest value allowed.
/// @return @p value as @p To.
/// @errors Ends the program with a range check error unless @p lo <=
///         @p value <= @p hi.
template <typename To, typename From>
To CheckedNarrow(From value, std::int64_t lo, std::int64_t hi) {
    CheckRange(static_cast<std::int64_t>(value), lo, hi);
    return static_cast<To>(value);
}

// ===== Random source =======================================================
// One process-wide uniform source. The library never seeds it, so a run is
// reproducible; tests may seed it.

/// A random integer.
/// @param n  the bound, exclusive.
/// @return a uniform value in [0, @p n); 0 when @p n <= 0.
std::int32_t Random(std::int32_t n);
/// A random real.
/// @return a uniform value in [0, 1), with 53 random bits.
double RandomReal();
/// Restarts the sequence. The process starts as if seeded with 0.
/// @param seed  the sequence's seed; the same seed gives the same sequence.
void RandSeed(std::uint32_t seed);

}  // namespace ziru::runtime

#pragma GCC visibility pop
