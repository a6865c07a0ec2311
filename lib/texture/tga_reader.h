/// @file
/// The TGA file reader: uncompressed (type 2) and run-length (type 10)
/// true-colour images of 24 or 32 bits into a tightly packed pixel buffer in
/// red, green, blue (alpha) order. Makes no OpenGL call. Failures are shown in
/// a message box and reported as a false result.
///
/// Depends on the platform's message box and the run-time checks.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/runtime.h"
#include "texture/byte_file.h"

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::texture {

/// A decoded image, also the element of the TGA slot table.
struct TGATEXTURE {
    /// WIDTH x HEIGHT pixels of BPP / 8 bytes each (red, green, blue and
    /// alpha for 32 bits), rows without gaps, in the file's order. Allocated
    /// with std::malloc by the reader; after a successful load the caller
    /// owns it and releases it with std::free.
    std::uint8_t* IMAGEDATA = nullptr;
    /// Bits per pixel: 24 or 32.
    std::uint32_t BPP = 0;
    /// Width in pixels, 1 to 65535.
    std::uint32_t WIDTH = 0;
    /// Height in pixels, 1 to 65535.
    std::uint32_t HEIGHT = 0;
    /// The OpenGL texture name (TEXTURELOADTGAID() sets it); the reader
    /// never touches it.
    std::uint32_t TEXID = 0;
    /// GL_RGB for 24 bits, GL_RGBA for 32 bits.
    std::uint32_t TYP = 0;
};
/// A pointer to a decoded image.
using PTEXTURE = TGATEXTURE*;

/// The first 12 bytes of a TGA file.
struct TTGAHEADER {
    /// The bytes as read.
    runtime::BoundedArray<std::uint8_t, 0, 11> HEADER;
};

/// The reader's scratch record, describing the image being read.
struct TTGA {
    /// File bytes 12 to 17: width and height (little-endian), bits per
    /// pixel, image descriptor.
    runtime::BoundedArray<std::uint8_t, 0, 5> HEADER;
    /// BPP / 8.
    std::uint32_t BYTESPERPIXEL = 0;
    /// WIDTH x HEIGHT x BYTESPERPIXEL, in bytes.
    std::uint32_t IMAGESIZE = 0;
    /// Not used by the reader.
    std::uint32_t TYP = 0;
    /// Height in pixels.
    std::uint32_t HEIGH = 0;
    /// Width in pixels.
    std::uint32_t WIDTH = 0;
    /// Bits per pixel.
    std::uint32_t BPP = 0;
};

/// The file being read: open from the start of LOADTGA() until its single
/// close. One load at a time.
extern ByteFile FTGA;
/// The last file's first 12 bytes.
extern TTGAHEADER TGAHEADER;
/// The last image's description.
extern TTGA TGA;
/// The first 12 bytes of an uncompressed true-colour file (type 2).
extern const runtime::BoundedArray<std::uint8_t, 0, 11> UTGACOMPARE;
/// The first 12 bytes of a run-length true-colour file (type 10).
extern const runtime::BoundedArray<std::uint8_t, 0, 11> CTGACOMPARE;

/// Reads a TGA file: type 2 (uncompressed) or 10 (run-length), 24 or 32
/// bits per pixel, with no image id and no colour map. Makes no OpenGL call.
/// @param TEXTURE   filled with the image; IMAGEDATA is the caller's after
///                  a true result.
/// @param FILENAME  the file's name (Windows-1252; its first 255
///                  characters), resolved against the working directory.
/// @return true when the whole image was read; false after a failure
///         already shown to the user, and then IMAGEDATA must not be used.
/// @errors Each failure is shown in a message box captioned "ERROR": "Could
///         not open texture file", "Could not read file header", "Could not
///         read info header", "Invalid texture information" (a size of 0, a
///         depth other than 24 or 32), "Could not allocate memory for image",
///         "Could not read image data", "Could not read RLE header", "Could
///         not read from file", "Too many pixels read"; a file of another
///         type gets "TGA file be type 2 or type 10" captioned "Invalid
///         Image". Without a display the box goes to standard error. With
///         ZIRU_DIAGNOSTICS set the same text is written as the reason of a
///         diagnostics line. A failed system read or close, and an image of
///         more than 2^32 - 1 bytes (2^31 - 1 uncompressed), are run-time
///         errors (exit code 217).
bool LOADTGA(TGATEXTURE& TEXTURE, const std::string& FILENAME);

/// The reader of uncompressed files LOADTGA() chooses, called with FTGA open
/// at offset 12.
/// @param TEXTURE   filled with the image.
/// @param FILENAME  not used.
/// @return true when the image was read; FTGA is then closed.
/// @errors As LOADTGA(); on failure what was allocated is released and FTGA
///         is left open for LOADTGA() to close.
bool LOADUNCOMPRESSEDTGA(TGATEXTURE& TEXTURE, const std::string& FILENAME);
/// The reader of run-length files LOADTGA() chooses, called with FTGA open
/// at offset 12.
/// @param TEXTURE   filled with the image.
/// @param FILENAME  not used.
/// @return true when the image was read; FTGA is then closed.
/// @errors As LOADTGA(); on failure what was allocated is released and FTGA
///         is left open for LOADTGA() to close.
bool LOADCOMPRESSEDTGA(TGATEXTURE& TEXTURE, const std::string& FILENAME);

}  // namespace ziru::texture

#pragma GCC visibility pop
