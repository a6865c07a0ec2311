/// @file
/// Byte-stream files for the texture loaders: an existence test, a read-only
/// open, buffered reads that report short counts, and a close that happens
/// exactly once. Names are Windows-1252 and found as the original platform
/// finds them (platform/base/files.h). Depends on POSIX file calls, the
/// platform's file names and the run-time errors.
///
/// Files are always opened read-only: a texture is never written, and a
/// read-only file (or medium) must load whatever was opened before it.
///
/// Only regular files are texture files. A FIFO, a device or a directory
/// named like a texture does not exist as far as the loaders can tell, so
/// that no name can keep them waiting (the open never blocks) or feed them
/// without end.
#pragma once

#include <cstddef>
#include <cstdint>

// Public interface: these names are exported from the shared library.
#pragma GCC visibility push(default)

namespace ziru::texture {

/// Whether a texture file exists.
/// @param name  the file's name (Windows-1252; letter case resolved as the
///              original platform does).
/// @return true when @p name names an existing regular file (not a FIFO, a
///         device or a directory).
bool FileExists(const char* name);

/// An open file with a read-ahead buffer, as the texture readers use it.
struct ByteFile {
    /// The system's file descriptor; -1 while closed.
    int HANDLE = -1;
    /// The size in bytes at the open: it lets a decoder refuse an image the
    /// file cannot fill before it allocates it.
    std::int64_t SIZE = 0;
    /// Bytes consumed so far (the file position as the reader sees it).
    std::int64_t POSITION = 0;
    /// The read-ahead buffer (std::malloc), null while closed.
    std::uint8_t* BUFFER = nullptr;
    /// The buffer's size in bytes: 256 KiB, less for a smaller file, never
    /// below 4096.
    std::size_t BUFFERCAPACITY = 0;
    /// The offset of the first unconsumed byte in BUFFER.
    std::size_t BUFFERSTART = 0;
    /// The offset just past the last byte read into BUFFER.
    std::size_t BUFFEREND = 0;
    /// True once a read found the end of the file.
    bool ATEOF = false;
};

/// Opens a file read-only, without waiting.
/// @param file  the record to fill; whatever it held is overwritten (close
///              it first).
/// @param name  the file's name (Windows-1252; letter case resolved as the
///              original platform does).
/// @return true when the file is open; false when it cannot be opened, is
///         not a regular file, or no buffer can be had (then @p file is
///         unchanged).
bool OpenByteFile(ByteFile& file, const char* name);

/// Reads bytes.
/// @param file   an open file.
/// @param dest   where the bytes go, @p count bytes of room.
/// @param count  how many bytes to read.
/// @return how many arrived: @p count, fewer only at the end of the file.
/// @errors A read the system fails is a run-time error (exit code 217).
std::size_t ReadBytes(ByteFile& file, void* dest, std::size_t count);

/// Makes bytes readable in one piece at BufferedData() without consuming
/// them.
/// @param file   an open file.
/// @param count  how many bytes, at most 4096 (the smallest buffer).
/// @return how many are there: @p count, fewer only at the end of the file.
/// @errors A read the system fails is a run-time error (exit code 217).
std::size_t Peek(ByteFile& file, std::size_t count);
/// The unconsumed bytes in the buffer, as Peek() made them readable.
/// @param file  an open file.
/// @return the address of the first unconsumed byte.
inline const std::uint8_t* BufferedData(const ByteFile& file) {
    return file.BUFFER + file.BUFFERSTART;
}
/// Consumes bytes Peek() made readable.
/// @param file   an open file.
/// @param count  how many, no more than Peek() answered.
inline void Consume(ByteFile& file, std::size_t count) {
    file.BUFFERSTART += count;
    file.POSITION += static_cast<std::int64_t>(count);
}

/// The bytes left to read.
/// @param file  an open file.
/// @return the bytes between the read position and the end of the file as
///         it was at the open.
std::int64_t RemainingBytes(const ByteFile& file);

/// Closes the file and frees its buffer; the record is left closed.
/// @param file  an open or closed file (closing twice does nothing).
/// @errors A close the system fails is a run-time error (exit code 217).
void CloseByteFile(ByteFile& file);

}  // namespace ziru::texture

#pragma GCC visibility pop
