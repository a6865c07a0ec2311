// Text as the library hands it to the platform: zero-terminated Windows-1252
// bytes, turned into UTF-8 wherever the system below wants it (window titles,
// message boxes, file names). Depends on the standard library only.
#pragma once

#include <string>
#include <string_view>

namespace ziru::platform {

// Windows-1252 bytes to UTF-8 (the five undefined bytes become U+FFFD). A
// null TEXT gives the empty string.
std::string Cp1252ToUtf8(const char* text);
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace ziru::platform
