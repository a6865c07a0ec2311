// Times the particle emitter: ADDEMISSION on a full emitter (100 live
// particles) drawing into an 800 x 600 offscreen context, as the flame scene
// draws it (textured, additive), and as untextured discs. Each batch of
// calls ends with glFinish so the time covers the GPU work. The two kinds
// run in interleaved rounds of one batch each (bench/rounds.h); printed are
// the median over the rounds with its range, and the number of heap
// allocations made inside the timed loops, which must be 0.
//
// Usage: emitter_bench [--rounds N]   (default 9)
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "effects/emitter.h"
#include "render/render.h"
#include "rounds.h"
#include "support/counting_new.h"
#include "support/glow_texture.h"
#include "window/window.h"

namespace {

using ziru::effects::TFX_EMISSION;

constexpr int WIDTH = 800, HEIGHT = 600;
constexpr int CALLS_PER_BATCH = 100;

void Call(TFX_EMISSION& emitter, bool texture) {
    // The flame generator's arguments, rising along y.
    emitter.ADDEMISSION(0, 0, 0, 0, 2.5f, 0.25f, 0.0005f, 0.05f, 1, 1, 1, 0, 0, 0, 10, 3, texture,
                        true);
}

// A full emitter: all 100 slots live, the driver settled.
void WarmUp(TFX_EMISSION& emitter, bool texture) {
    for (int i = 0; i < 300; ++i) Call(emitter, texture);
    glFinish();
    if (emitter.EMISSIONGEN != 100) {
        std::fprintf(stderr, "emitter not full: %d slots\n", emitter.EMISSIONGEN);
        std::exit(1);
    }
}

// Particles per second over one batch of calls.
double Batch(TFX_EMISSION& emitter, bool texture) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < CALLS_PER_BATCH; ++i) Call(emitter, texture);
    glFinish();
    const auto stop = std::chrono::steady_clock::now();
    return 100.0 * CALLS_PER_BATCH / std::chrono::duration<double>(stop - start).count();
}

void Report(const char* label, const std::vector<double>& rates) {
    const bench::Spread rate = bench::Summarize(rates);
    std::printf("%-18s %28s particles/s  %6.2f us/particle\n", label,
                bench::Format(rate, 0).c_str(), 1e6 / rate.median);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = bench::TakeRounds(argc, argv, 9);
    // Every global allocation is counted, so a heap allocation on the
    // emitter's path shows up in the report.
    ziru::test::CountAllocations(true);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("emitter_bench", 0, 0, WIDTH, HEIGHT,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("video driver %s, renderer %s\n", SDL_GetCurrentVideoDriver(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // The flame scene's view: 30 units in front of the eye, seen from 30
    // degrees above; each billboard covers some 48 x 48 pixels.
    ziru::window::WIDTH = WIDTH;
    ziru::window::HEIGHT = HEIGHT;
    ziru::render::OPENGL_INIT(100, 0, 0, 0, 0);
    glTranslatef(0, -1, -30);
    glRotatef(30, 1, 0, 0);
    // A soft round glow, the kind of texture a flame is drawn with.
    ziru::test::MakeGlowTexture(64, ziru::test::GlowFalloff::Parabolic);
    glEnable(GL_TEXTURE_2D);

    static TFX_EMISSION textured, discs;
    WarmUp(textured, true);
    WarmUp(discs, false);
    // One untimed round: switching between the two kinds makes the driver
    // build its variants once (its compiler allocates).
    Batch(textured, true);
    Batch(discs, false);
    std::vector<double> texturedRates, discRates;
    texturedRates.reserve(rounds);
    discRates.reserve(rounds);
    const long long allocationsBefore = ziru::test::Allocations();
    for (int round = 0; round < rounds; ++round) {
        texturedRates.push_back(Batch(textured, true));
        discRates.push_back(Batch(discs, false));
    }
    const long long allocated = ziru::test::Allocations() - allocationsBefore;
    std::printf("median (min-max) of %d interleaved rounds of %d calls each\n", rounds,
                CALLS_PER_BATCH);
    Report("textured, additive", texturedRates);
    Report("discs, additive", discRates);
    std::printf("heap allocations in the timed loops: %lld\n", allocated);

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
