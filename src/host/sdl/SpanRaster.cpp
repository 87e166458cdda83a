#include "host/sdl/SpanRaster.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr uint32_t kRb = 0x00ff00ffu;

// x * k / 256 on the red-blue and alpha-green channel pairs at once (k in 0..256).
inline uint32_t Scale(uint32_t p, uint32_t k) {
    const uint32_t rb = ((p & kRb) * k >> 8) & kRb;
    const uint32_t ag = (((p >> 8) & kRb) * k) & ~kRb;
    return rb | ag;
}
// a + (b - a) * f / 256, every channel (f in 0..256).
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & kRb) * g + (b & kRb) * f) >> 8) & kRb;
    const uint32_t ag = (((a >> 8) & kRb) * g + ((b >> 8) & kRb) * f) & ~kRb;
    return rb | ag;
}
// A 0..255 factor as 0..256, so that 255 leaves a channel as it is.
inline uint32_t Unit(uint32_t v) {
    return v + (v >> 7);
}

// The tint a quad's colour puts on premultiplied texels: rgb by colour*alpha, alpha by alpha.
struct Tint {
    bool white = true;
    uint32_t r = 256, g = 256, b = 256, a = 256;
    explicit Tint(SDL_Color c) {
        white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        a = Unit(c.a);
        r = Unit((c.r * c.a + 127) / 255);
        g = Unit((c.g * c.a + 127) / 255);
        b = Unit((c.b * c.a + 127) / 255);
    }
    uint32_t Apply(uint32_t p) const {
        if (white) return p;
        return (((p >> 24) * a >> 8) << 24) | ((((p >> 16) & 0xff) * r >> 8) << 16) |
               ((((p >> 8) & 0xff) * g >> 8) << 8) | ((p & 0xff) * b >> 8);
    }
};

inline uint32_t Premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
}

// One premultiplied source pixel onto the target pixel.
template <SDL_BlendMode kMode>
inline void Put(uint32_t* d, uint32_t s) {
    if constexpr (kMode == SDL_BLENDMODE_BLEND) {
        const uint32_t sa = s >> 24;
        if (sa == 255) {
            *d = s;
        } else if (s != 0) {
            *d = s + Scale(*d, Unit(255 - sa));
        }
    } else if constexpr (kMode == SDL_BLENDMODE_ADD) {
        if ((s & 0xffffff) == 0) return;
        const uint32_t o = *d;
        const uint32_t r = std::min(255u, ((o >> 16) & 0xff) + ((s >> 16) & 0xff));
        const uint32_t g = std::min(255u, ((o >> 8) & 0xff) + ((s >> 8) & 0xff));
        const uint32_t b = std::min(255u, (o & 0xff) + (s & 0xff));
        *d = (o & 0xff000000u) | (r << 16) | (g << 8) | b;
    } else {
        // No blending writes the colour itself, not its premultiplied form.
        const uint32_t sa = s >> 24;
        if (sa == 255 || sa == 0) {
            *d = sa == 0 ? 0 : s;
        } else {
            auto un = [sa](uint32_t v) { return std::min(255u, (v * 255 + sa / 2) / sa); };
            *d = (sa << 24) | (un((s >> 16) & 0xff) << 16) | (un((s >> 8) & 0xff) << 8) | un(s & 0xff);
        }
    }
}

template <SDL_BlendMode kMode>
void FillRow(uint32_t* d, int n, uint32_t s) {
    if constexpr (kMode == SDL_BLENDMODE_BLEND) {
        const uint32_t sa = s >> 24;
        if (sa == 255) {
            std::fill(d, d + n, s);
            return;
        }
        if (s == 0) return;
        const uint32_t k = Unit(255 - sa);
        // Two pixels at a time, each channel in 16 bits.
        const __m128i zero = _mm_setzero_si128();
        const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
        const __m128i inv = _mm_set1_epi16(static_cast<short>(k));
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i lo =
                _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), inv), 8));
            const __m128i hi =
                _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), inv), 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
        }
        for (; i < n; ++i) d[i] = s + Scale(d[i], k);
    } else {
        if (kMode == SDL_BLENDMODE_NONE && (s >> 24) == 255) {
            std::fill(d, d + n, s);
            return;
        }
        for (int i = 0; i < n; ++i) Put<kMode>(d + i, s);
    }
}

