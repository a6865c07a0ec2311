/// @file
/// BMP textures: the depth probe, the blue/red exchange, the mipmap builder,
/// the BMP slot table with its loader and selector, and the two filter
/// settings every texture of the library is made with (TGA textures too).
///
/// Depends on the platform's bitmap loader (the pixels are decoded there),
/// OpenGL and GLU.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

/// Textures: BMP textures (texture/bmp_texture.h), the TGA reader
/// (texture/tga_reader.h) and TGA textures (texture/tga_texture.h), each
/// kind in a slot table of its own.
namespace ziru::texture {

/// The BMP slot table: OpenGL texture names, slots 0 to 500, all 0 at
/// start. TEXTURELOADID() fills a slot, TEXTURESELECTID() binds it.
extern runtime::BoundedArray<std::uint32_t, 0, 500> TEXTUREID2;

/// The minification filter given to every new texture (BMP and TGA);
/// GL_LINEAR at start. A mipmap filter (IsMipmapFilter()) also builds the
/// texture's mipmaps.
extern std::int32_t GL_MIN_FILTER;
/// The magnification filter given to every new texture; GL_LINEAR at start.
extern std::int32_t GL_MAG_FILTER;

/// The depth of a BMP file, from its headers.
/// @param BMPFILE  the file's name (Windows-1252; found as the original
///                 platform finds it, letter case aside).
/// @return the bits per pixel (1, 4, 8, 16, 24 or 32); 0 when the file does
///         not exist, does not begin with "BM", has the 12-byte core header
///         or is too short for its headers.
/// @errors A read the system fails is a run-time error (exit code 217).
std::int32_t GETBMPDEPTH(const char* BMPFILE);

/// Exchanges the first and third byte of each 3-byte pixel: blue, green,
/// red becomes red, green, blue, and back.
/// @param DATA  the pixels, 3 * @p SIZE bytes.
/// @param SIZE  the number of pixels; nothing for 0 or less.
void SWAPRGB(void* DATA, std::int32_t SIZE);

/// Builds the mipmap chain of the texture bound to GL_TEXTURE_2D
/// (gluBuild2DMipmaps).
/// @param FORMAT  24 for red, green, blue bytes; 32 for blue, green, red,
///                alpha bytes; anything else builds nothing.
/// @param WIDTH   the picture's width, in pixels.
/// @param HEIGHT  the picture's height, in pixels.
/// @param BITS    the pixels, rows bottom-up, each padded to 4 bytes.
/// @gl Replaces the bound texture's levels with the scaled chain; the unpack
///     state is used as it stands.
void ADDMIPMAPSTEXTURE(std::int32_t FORMAT, std::int32_t WIDTH, std::int32_t HEIGHT,
                       const void* BITS);

/// Loads a BMP file into a new texture in a slot, and leaves it bound.
///
/// The pixels come from the platform's bitmap loader (LoadImageA), 24- and
/// 32-bit files only; 32-bit files with other colour masks than the usual
/// ones are converted to blue, green, red, alpha first.
/// @param BMPFILE  the file's name (Windows-1252), resolved against the
///                 working directory.
/// @param NUM      the slot, 0 to 500. A slot loaded before gets a new
///                 texture; the old one is not deleted.
/// @errors Silent: a missing, unsupported (not 24 or 32 bits) or malformed
///         file still gets a texture name, without an image (it draws
///         white). With ZIRU_DIAGNOSTICS set the reason is written to
///         standard error. A slot outside 0..500 is a run-time error
///         (exit code 217), after the file was read.
/// @gl Enables GL_TEXTURE_2D; generates a texture name, binds it to
///     GL_TEXTURE_2D and stores it in TEXTUREID2[NUM]; sets the unpack
///     alignment to 4 and the row length and skips to 0 (left so); the
///     texture's filters are GL_MIN_FILTER and GL_MAG_FILTER and it repeats
///     in s and t; uploads the image (with mipmaps for a mipmap filter).
void TEXTURELOADID(const char* BMPFILE, std::int32_t NUM);

/// Binds a slot's texture.
/// @param NUM  the slot, 0 to 500; a slot never loaded binds texture 0.
/// @errors A slot outside 0..500 is a run-time error (exit code 217).
/// @gl Binds TEXTUREID2[NUM] to GL_TEXTURE_2D; texturing is not enabled.
void TEXTURESELECTID(std::int32_t NUM);

/// Whether a minification filter needs mipmaps.
/// @param filter  a GL filter value.
/// @return true for GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
///         GL_NEAREST_MIPMAP_LINEAR and GL_LINEAR_MIPMAP_LINEAR.
bool IsMipmapFilter(std::int32_t filter);

}  // namespace ziru::texture

#pragma GCC visibility pop
