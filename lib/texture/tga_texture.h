/// @file
/// TGA textures: the TGA slot table, its loader (the TGA reader, then an
/// OpenGL texture with the library's filters and optional mipmaps) and its
/// selector.
///
/// Depends on the TGA reader, the filter settings and mipmap builder of the
/// BMP textures, OpenGL and GLU.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/runtime.h"
#include "texture/tga_reader.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::texture {

/// The TGA slot table, slots 0 to 200, all zero at start: each slot's
/// TGATEXTURE keeps its texture name (TEXID) and the image's description;
/// its pixels are freed once uploaded.
extern runtime::BoundedArray<TGATEXTURE, 0, 200> TEXTURETGA2;

/// Loads a TGA file into a new texture in a slot, and leaves it bound.
/// @param TGAFILE  the file's name (Windows-1252), resolved against the
///                 working directory.
/// @param NUM      the slot, 0 to 200. A slot loaded before gets a new
///                 texture; the old one is not deleted.
/// @errors A missing file changes nothing and shows nothing (with
///         ZIRU_DIAGNOSTICS set, its reason is written to standard error).
///         A file the reader refuses shows the reader's message box (see
///         LOADTGA()) and creates no texture. A slot outside 0..200 is a
///         run-time error (exit code 217), once the file is found to exist.
/// @gl Enables GL_TEXTURE_2D; generates a texture name, binds it to
///     GL_TEXTURE_2D and keeps it in the slot (TEXID); the texture's filters
///     are GL_MIN_FILTER and GL_MAG_FILTER and it repeats in s and t;
///     uploads the image (with mipmaps for a mipmap filter). Rows whose
///     bytes are not a multiple of 4 are uploaded with an unpack alignment
///     of 1, and the caller's alignment is restored after.
void TEXTURELOADTGAID(const std::string& TGAFILE, std::int32_t NUM);

/// Binds a slot's texture.
/// @param NUM  the slot, 0 to 200; a slot never loaded binds texture 0.
/// @errors A slot outside 0..200 is a run-time error (exit code 217).
/// @gl Binds the slot's texture to GL_TEXTURE_2D; texturing is not enabled.
void TEXTURETGASELECTID(std::int32_t NUM);

}  // namespace ziru::texture

#pragma GCC visibility pop