// A texel column (or row) a target pixel reads, the next one, and the weight of the next (0..256).
struct Tap {
    int i0, i1;
    uint32_t f;
};

// One filtered texel: rows t0 and t1 (weights 256 - fy, fy), texels i and i + 1 of each (weights
// 256 - fx, fx, as `wx` holds them: four lanes of each), every channel at once. Reads texel i + 1
// even when its weight is 0: images keep a spare texel past their last.
inline __m128i Filter(const uint32_t* t0, const uint32_t* t1, int i, __m128i wx, __m128i wy0, __m128i wy1) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t0 + i)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t1 + i)), zero);
    const __m128i v =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wy0), _mm_mullo_epi16(bottom, wy1)), 8);
    const __m128i h = _mm_mullo_epi16(v, wx);
    return _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
}

// A filtered texel (four 16-bit channels, premultiplied) under the tint and onto the target pixel.
template <SDL_BlendMode kMode>
inline void PutFiltered(uint32_t* d, __m128i s, __m128i tint, bool white) {
    const __m128i zero = _mm_setzero_si128();
    if (!white) s = _mm_srli_epi16(_mm_mullo_epi16(s, tint), 8);
    if constexpr (kMode == SDL_BLENDMODE_BLEND) {
        const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*d)), zero);
        const __m128i x = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(s, 0xff));
        const __m128i inv = _mm_add_epi16(x, _mm_srli_epi16(x, 7));
        const __m128i out = _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(dst, inv), 8));
        *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
    } else if constexpr (kMode == SDL_BLENDMODE_ADD) {
        const uint32_t o = *d;
        const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(o)), zero);
        const uint32_t sum =
            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(s, dst), zero)));
        *d = (o & 0xff000000u) | (sum & 0x00ffffffu);
    } else {
        Put<kMode>(d, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, zero))));
    }
}

inline __m128i Weights(uint32_t f) {
    return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - f)),
                              _mm_set1_epi16(static_cast<short>(f)));
}

// The taps of `n` pixels from `first`, whose centres map to texel coordinate t0 + (k + 0.5) * step
// (k = 0 at the quad's edge `edge`), clamped to texels lo..hi.
void Taps(std::vector<Tap>& out, int first, int n, float edge, float t0, float step, int lo, int hi) {
    out.resize(static_cast<size_t>(n));
    // Texel centres sit at i + 0.5: filtering weighs the two whose centres surround the point.
    // Stepped in 16.16 fixed point from the quad's own first pixel, so that a pixel reads the same
    // texels however the rows are split into bands.
    const int origin = static_cast<int>(std::ceil(edge - 0.5f));
    const double start = t0 + (static_cast<double>(origin) + 0.5 - edge) * step - 0.5;
    const int64_t dt = std::llround(static_cast<double>(step) * 65536.0);
    int64_t t = std::llround(start * 65536.0) + static_cast<int64_t>(first - origin) * dt;
    for (int k = 0; k < n; ++k, t += dt) {
        int i = static_cast<int>(t >> 16);
        uint32_t f = static_cast<uint32_t>(((t & 0xffff) + 128) >> 8);
        if (f >= 256) {
            ++i;
            f = 0;
        }
        Tap& tap = out[static_cast<size_t>(k)];
        tap.i0 = std::clamp(i, lo, hi);
        tap.i1 = std::clamp(i + 1, lo, hi);
        tap.f = tap.i0 == tap.i1 ? 0 : f;
    }
}

