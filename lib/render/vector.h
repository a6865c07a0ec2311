/// @file
/// The library's vector vocabulary: the position-and-direction record, its
/// constructor, and the face-normal calculator whose result callers read from
/// FNORMAL right after the call. Pure arithmetic, no OpenGL.
#pragma once

#include "runtime/runtime.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::render {

/// A position or direction: three 32-bit floats, exactly these fields in
/// this order, so that arrays of it can be handed to OpenGL as packed xyz
/// triples.
struct TGLVECTOR {
    float X;  ///< x, in scene units.
    float Y;  ///< y, in scene units.
    float Z;  ///< z, in scene units.
};
static_assert(sizeof(TGLVECTOR) == 3 * sizeof(float));

/// Index of FNORMAL's x component.
inline constexpr std::int64_t X = 1;
/// Index of FNORMAL's y component.
inline constexpr std::int64_t Y = 2;
/// Index of FNORMAL's z component.
inline constexpr std::int64_t Z = 3;

/// The unit normal left by the last FINDNORMAL(), indexed 1 to 3 (X, Y, Z);
/// (0, 0, 0) before the first.
extern runtime::BoundedArray<double, 1, 3> FNORMAL;

/// A vector from three values, each rounded to the nearest 32-bit float.
/// @param X  x, in scene units.
/// @param Y  y, in scene units.
/// @param Z  z, in scene units.
/// @return the vector.
TGLVECTOR GLVECTOR(double X, double Y, double Z);

/// The unit normal of a triangle's plane, into FNORMAL.
///
/// The normal points to the side from which V1 -> V2 -> V3 runs
/// counter-clockwise, as OpenGL's default front face. No OpenGL call.
/// @param V1X  the first corner's x.
/// @param V1Y  the first corner's y.
/// @param V1Z  the first corner's z.
/// @param V2X  the second corner's x.
/// @param V2Y  the second corner's y.
/// @param V2Z  the second corner's z.
/// @param V3X  the third corner's x.
/// @param V3Y  the third corner's y.
/// @param V3Z  the third corner's z.
/// @errors A degenerate triangle (its corners on one line) gives (0, 0, 0)
///         rather than NaN.
void FINDNORMAL(double V1X, double V1Y, double V1Z, double V2X, double V2Y, double V2Z, double V3X,
                double V3Y, double V3Z);

}  // namespace ziru::render

#pragma GCC visibility pop
