// Text as the platform's callers hand it over: Windows-1252 bytes, turned
// into UTF-8 where it meets SDL, the file system or the X server.
#pragma once

#include <string>

namespace ziru::platform {

// Windows-1252 bytes to UTF-8 (the five undefined bytes become U+FFFD).
std::string Cp1252ToUtf8(const char* text);
// The code point of one Windows-1252 byte (U+FFFD for the undefined ones).
char32_t Cp1252ToCodePoint(unsigned char byte);

}  // namespace ziru::platform