template <SDL_BlendMode kMode>
void ImageRows(const RasterImage& im, const Tint& tint, const std::vector<Tap>& cols,
               const std::vector<Tap>& rows, uint32_t* pixels, int pitch, int cx0, int cy0) {
    const int n = static_cast<int>(cols.size());
    bool exactCols = true;
    for (const Tap& c : cols) exactCols = exactCols && c.f == 0;
    // Taps run left to right through the texture, or right to left when the quad is mirrored.
    const bool forward = cols.front().i0 <= cols.back().i0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Tap& row = rows[r];
        // Only the pixels whose taps reach a texel that is not clear on either texel row: sprites
        // are mostly clear around their shape.
        int first = im.rowStart[static_cast<size_t>(row.i0)], last = im.rowEnd[static_cast<size_t>(row.i0)];
        if (row.f != 0) {
            const int f1 = im.rowStart[static_cast<size_t>(row.i1)],
                      l1 = im.rowEnd[static_cast<size_t>(row.i1)];
            if (f1 < l1) {
                first = first < last ? std::min(first, f1) : f1;
                last = std::max(last, l1);
            }
        }
        if (first >= last) continue;
        int k0, k1;
        if (forward) {
            k0 = static_cast<int>(
                std::partition_point(cols.begin(), cols.end(), [&](const Tap& c) { return c.i1 < first; }) -
                cols.begin());
            k1 = static_cast<int>(
                std::partition_point(cols.begin(), cols.end(), [&](const Tap& c) { return c.i0 < last; }) -
                cols.begin());
        } else {
            k0 = static_cast<int>(
                std::partition_point(cols.begin(), cols.end(), [&](const Tap& c) { return c.i1 >= last; }) -
                cols.begin());
            k1 = static_cast<int>(
                std::partition_point(cols.begin(), cols.end(), [&](const Tap& c) { return c.i0 >= first; }) -
                cols.begin());
        }
        k1 = std::min(k1, n);
        uint32_t* d = pixels + static_cast<ptrdiff_t>(cy0 + static_cast<int>(r)) * pitch + cx0;
        const uint32_t* t0 = im.px.data() + static_cast<ptrdiff_t>(row.i0) * im.w;
        const uint32_t* t1 = im.px.data() + static_cast<ptrdiff_t>(row.i1) * im.w;
        if (row.f == 0 && exactCols) {
            for (int k = k0; k < k1; ++k) {
                const uint32_t s = t0[cols[static_cast<size_t>(k)].i0];
                if (s != 0) Put<kMode>(d + k, tint.Apply(s));
            }
        } else {
            const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - row.f));
            const __m128i wy1 = _mm_set1_epi16(static_cast<short>(row.f));
            const __m128i tint16 =
                _mm_setr_epi16(static_cast<short>(tint.b), static_cast<short>(tint.g),
                               static_cast<short>(tint.r), static_cast<short>(tint.a), 0, 0, 0, 0);
            for (int k = k0; k < k1; ++k) {
                const Tap& c = cols[static_cast<size_t>(k)];
                // i1 is i0 or the texel after it; the spare texel keeps i0 + 1 readable, and a
                // clamped tap weighs it 0.
                const int i = c.i0;
                if ((t0[i] | t0[i + 1] | t1[i] | t1[i + 1]) == 0) continue;
                PutFiltered<kMode>(d + k, Filter(t0, t1, i, Weights(c.f), wy0, wy1), tint16, tint.white);
            }
        }
    }
}

// The texels a quad from texel coordinates a..b may read (inclusive): its own part of the texture
// (a 9-slice's piece, a tile), so that neighbouring parts never bleed into each other.
void TexelRange(float a, float b, int size, int* lo, int* hi) {
    *lo = std::clamp(static_cast<int>(std::floor(std::min(a, b) + 1e-3f)), 0, size - 1);
    *hi = std::clamp(static_cast<int>(std::ceil(std::max(a, b) - 1e-3f)) - 1, *lo, size - 1);
}

