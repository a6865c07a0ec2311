// What is the SDL backend's own: its table from SDL keycodes to virtual-key
// codes, and its message boxes' labels.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/internal.h"
#include "platform/win.h"

namespace {

using namespace ziru::platform;

TEST(KeyTable, SdlKeycodesMapToVirtualKeys) {
    const std::pair<SDL_Keycode, UINT> cases[] = {
        {SDLK_a, 0x41},      {SDLK_z, 0x5A},      {SDLK_0, 0x30},     {SDLK_9, 0x39},
        {SDLK_F1, 0x70},     {SDLK_F12, 0x7B},    {SDLK_F13, 0x7C},   {SDLK_F24, 0x87},
        {SDLK_LEFT, 0x25},   {SDLK_UP, 0x26},     {SDLK_RIGHT, 0x27}, {SDLK_DOWN, 0x28},
        {SDLK_KP_0, 0x60},   {SDLK_KP_1, 0x61},   {SDLK_KP_9, 0x69},  {SDLK_ESCAPE, 0x1B},
        {SDLK_DELETE, 0x2E}, {SDLK_RETURN, 0x0D}, {SDLK_SPACE, 0x20}, {SDLK_TAB, 0x09},
        {SDLK_LSHIFT, 0x10}, {SDLK_RCTRL, 0x11},  {SDLK_LALT, 0x12},  {SDLK_UNKNOWN, 0},
    };
    for (const auto& [sdl, vk] : cases) {
        EXPECT_EQ(sdl::VirtualKeyFromSdl(sdl), vk) << SDL_GetKeyName(sdl);
    }
}

TEST(KeyTable, KeysOfOtherLayoutsGetTheOriginalPlatformsCodes) {
    struct Case {
        SDL_Keycode keycode;
        SDL_Scancode scancode;
        UINT vk;
    };
    const Case cases[] = {
        // Italian: è ò à ù ì.
        {0xE8, SDL_SCANCODE_LEFTBRACKET, 0xBA},
        {0xF2, SDL_SCANCODE_SEMICOLON, 0xC0},
        {0xE0, SDL_SCANCODE_APOSTROPHE, 0xDE},
        {0xF9, SDL_SCANCODE_BACKSLASH, 0xBF},
        {0xEC, SDL_SCANCODE_EQUALS, 0xDD},
        // German: ü ö ä ß.
        {0xFC, SDL_SCANCODE_LEFTBRACKET, 0xBA},
        {0xF6, SDL_SCANCODE_SEMICOLON, 0xC0},
        {0xE4, SDL_SCANCODE_APOSTROPHE, 0xDE},
        {0xDF, SDL_SCANCODE_MINUS, 0xDB},
        // French AZERTY: the top row gives digits (é on 2, è on 7, à on 0).
        {0xE9, SDL_SCANCODE_2, 0x32},
        {0xE8, SDL_SCANCODE_7, 0x37},
        {0xE0, SDL_SCANCODE_0, 0x30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::VirtualKeyFromSdl(c.keycode, c.scancode), c.vk) << std::hex << c.keycode;
    }
}

TEST(MessageBoxLabels, FollowTheLocaleAndFallBackToEnglish) {
    struct Case {
        const char* locale;
        const char* yes;
        const char* no;
    };
    const Case cases[] = {
        {"it_IT.UTF-8", "S\xC3\xAC", "No"},
        {"it_CH", "S\xC3\xAC", "No"},
        {"de_DE.UTF-8", "Ja", "Nein"},
        {"fr_FR.UTF-8", "Oui", "Non"},
        {"es_ES.UTF-8", "S\xC3\xAD", "No"},
        {"en_GB.UTF-8", "Yes", "No"},
        {"C", "Yes", "No"},
        {"pt_BR.UTF-8", "Yes", "No"},
        {nullptr, "Yes", "No"},
    };
    for (const Case& c : cases) {
        const sdl::ButtonLabels& labels = sdl::LabelsForLocale(c.locale);
        EXPECT_STREQ(labels.yes, c.yes) << (c.locale ? c.locale : "none");
        EXPECT_STREQ(labels.no, c.no) << (c.locale ? c.locale : "none");
    }
}

}  // namespace
