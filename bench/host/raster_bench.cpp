// Our rasterizer's cost a pixel for the quads the game draws most: a texture stretched to a size
// that changes every frame (the launch zoom, a window popping in), filtered, tinted and blended.
// Each figure is paired with a floor measured in the same run over the same pixels: a bare memcpy
// of them (what a 1:1 copy costs at best) and SDL_FillRect (a plain fill). The counters give
// nanoseconds a pixel and the ratio to the memcpy floor.
//   build/release/liftoff_bench --benchmark_filter=Raster
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "host/sdl/SpanRaster.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kW = 540, kH = 960;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A 256x256 sprite: a soft disc, clear around it, as the world's art is.
std::shared_ptr<const RasterImage> Sprite() {
    std::vector<uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float dx = (x - 127.5f) / 128.0f, dy = (y - 127.5f) / 128.0f;
            const float d = dx * dx + dy * dy;
            uint8_t* p = &px[(y * 256 + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 160;
            p[3] = d < 1.0f ? static_cast<uint8_t>(255 * std::min(1.0f, (1.0f - d) * 4.0f)) : 0;
        }
    return RasterImage::FromRgba(px.data(), 256, 256, 256 * 4);
}

// state.range(0): 1 for the texture stretched, tinted and blended; 0 for a plain blended fill.
// state.range(1): bands (threads).
void BM_RasterScaledBlendedQuadAgainstFloor(benchmark::State& state) {
    const bool textured = state.range(0) != 0;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(target, nullptr, 0xff203040u);
    SDL_FillRect(source, nullptr, 0xff405060u);
    SpanRaster raster;
    raster.SetBands(static_cast<int>(state.range(1)));
    const auto image = Sprite();
    const SDL_Color tint{255, 220, 200, 200};
    std::vector<double> quad, copy, fill;
    double pixels = 0;
    int frame = 0;
    for (auto _ : state) {
        // A new size every frame, as in the zoom: 380 to 520 pixels wide, most of the screen tall.
        const float w = 380.0f + static_cast<float>(frame % 140), h = w * 1.6f;
        ++frame;
        const float x = (kW - w) * 0.5f, y = (kH - h) * 0.5f;
        const SDL_Vertex v[4] = {{{x, y}, tint, {0, 0}},
                                 {{x + w, y}, tint, {1, 0}},
                                 {{x + w, y + h}, tint, {1, 1}},
                                 {{x, y + h}, tint, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        auto t0 = Clock::now();
        raster.Add(textured ? image : nullptr, SDL_BLENDMODE_BLEND, {0, 0, kW, kH}, v, 4, idx, 6, {0, 0});
        raster.Render(target);
        auto t1 = Clock::now();
        // The floors: the same rows of pixels copied, and filled.
        const int x0 = static_cast<int>(x), cols = static_cast<int>(w), y0 = static_cast<int>(y),
                  rows = std::min(kH - y0, static_cast<int>(h));
        for (int r = 0; r < rows; ++r)
            std::memcpy(static_cast<uint8_t*>(target->pixels) + (y0 + r) * target->pitch + x0 * 4,
                        static_cast<const uint8_t*>(source->pixels) + (y0 + r) * source->pitch + x0 * 4,
                        static_cast<size_t>(cols) * 4);
        auto t2 = Clock::now();
        const SDL_Rect r{x0, y0, cols, rows};
        SDL_FillRect(target, &r, 0xff203040u);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(target->pixels);
        pixels = static_cast<double>(cols) * rows;
        quad.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / pixels);
        copy.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / pixels);
        fill.push_back(std::chrono::duration<double, std::nano>(t3 - t2).count() / pixels);
    }
    const double q = Median(quad), c = Median(copy), f = Median(fill);
    state.counters["quad_ns_per_px"] = q;
    state.counters["memcpy_ns_per_px"] = c;
    state.counters["fillrect_ns_per_px"] = f;
    state.counters["ratio_to_memcpy"] = c > 0.0 ? q / c : 0.0;
    state.counters["ratio_to_fillrect"] = f > 0.0 ? q / f : 0.0;
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_RasterScaledBlendedQuadAgainstFloor)
    ->ArgNames({"textured", "bands"})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 4})
    ->Args({0, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Turning a sprite's straight RGBA into the raster's premultiplied texels, as the first frame that
// shows a new sprite does (a 512x512 sprite, a new image each time). Floor, same loop: the same
// bytes copied into a new buffer of the same size.
void BM_RasterTexelsFromSpriteAgainstFloor(benchmark::State& state) {
    constexpr int kSide = 512;
    std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
    std::vector<double> make, copy;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto image = RasterImage::FromRgba(px.data(), kSide, kSide, kSide * 4);
        benchmark::DoNotOptimize(image->px.data());
        image.reset();
        auto t1 = Clock::now();
        {
            auto bytes = std::make_unique_for_overwrite<uint8_t[]>(px.size());
            std::memcpy(bytes.get(), px.data(), px.size());
            benchmark::DoNotOptimize(bytes.get());
        }
        auto t2 = Clock::now();
        make.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / (kSide * kSide));
        copy.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / (kSide * kSide));
    }
    const double m = Median(make), c = Median(copy);
    state.counters["make_ns_per_texel"] = m;
    state.counters["memcpy_ns_per_texel"] = c;
    state.counters["ratio_to_memcpy"] = c > 0.0 ? m / c : 0.0;
}
BENCHMARK(BM_RasterTexelsFromSpriteAgainstFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