// First pixel whose centre lies at or past `edge` (left and top edges are in, right and bottom out).
inline int FirstCentre(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

bool RasterImage::Uniform(int x0, int y0, int x1, int y1, uint32_t* texel) const {
    const uint32_t first = px[static_cast<size_t>(y0) * w + x0];
    for (int y = y0; y <= y1; ++y) {
        const uint32_t* row = px.data() + static_cast<ptrdiff_t>(y) * w;
        for (int x = x0; x <= x1; ++x)
            if (row[x] != first) return false;
    }
    *texel = first;
    return true;
}

void RasterImage::Describe() {
    uniform = !px.empty() && std::all_of(px.begin(), px.end(), [&](uint32_t p) { return p == px.front(); });
    // The spare clear texel past the last, which filtering may read with no weight (room for it is
    // made with the texels, so this does not move them all).
    px.push_back(0);
    rowStart.assign(static_cast<size_t>(h), 0);
    rowEnd.assign(static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px.data() + static_cast<ptrdiff_t>(y) * w;
        int first = 0, last = w;
        while (first < w && row[first] == 0) ++first;
        while (last > first && row[last - 1] == 0) --last;
        rowStart[static_cast<size_t>(y)] = first;
        rowEnd[static_cast<size_t>(y)] = last;
    }
}

namespace {
// One row of straight 8-bit texels to premultiplied ARGB. `kFromRgba`: the bytes are R, G, B, A
// (a sprite's); else B, G, R, A (ARGB8888 in memory, a surface's). Four texels at a time in 16-bit
// lanes, with the same rounding as Premultiply: c * a / 255 rounded, exact for every c and a.
static_assert(std::endian::native == std::endian::little, "texel bytes are read in little-endian order");

template <bool kFromRgba>
void PremultiplyRow(const uint8_t* src, uint32_t* dst, int w) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    // The alpha lanes (the fourth of each texel) keep their value.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto four = [&](__m128i lanes) {
        __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, a), half);  // at most 65152: fits unsigned
        t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
        t = _mm_or_si128(_mm_andnot_si128(alphaLanes, t), _mm_and_si128(alphaLanes, lanes));
        if constexpr (kFromRgba)
            t = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        return t;
    };
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i v =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + static_cast<ptrdiff_t>(x) * 4));
        const __m128i lo = four(_mm_unpacklo_epi8(v, zero)), hi = four(_mm_unpackhi_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
    for (; x < w; ++x) {
        const uint8_t* p = src + static_cast<ptrdiff_t>(x) * 4;
        dst[x] = kFromRgba ? Premultiply(p[0], p[1], p[2], p[3]) : Premultiply(p[2], p[1], p[0], p[3]);
    }
}

// Rows y0..y1-1 of `im` from rows of straight texels `pitchBytes` apart.
template <bool kFromRgba>
void WriteRows(RasterImage& im, const uint8_t* src, ptrdiff_t pitchBytes, int y0, int y1) {
    for (int y = std::max(0, y0); y < std::min(im.h, y1); ++y)
        PremultiplyRow<kFromRgba>(src + y * pitchBytes, im.px.data() + static_cast<ptrdiff_t>(y) * im.w,
                                  im.w);
}

// An image of w x h texels from rows of straight texels `pitchBytes` apart.
template <bool kFromRgba>
std::shared_ptr<const RasterImage> MakeImage(const uint8_t* src, int w, int h, ptrdiff_t pitchBytes) {
    std::shared_ptr<RasterImage> im = RasterImage::Unwritten(w, h);
    WriteRows<kFromRgba>(*im, src, pitchBytes, 0, h);
    im->Describe();
    return im;
}
}  // namespace

std::shared_ptr<RasterImage> RasterImage::Unwritten(int w, int h) {
    auto im = std::make_shared<RasterImage>();
    im->w = w;
    im->h = h;
    const size_t texels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Room for the spare texel Describe adds; the texels are written once, not cleared first.
    im->px.reserve(texels + 1);
    im->px.resize(texels);
    return im;
}

void RasterImage::WriteRowsFromRgba(const uint8_t* rgba, int pitch, int y0, int y1) {
    WriteRows<true>(*this, rgba, pitch, y0, y1);
}

std::shared_ptr<const RasterImage> RasterImage::FromRgba(const uint8_t* rgba, int w, int h, int pitch) {
    return MakeImage<true>(rgba, w, h, pitch);
}

std::shared_ptr<const RasterImage> RasterImage::FromArgb(const uint32_t* argb, int w, int h,
                                                         int pitchPixels) {
    // Little-endian: an ARGB8888 pixel's bytes are B, G, R, A.
    return MakeImage<false>(reinterpret_cast<const uint8_t*>(argb), w, h,
                            static_cast<ptrdiff_t>(pitchPixels) * 4);
}

