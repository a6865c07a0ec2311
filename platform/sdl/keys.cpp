// SDL keycodes to the virtual-key codes of the original platform: SDL has no
// such table, so this is ours. Letter keys report lower-case keycodes and
// become the upper-case letter codes 0x41..0x5A.
#include <SDL.h>

#include "platform/sdl/internal.h"

namespace ziru::platform::sdl {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    UINT vk;
};

constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},          {SDLK_RETURN, 0x0D},
    {SDLK_KP_ENTER, 0x0D},     {SDLK_LSHIFT, 0x10},       {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},        {SDLK_RCTRL, 0x11},        {SDLK_LALT, 0x12},
    {SDLK_RALT, 0x12},         {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, 0x1B},       {SDLK_SPACE, 0x20},        {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},     {SDLK_END, 0x23},          {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},         {SDLK_UP, 0x26},           {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},         {SDLK_PRINTSCREEN, 0x2C},  {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_LGUI, 0x5B},         {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},  {SDLK_KP_0, 0x60},         {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B},      {SDLK_KP_MINUS, 0x6D},     {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F},    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
    {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},       {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},        {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};

// Keys of non-US layouts report the Latin-1 letter they give as their
// keycode; the original platform gives them the OEM codes of its own
// layouts (Italian: \xE8 VK_OEM_1, \xF2 VK_OEM_3, \xE0 VK_OEM_7, \xF9
// VK_OEM_2, \xEC VK_OEM_6; German: \xFC VK_OEM_1, \xF6 VK_OEM_3, \xE4
// VK_OEM_7, \xDF VK_OEM_4; Spanish: \xF1 VK_OEM_3, \xE7 VK_OEM_2).
constexpr KeyPair kLatinKeys[] = {
    {0xE8, 0xBA}, {0xF2, 0xC0}, {0xE0, 0xDE}, {0xF9, 0xBF}, {0xEC, 0xDD}, {0xFC, 0xBA},
    {0xF6, 0xC0}, {0xE4, 0xDE}, {0xDF, 0xDB}, {0xF1, 0xC0}, {0xE7, 0xBF},
};

}  // namespace

UINT VirtualKeyFromSdl(std::int32_t keycode, int scancode) {
    // The top row gives its digit's code on every layout (AZERTY's \xE9,
    // \xE8, \xE7 and \xE0 keys included), as on the original platform.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<UINT>('1' + scancode - SDL_SCANCODE_1);
    }
    if (scancode == SDL_SCANCODE_0) return '0';
    if (keycode >= 0xA0 && keycode <= 0xFF) {
        for (const KeyPair& pair : kLatinKeys) {
            if (pair.sdl == keycode) return pair.vk;
        }
    }
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<UINT>(0x41 + keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<UINT>(0x30 + keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<UINT>(0x70 + keycode - SDLK_F1);
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) {
        return static_cast<UINT>(0x7C + keycode - SDLK_F13);
    }
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) {
        return static_cast<UINT>(0x61 + keycode - SDLK_KP_1);
    }
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.sdl == keycode) return pair.vk;
    }
    return 0;
}

}  // namespace ziru::platform::sdl
