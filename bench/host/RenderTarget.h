#pragma once
// Where the window host's benchmarks draw: SDL's software renderer in a hidden 540x960 window when a
// display is there (run them under Xvfb), else into an off-screen surface, which costs the same
// minus the present.
#include <SDL.h>

namespace bench_host {

struct RenderTarget {
    static constexpr int kWidth = 540, kHeight = 960;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool windowed = false;

    RenderTarget() {
        // As the game's window: the surface is shown directly, not through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            window = SDL_CreateWindow("render bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            windowed = renderer != nullptr;
        }
        if (!renderer) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
    }
    ~RenderTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
};

}  // namespace bench_host