SpanRaster::~SpanRaster() {
    SetBands(1);
}

bool SpanRaster::CanDrawInto(const SDL_Surface* s) {
    return s && s->pixels && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00ff0000u &&
           s->format->Gmask == 0x0000ff00u && s->format->Bmask == 0x000000ffu && (s->pitch % 4) == 0;
}

void SpanRaster::SetBands(int bands) {
    bands = std::clamp(bands, 1, 16);
    if (bands == m_bands && static_cast<int>(m_threads.size()) == bands - 1) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
    m_threads.clear();
    m_quit = false;
    m_bands = bands;
    // Band 0 is drawn on the caller's thread.
    for (int b = 1; b < bands; ++b) m_threads.emplace_back([this] { Worker(); });
}

void SpanRaster::Worker() {
    uint32_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit) return;
            seen = m_generation;
        }
        DrawStrips(seen);
    }
}

void SpanRaster::DrawStrips(uint32_t generation) {
    // Strips of rows handed out one at a time: the picture's busy parts (the pad, a panel) are
    // shared out however they lie. Each row is drawn by one thread, in the list's order.
    for (;;) {
        uint64_t claim = m_claim.load(std::memory_order_acquire);
        int strip = 0, strips = 0;
        for (;;) {
            if (static_cast<uint32_t>(claim >> 32) != generation) return;
            strips = static_cast<int>((claim >> 16) & 0xffffu);
            strip = static_cast<int>(claim & 0xffffu);
            if (strip >= strips) return;
            if (m_claim.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel)) break;
        }
        const int y0 = strip * kStripRows;
        DrawBand(m_jobPixels, m_jobPitch, y0, std::min(m_jobHeight, y0 + kStripRows));
        if (m_stripsDone.fetch_add(1, std::memory_order_acq_rel) + 1 == strips) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done.notify_one();
        }
    }
}

