/*
 * Turns Windows-1252 text into UTF-8: bytes outside 0x80..0x9F are their own code point, bytes
 * inside are looked up in a 32-entry table, and each code point is then encoded.
 */
#include "platform/base/text.h"

namespace ziru::platform {

namespace {

// Code points of 0x80..0x9F in Windows-1252; 0 marks the undefined bytes.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One to three bytes are enough, since every code point Cp1252ToCodePoint returns is below
// 0x10000; for example, 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte < 0x80 || byte > 0x9F) return byte;
    // A zero table entry means the byte is undefined, so it becomes U+FFFD.
    return kHighTable[byte - 0x80] ? kHighTable[byte - 0x80] : 0xFFFD;
}

std::string Cp1252ToUtf8(const char* text) {
    std::string out;
    // A null pointer gives an empty string, and conversion stops at the first zero byte.
    if (text == nullptr) return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        AppendUtf8(out, Cp1252ToCodePoint(*p));
    }
    return out;
}

}  // namespace ziru::platform
