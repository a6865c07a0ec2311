// What is the SDL backend's own: its table from SDL keycodes to virtual-key
// codes, and its state with the reset.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include "platform/core/backend.h"
#include "platform/core/testing.h"
#include "platform/gl/testing.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/testing.h"
#include "platform/win.h"
#include "tests/platform/core_support.h"
#include "tests/platform/gl_window_support.h"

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

// A shown GL window with its context current.
struct GlWindow {
    HWND window;
    HDC dc;
    HGLRC context;
};

GlWindow MakeGlWindow() {
    GlWindow made;
    made.window = ziru::test::MakeTop(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 120, 90);
    made.dc = GetDC(made.window);
    made.context = ziru::test::MakeGlCurrent(made.dc);
    return made;
}

TEST(SdlState, TheResetLetsGoOfEveryNativeObjectAndVideoStartsAgain) {
    // A window destroyed under its current context leaves the context on
    // the hidden parking window; a cursor and a second GL window stay.
    const GlWindow first = MakeGlWindow();
    ASSERT_TRUE(first.context);
    DestroyWindow(first.window);
    const GlWindow second = MakeGlWindow();
    ASSERT_TRUE(second.context);
    LoadCursorA(HINSTANCE(), IDC_HAND);
    // Two contexts, the second window and the parking window (and the
    // cursor, where the driver has cursors).
    ASSERT_GE(backend::Get().liveNativeObjects(), 4u);

    detail::ResetGlForTest();
    detail::ResetCoreForTest();
    sdl::ResetForTest();
    EXPECT_EQ(backend::Get().liveNativeObjects(), 0u);
    EXPECT_FALSE(backend::Get().videoStarted()) << "the driver stopped";
    EXPECT_EQ(sdl::State().parking, nullptr);
    EXPECT_TRUE(sdl::State().windows.empty());

    // The next window starts the driver again and draws.
    const GlWindow again = MakeGlWindow();
    ASSERT_TRUE(again.context);
    EXPECT_TRUE(backend::Get().videoStarted());
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    detail::ResetGlForTest();
    detail::ResetCoreForTest();
}

}  // namespace