void SpanRaster::Add(std::shared_ptr<const RasterImage> image, SDL_BlendMode blend, SDL_Rect clip,
                     const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     SDL_FPoint offset) {
    if (clip.w <= 0 || clip.h <= 0 || indexCount < 3) return;
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_ADD) blend = SDL_BLENDMODE_BLEND;
    int imageIndex = -1;
    if (image && image->w > 0 && image->h > 0) {
        imageIndex = static_cast<int>(m_images.size());
        m_images.push_back(image);
    } else {
        image = nullptr;
    }
    const float tw = image ? static_cast<float>(image->w) : 1.0f,
                th = image ? static_cast<float>(image->h) : 1.0f;
    auto vertex = [&](int i) -> const SDL_Vertex* {
        return i >= 0 && i < vertexCount ? &vertices[i] : nullptr;
    };
    for (int i = 0; i + 2 < indexCount;) {
        const SDL_Vertex* a = vertex(indices[i]);
        const SDL_Vertex* b = vertex(indices[i + 1]);
        const SDL_Vertex* c = vertex(indices[i + 2]);
        if (!a || !b || !c) {
            i += 3;
            continue;
        }
        // Two triangles a b c, a c d of an unrotated quad with one colour go on the span path.
        if (i + 5 < indexCount && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2]) {
            const SDL_Vertex* d = vertex(indices[i + 5]);
            if (d) {
                constexpr float kPx = 1e-3f, kUv = 1e-5f;
                auto same = [](SDL_Color x, SDL_Color y) {
                    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
                };
                const SDL_Vertex* corner[4] = {a, b, c, d};
                bool rect = !Near(a->position.x, c->position.x, kPx) &&
                            !Near(a->position.y, c->position.y, kPx) && same(a->color, b->color) &&
                            same(a->color, c->color) && same(a->color, d->color);
                // Every corner on one of a's or c's vertical and horizontal edges, u following x
                // and v following y.
                for (const SDL_Vertex* k : corner) {
                    if (!rect) break;
                    const bool onA = Near(k->position.x, a->position.x, kPx),
                               onC = Near(k->position.x, c->position.x, kPx);
                    const bool topA = Near(k->position.y, a->position.y, kPx),
                               topC = Near(k->position.y, c->position.y, kPx);
                    rect = (onA ? Near(k->tex_coord.x, a->tex_coord.x, kUv)
                                : onC && Near(k->tex_coord.x, c->tex_coord.x, kUv)) &&
                           (topA ? Near(k->tex_coord.y, a->tex_coord.y, kUv)
                                 : topC && Near(k->tex_coord.y, c->tex_coord.y, kUv));
                }
                // b and d the two mixed corners, one each.
                rect = rect && !Near(b->position.x, d->position.x, kPx) &&
                       !Near(b->position.y, d->position.y, kPx);
                if (rect) {
                    Prim p;
                    p.rect = true;
                    p.blend = blend;
                    p.image = imageIndex;
                    p.clip = clip;
                    p.color = a->color;
                    const bool aLeft = a->position.x < c->position.x, aTop = a->position.y < c->position.y;
                    const SDL_Vertex* l = aLeft ? a : c;
                    const SDL_Vertex* r = aLeft ? c : a;
                    const SDL_Vertex* t = aTop ? a : c;
                    const SDL_Vertex* bt = aTop ? c : a;
                    p.x0 = l->position.x + offset.x;
                    p.x1 = r->position.x + offset.x;
                    p.u0 = l->tex_coord.x * tw;
                    p.u1 = r->tex_coord.x * tw;
                    p.y0 = t->position.y + offset.y;
                    p.y1 = bt->position.y + offset.y;
                    p.v0 = t->tex_coord.y * th;
                    p.v1 = bt->tex_coord.y * th;
                    if (!image) {
                        p.fill = Premultiply(a->color.r, a->color.g, a->color.b, a->color.a);
                    } else {
                        // A plain texture (the white texel, a dimmer) or a plain part of one (a
                        // panel's middle) is a fill of its texel under the tint.
                        int loX, hiX, loY, hiY;
                        TexelRange(p.u0, p.u1, image->w, &loX, &hiX);
                        TexelRange(p.v0, p.v1, image->h, &loY, &hiY);
                        uint32_t texel = image->px.front();
                        const int64_t texels = int64_t(hiX - loX + 1) * (hiY - loY + 1);
                        const float pixels = (p.x1 - p.x0) * (p.y1 - p.y0);
                        if (image->uniform || (static_cast<float>(texels) * 4.0f < pixels &&
                                               image->Uniform(loX, loY, hiX, hiY, &texel))) {
                            p.image = -1;
                            p.fill = Tint(a->color).Apply(texel);
                        }
                    }
                    m_prims.push_back(p);
                    i += 6;
                    continue;
                }
            }
        }
        Prim p;
        p.blend = blend;
        p.image = imageIndex;
        p.clip = clip;
        p.vertex = static_cast<int>(m_tri.size());
        for (const SDL_Vertex* v : {a, b, c})
            m_tri.push_back({v->position.x + offset.x, v->position.y + offset.y, v->tex_coord.x * tw,
                             v->tex_coord.y * th, static_cast<float>(v->color.r),
                             static_cast<float>(v->color.g), static_cast<float>(v->color.b),
                             static_cast<float>(v->color.a)});
        m_prims.push_back(p);
        i += 3;
    }
}

void SpanRaster::Render(SDL_Surface* target) {
    if (m_prims.empty()) return;
    if (!CanDrawInto(target)) {
        m_prims.clear();
        m_tri.clear();
        m_images.clear();
        return;
    }
    const bool lock = SDL_MUSTLOCK(target);
    if (lock) SDL_LockSurface(target);
    // Nothing lands outside the surface, whatever viewport and clip the calls came with.
    const SDL_Rect bounds{0, 0, target->w, target->h};
    for (Prim& p : m_prims)
        if (!SDL_IntersectRect(&p.clip, &bounds, &p.clip)) p.clip = {0, 0, 0, 0};
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    const int pitch = target->pitch / 4;
    if (m_bands <= 1 || target->h < 4 * m_bands) {
        DrawBand(pixels, pitch, 0, target->h);
    } else {
        // A surface is at most 16384 rows (SDL's limit): its strips fit the claim word's 16 bits.
        const int strips = std::min((target->h + kStripRows - 1) / kStripRows, 0xffff);
        uint32_t generation = 0;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_jobPixels = pixels;
            m_jobPitch = pitch;
            m_jobHeight = std::min(target->h, strips * kStripRows);
            m_stripsDone.store(0, std::memory_order_relaxed);
            generation = ++m_generation;
            m_claim.store(static_cast<uint64_t>(generation) << 32 | static_cast<uint64_t>(strips) << 16,
                          std::memory_order_release);
        }
        m_wake.notify_all();
        DrawStrips(generation);
        std::unique_lock<std::mutex> guard(m_mutex);
        m_done.wait(guard, [&] { return m_stripsDone.load(std::memory_order_acquire) == strips; });
    }
    if (lock) SDL_UnlockSurface(target);
    m_prims.clear();
    m_tri.clear();
    m_images.clear();
}

void SpanRaster::DrawBand(uint32_t* pixels, int pitch, int y0, int y1) const {
    for (const Prim& p : m_prims) {
        const int top = std::max(y0, p.clip.y), bottom = std::min(y1, p.clip.y + p.clip.h);
        if (top >= bottom) continue;
        if (p.rect) {
            DrawRect(p, pixels, pitch, top, bottom);
        } else {
            DrawTriangle(p, pixels, pitch, top, bottom);
        }
    }
}

void SpanRaster::DrawRect(const Prim& p, uint32_t* pixels, int pitch, int y0, int y1) const {
    const int cx0 = std::max(FirstCentre(p.x0), p.clip.x),
              cx1 = std::min(FirstCentre(p.x1), p.clip.x + p.clip.w);
    const int cy0 = std::max(FirstCentre(p.y0), y0), cy1 = std::min(FirstCentre(p.y1), y1);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const int n = cx1 - cx0;
    if (p.image < 0) {
        const uint32_t s = p.fill;
        for (int y = cy0; y < cy1; ++y) {
            uint32_t* d = pixels + static_cast<ptrdiff_t>(y) * pitch + cx0;
            switch (p.blend) {
                case SDL_BLENDMODE_NONE:
                    FillRow<SDL_BLENDMODE_NONE>(d, n, s);
                    break;
                case SDL_BLENDMODE_ADD:
                    FillRow<SDL_BLENDMODE_ADD>(d, n, s);
                    break;
                default:
                    FillRow<SDL_BLENDMODE_BLEND>(d, n, s);
                    break;
            }
        }
        return;
    }
    const RasterImage& im = *m_images[static_cast<size_t>(p.image)];
    int loX, hiX, loY, hiY;
    TexelRange(p.u0, p.u1, im.w, &loX, &hiX);
    TexelRange(p.v0, p.v1, im.h, &loY, &hiY);
    thread_local std::vector<Tap> cols, rows;
    Taps(cols, cx0, n, p.x0, p.u0, (p.u1 - p.u0) / (p.x1 - p.x0), loX, hiX);
    Taps(rows, cy0, cy1 - cy0, p.y0, p.v0, (p.v1 - p.v0) / (p.y1 - p.y0), loY, hiY);
    const Tint tint(p.color);
    switch (p.blend) {
        case SDL_BLENDMODE_NONE:
            ImageRows<SDL_BLENDMODE_NONE>(im, tint, cols, rows, pixels, pitch, cx0, cy0);
            break;
        case SDL_BLENDMODE_ADD:
            ImageRows<SDL_BLENDMODE_ADD>(im, tint, cols, rows, pixels, pitch, cx0, cy0);
            break;
        default:
            ImageRows<SDL_BLENDMODE_BLEND>(im, tint, cols, rows, pixels, pitch, cx0, cy0);
            break;
    }
}

void SpanRaster::DrawTriangle(const Prim& p, uint32_t* pixels, int pitch, int y0, int y1) const {
    const TriVertex* v[3] = {&m_tri[static_cast<size_t>(p.vertex)], &m_tri[static_cast<size_t>(p.vertex) + 1],
                             &m_tri[static_cast<size_t>(p.vertex) + 2]};
    const float area = (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[2]->x - v[0]->x) * (v[1]->y - v[0]->y);
    if (!(std::fabs(area) > 1e-6f)) return;
    std::sort(v, v + 3, [](const TriVertex* a, const TriVertex* b) { return a->y < b->y; });
    const int ry0 = std::max(FirstCentre(v[0]->y), y0), ry1 = std::min(FirstCentre(v[2]->y), y1);
    if (ry0 >= ry1) return;
    // Each attribute as a plane over the target: value = at v0 + dx * (x - x0) + dy * (y - y0).
    const TriVertex& o = *v[0];
    const float ex1 = v[1]->x - o.x, ey1 = v[1]->y - o.y, ex2 = v[2]->x - o.x, ey2 = v[2]->y - o.y;
    const float det = ex1 * ey2 - ex2 * ey1;
    auto plane = [&](float a0, float a1, float a2, float* dx, float* dy) {
        *dx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) / det;
        *dy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) / det;
    };
    float dudx, dudy, dvdx, dvdy, drdx, drdy, dgdx, dgdy, dbdx, dbdy, dadx, dady;
    plane(o.u, v[1]->u, v[2]->u, &dudx, &dudy);
    plane(o.v, v[1]->v, v[2]->v, &dvdx, &dvdy);
    plane(o.r, v[1]->r, v[2]->r, &drdx, &drdy);
    plane(o.g, v[1]->g, v[2]->g, &dgdx, &dgdy);
    plane(o.b, v[1]->b, v[2]->b, &dbdx, &dbdy);
    plane(o.a, v[1]->a, v[2]->a, &dadx, &dady);
    const RasterImage* im = p.image >= 0 ? m_images[static_cast<size_t>(p.image)].get() : nullptr;
    auto edgeX = [](const TriVertex* a, const TriVertex* b, float y) {
        return a->x + (b->x - a->x) * (y - a->y) / (b->y - a->y);
    };
    for (int y = ry0; y < ry1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xl0 = edgeX(v[0], v[2], yc);
        const float xs = yc < v[1]->y ? edgeX(v[0], v[1], yc) : edgeX(v[1], v[2], yc);
        const float left = std::min(xl0, xs), right = std::max(xl0, xs);
        const int cx0 = std::max(FirstCentre(left), p.clip.x),
                  cx1 = std::min(FirstCentre(right), p.clip.x + p.clip.w);
        if (cx0 >= cx1) continue;
        const float fx = static_cast<float>(cx0) + 0.5f - o.x, fy = yc - o.y;
        float u = o.u + dudx * fx + dudy * fy, tv = o.v + dvdx * fx + dvdy * fy;
        float r = o.r + drdx * fx + drdy * fy, g = o.g + dgdx * fx + dgdy * fy;
        float b = o.b + dbdx * fx + dbdy * fy, a = o.a + dadx * fx + dady * fy;
        uint32_t* d = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = cx0; x < cx1; ++x) {
            auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); };
            const uint32_t ca = byte(a);
            uint32_t s;
            if (im) {
                // Rotated and fanned shapes sample the nearest texel, as SDL's own triangles do.
                const int tx = std::clamp(static_cast<int>(std::floor(u)), 0, im->w - 1);
                const int ty = std::clamp(static_cast<int>(std::floor(tv)), 0, im->h - 1);
                const SDL_Color c{static_cast<Uint8>(byte(r)), static_cast<Uint8>(byte(g)),
                                  static_cast<Uint8>(byte(b)), static_cast<Uint8>(ca)};
                s = Tint(c).Apply(im->px[static_cast<size_t>(ty) * im->w + tx]);
            } else {
                s = Premultiply(byte(r), byte(g), byte(b), ca);
            }
            switch (p.blend) {
                case SDL_BLENDMODE_NONE:
                    Put<SDL_BLENDMODE_NONE>(d + x, s);
                    break;
                case SDL_BLENDMODE_ADD:
                    Put<SDL_BLENDMODE_ADD>(d + x, s);
                    break;
                default:
                    Put<SDL_BLENDMODE_BLEND>(d + x, s);
                    break;
            }
            u += dudx;
            tv += dvdx;
            r += drdx;
            g += dgdx;
            b += dbdx;
            a += dadx;
        }
    }
}
