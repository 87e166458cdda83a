#include "host/sdl/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Outline.h"
#include "host/sdl/GeometryBatch.h"

namespace {

// Layouts not drawn for this many frames (a minute at 60 frames per second) are dropped: long
// enough that the pad's labels, hidden through a flight, are still there to be taken over by the
// pad built anew after it.
constexpr uint64_t kKeepFrames = 3600;

// Directories are tried in order and the first hit wins; an empty string means the face is absent.
// The error_code overload makes an unreadable directory count as a miss instead of throwing.
std::string FindFont(const char* file) {
    static const char* const kDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                        "/usr/share/fonts/TTF/", "/usr/local/share/fonts/",
                                        "/usr/share/fonts/truetype/"};
    for (const char* dir : kDirs) {
        std::error_code ec;
        const std::string path = std::string(dir) + file;
        if (std::filesystem::exists(path, ec)) return path;
    }
    return {};
}

// Each channel is clamped and then rounded to nearest, so 0.5 becomes 127.5 + 0.5 = 128, and
// out-of-range values cannot wrap round in a Uint8.
SDL_Color ToSdl(eng::Color c) {
    auto q = [](float v) { return static_cast<Uint8>(eng::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Horizontal and vertical placement of an anchor: 0 start, 0.5 centre, 1 end.
void AnchorFactors(eng::ui::TextAnchor a, float* h, float* v) {
    // Relies on the enum counting row by row, three anchors to a row, from the top left. Value 5
    // gives h = (5 % 3) * 0.5 = 1 and v = (5 / 3) * 0.5 = 0.5: right edge, middle row.
    const int i = static_cast<int>(a);
    *h = (i % 3) * 0.5f;
    *v = (i / 3) * 0.5f;
}

// Red goes in the top byte and alpha in the lowest, unlike the ARGB8888 pixels, which is why
// MaskOver shifts by 8 to get a pixel's RGB. Working in 8-bit channels also keeps tiny float
// differences from changing a layout key.
uint32_t Pack(eng::Color c) {
    const SDL_Color s = ToSdl(c);
    return (uint32_t(s.r) << 24) | (uint32_t(s.g) << 16) | (uint32_t(s.b) << 8) | s.a;
}

// Straight-alpha "over" of a glyph mask (the alpha of an ARGB8888 surface) in one colour, into an
// ARGB8888 surface: what SDL's own blit would darken at transparent pixels stays clean here.
void MaskOver(SDL_Surface* dst, const SDL_Surface* mask, int ox, int oy, uint32_t rgba) {
    const float cr = ((rgba >> 24) & 0xff) / 255.0f, cg = ((rgba >> 16) & 0xff) / 255.0f,
                cb = ((rgba >> 8) & 0xff) / 255.0f, ca = (rgba & 0xff) / 255.0f;
    for (int y = 0; y < mask->h; ++y) {
        // Rows and columns that fall outside the destination are skipped, so any offset, negative
        // ones included, stays within the surface.
        const int dy = y + oy;
        if (dy < 0 || dy >= dst->h) continue;
        // The pitch is in bytes and may exceed width * 4, so the row is found through a byte
        // pointer before it is read as 32-bit pixels.
        const auto* srow =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) + y * mask->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < mask->w; ++x) {
            const int dx = x + ox;
            if (dx < 0 || dx >= dst->w) continue;
            // Coverage is scaled by the colour's own alpha, so a half-transparent outline leaves
            // half-transparent edges.
            const float sa = ((srow[x] >> 24) & 0xff) / 255.0f * ca;
            if (sa <= 0.0f) continue;
            const uint32_t d = drow[dx];
            if ((d >> 24) == 0) {
                // Nothing under it yet (most of every pass): the colour itself at the mask's alpha.
                drow[dx] = (static_cast<uint32_t>(sa * 255.0f + 0.5f) << 24) | (rgba >> 8);
                continue;
            }
            // Colours are weighted by alpha and divided by the resulting alpha. With sa = da =
            // 0.5, outA is 0.75, and the new colour counts for 0.5 / 0.75 = 2/3, the old for 0.25
            // / 0.75 = 1/3. outA cannot be zero, since sa is above zero here.
            const float da = ((d >> 24) & 0xff) / 255.0f;
            const float outA = sa + da * (1.0f - sa);
            auto mix = [&](float s, int shift) {
                const float dv = ((d >> shift) & 0xff) / 255.0f;
                return static_cast<uint32_t>(((s * sa + dv * da * (1.0f - sa)) / outA) * 255.0f + 0.5f);
            };
            drow[dx] = (static_cast<uint32_t>(outA * 255.0f + 0.5f) << 24) | (mix(cr, 16) << 16) |
                       (mix(cg, 8) << 8) | mix(cb, 0);
        }
    }
}

// The glyph mask grown by a disc of `radius` pixels, in one colour, into the empty ARGB8888 surface
// `dst` with the mask at (pad, pad); pad >= radius. The disc's rim is anti-aliased over one pixel,
// so a radius below a pixel gives a faint rim rather than none or a whole pixel. Grown rather than
// stamped at offsets: copies of the glyphs on the diagonals would show a thin accent twice.
void OutlineUnder(SDL_Surface* dst, const SDL_Surface* mask, int pad, float radius, uint32_t rgba) {
    struct Tap {
        int offset;  // in grown pixels
        int weight;  // 0..256
    };
    const int width = dst->w, height = dst->h;
    std::vector<Tap> taps;
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
            const float cover =
                std::clamp(radius + 1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (cover > 0.0f) taps.push_back({dy * width + dx, static_cast<int>(cover * 256.0f + 0.5f)});
        }
    std::vector<uint8_t> grown(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < mask->h && y + pad < height; ++y) {
        const auto* srow =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) + y * mask->pitch);
        uint8_t* centre = grown.data() + static_cast<size_t>(y + pad) * width + pad;
        for (int x = 0; x < mask->w && x + pad < width; ++x) {
            const int a = static_cast<int>(srow[x] >> 24);
            if (a == 0) continue;
            for (const Tap& t : taps) {
                uint8_t& g = centre[x + t.offset];
                const int v = (a * t.weight) >> 8;
                if (v > g) g = static_cast<uint8_t>(v);
            }
        }
    }
    const uint32_t alpha = rgba & 0xff, rgb = rgba >> 8;
    for (int y = 0; y < height; ++y) {
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
        const uint8_t* grow = grown.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            if (grow[x] != 0) drow[x] = (((grow[x] * alpha + 127) / 255) << 24) | rgb;
    }
}

}  // namespace

SDL_Texture* TextPainter::Bake(TTF_Font* font, const std::string& text, uint32_t color, uint32_t outline,
                               float outlineRadius, int* pad, float* w, float* h) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    SDL_Surface* mask = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs
                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    const bool outlined = (outline & 0xff) != 0 && outlineRadius > 0.0f;
    *pad = outlined ? static_cast<int>(std::ceil(outlineRadius)) : 0;
    SDL_Texture* tex = nullptr;
    SDL_Surface* out = mask ? SDL_CreateRGBSurfaceWithFormat(0, mask->w + 2 * *pad, mask->h + 2 * *pad, 32,
                                                             SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        SDL_LockSurface(out);
        if (outlined) OutlineUnder(out, mask, *pad, outlineRadius, outline);
        MaskOver(out, mask, *pad, *pad, color);
        SDL_UnlockSurface(out);
        if (m_batch && m_batch->rastering()) {
            // Our raster draws from its own copy of the texels; SDL's texture is only a handle.
            tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
            if (tex)
                m_batch->SetPixels(tex, RasterImage::FromArgb(static_cast<const uint32_t*>(out->pixels),
                                                              out->w, out->h, out->pitch / 4));
        } else {
            tex = SDL_CreateTextureFromSurface(m_renderer, out);
        }
        *w = static_cast<float>(out->w);
        *h = static_cast<float>(out->h);
        SDL_FreeSurface(out);
    }
    if (mask && mask != glyphs) SDL_FreeSurface(mask);
    SDL_FreeSurface(glyphs);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

// The order matters: fonts must be closed before TTF_Quit, and they read from m_fontFiles, which
// is destroyed only after this body has run.
TextPainter::~TextPainter() {
    for (auto& [id, layout] : m_layouts) FreeSegments(layout);
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

// Called at the start of each drawing or measuring path, so SDL_ttf starts on first use. Both
// outcomes stick: after a failure later calls return false at once, without searching or logging
// again.
bool TextPainter::Init() {
    if (m_ready) return true;
    if (m_failed) return false;
    if (TTF_Init() != 0) {
        eng::Log::Error(std::string("Labels are not drawn: SDL_ttf failed to start: ") + TTF_GetError());
        m_failed = true;
        return false;
    }
    // Only the regular face is required. The other paths may stay empty, and Font then falls back
    // to a face it has.
    m_regular = FindFont("DejaVuSans.ttf");
    m_bold = FindFont("DejaVuSans-Bold.ttf");
    m_italic = FindFont("DejaVuSans-Oblique.ttf");
    m_boldItalic = FindFont("DejaVuSans-BoldOblique.ttf");
    if (m_regular.empty()) {
        eng::Log::Error("Labels are not drawn: the font DejaVu Sans is missing (install fonts-dejavu-core)");
        // Balances the TTF_Init above, because the destructor calls TTF_Quit only when m_ready is
        // set.
        TTF_Quit();
        m_failed = true;
        return false;
    }
    m_ready = true;
    return true;
}

// Reads the file on the first request for its path and keeps the bytes for later sizes. A failed
// read is remembered as an empty vector, so it is not tried again.
TTF_Font* TextPainter::OpenFont(const std::string& path, int pixelSize) {
    auto file = m_fontFiles.find(path);
    if (file == m_fontFiles.end()) {
        std::vector<unsigned char> bytes;
        // Opening at the end lets tellg report the size; the read then has to seek back to the
        // start.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) bytes.clear();
        }
        file = m_fontFiles.emplace(path, std::move(bytes)).first;
    }
    // A file that could not be read whole is opened by its path, as it always could be.
    if (file->second.empty()) return TTF_OpenFont(path.c_str(), pixelSize);
    // SDL_RWFromConstMem does not copy, so the font keeps reading from this vector. Map nodes do
    // not move and the bytes are not changed after insertion, so the pointer holds for as long as
    // the font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
    // The 1 hands the SDL_RWops to SDL_ttf, which closes it along with the font.
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

TTF_Font* TextPainter::Font(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Four slots per size, one for each mix of bold and italic: size 32 in bold italic is 32 * 4 +
    // 1 + 2 = 131. Sizes are clamped first, so 500 and 400 share a font.
    const int key = pixelSize * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    // Without the separate faces, SDL_ttf slants or emboldens the regular one.
    const std::string& file = bold && italic ? (!m_boldItalic.empty() ? m_boldItalic : m_bold)
                              : bold         ? m_bold
                              : italic       ? m_italic
                                             : m_regular;
    const std::string& path = file.empty() ? m_regular : file;
    TTF_Font* font = OpenFont(path, pixelSize);
    if (font) {
        // Only what the chosen face lacks is synthesised. Bold italic without its own face uses
        // the bold face plus a slant, or the regular face with both styles if bold is missing too.
        int style = TTF_STYLE_NORMAL;
        if (bold && path == m_regular) style |= TTF_STYLE_BOLD;
        if (italic && (path == m_regular || path == m_bold)) style |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(font, style);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else {
        eng::Log::Error(std::string("Cannot open the font ") + path + ": " + TTF_GetError());
    }
    // A failed open is stored as nullptr as well, so the error is logged once per size and style
    // rather than at each draw.
    m_fonts[key] = font;
    return font;
}

// Measures the string as it stands, on one line: markup is not parsed, so tags would count as
// letters. The result is 0 when no font is available.
float TextPainter::MeasureWidth(std::string_view text, int pixelSize, bool bold) {
    if (!Init()) return 0.0f;
    TTF_Font* f = Font(pixelSize, bold, false);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return static_cast<float>(w);
}

void TextPainter::FreeSegments(Layout& layout) {
    for (Segment& s : layout.segments)
        if (s.texture) {
            // The batch is told before the texture is destroyed, so that it does not keep a handle
            // that SDL may hand out again.
            if (m_batch) m_batch->ForgetTexture(s.texture);
            SDL_DestroyTexture(s.texture);
        }
    layout.segments.clear();
}

float TextPainter::LayOut(const LayoutKey& k, int pixelSize, std::vector<Piece>& pieces,
                          std::vector<Line>& lines, size_t* shown) {
    const bool baseBold = (k.style & 1) != 0, baseItalic = (k.style & 2) != 0;
    // A fitted label scales its <size=N> runs with it.
    const float fit = static_cast<float>(pixelSize) / static_cast<float>(std::max(1, k.pixelSize));
    pieces.clear();
    lines.clear();
    for (size_t ri = 0; ri < m_runs.size(); ++ri) {
        const eng::ui::RichRun& run = m_runs[ri];
        // A <size=N> run is N canvas units: the label's own size sets the scale.
        const int px = run.size > 0 ? std::max(1, static_cast<int>(std::lround(run.size * k.unitScale * fit)))
                                    : pixelSize;
        TTF_Font* font = Font(px, baseBold || run.bold, baseItalic || run.italic);
        if (!font) continue;
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            Piece p;
            p.font = font;
            p.run = static_cast<int>(ri);
            if (t[i] == '\n') {
                p.newline = true;
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                p.text.assign(t, i, j - i);
                p.space = true;
                i = j;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n') ++j;
                p.text.assign(t, i, j - i);
                i = j;
            }
            if (!p.newline) {
                int w = 0, h = 0;
                TTF_SizeUTF8(font, p.text.c_str(), &w, &h);
                p.width = static_cast<float>(w);
            }
            pieces.push_back(std::move(p));
        }
    }

    // Greedy lines.
    Line line;
    line.first = 0;
    std::string joined;
    auto closeLine = [&](size_t end) {
        line.last = end;
        // Trailing spaces take no room.
        size_t e = end;
        while (e > line.first && pieces[e - 1].space) --e;
        line.width = 0;
        // Measured as the runs are drawn, joined (kerning between the pieces), so that the width
        // is the letters' own.
        for (size_t i = line.first; i < e;) {
            joined.clear();
            size_t j = i;
            for (; j < e && pieces[j].run == pieces[i].run; ++j) joined += pieces[j].text;
            int w = 0, h = 0;
            TTF_SizeUTF8(pieces[i].font, joined.c_str(), &w, &h);
            line.width += static_cast<float>(w);
            i = j;
        }
        line.last = e;
        lines.push_back(line);
        line = Line{};
    };
    float x = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.newline) {
            closeLine(i);
            line.first = i + 1;
            x = 0;
            continue;
        }
        // Lines break only where a space was: a word in two colours stays in one piece.
        const bool afterSpace = i > line.first && pieces[i - 1].space;
        if (k.wrap && !p.space && afterSpace && x > 0 && x + p.width > k.boxW + 0.5f) {
            closeLine(i);
            line.first = i;
            x = 0;
        }
        if (x == 0 && p.space && k.wrap && i > line.first) continue;  // no leading spaces on wrapped lines
        x += p.width;
    }
    closeLine(pieces.size());

    // Line metrics: the tallest font on a line sets its height.
    TTF_Font* baseFont = Font(pixelSize, baseBold, baseItalic);
    const int defaultSkip = baseFont ? TTF_FontLineSkip(baseFont) : pixelSize;
    const int defaultAscent = baseFont ? TTF_FontAscent(baseFont) : pixelSize;
    for (Line& l : lines) {
        l.ascent = defaultAscent;
        l.height = defaultSkip;
        for (size_t i = l.first; i < l.last; ++i) {
            l.ascent = std::max(l.ascent, TTF_FontAscent(pieces[i].font));
            l.height = std::max(l.height, TTF_FontLineSkip(pieces[i].font));
        }
    }
    // Lines that do not fit the box are cut (the first one always shows).
    *shown = lines.size();
    if (k.truncate) {
        float y = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && y + lines[i].height > k.boxH + 1.0f) {
                *shown = i;
                break;
            }
            y += lines[i].height * k.lineSpacing;
        }
    }
    float total = 0;
    for (size_t i = 0; i < *shown; ++i)
        total += (i + 1 < *shown) ? lines[i].height * k.lineSpacing : lines[i].height;
    return total;
}

void TextPainter::Build(Layout& layout) {
    FreeSegments(layout);
    const LayoutKey& k = layout.key;
    m_runs.clear();
    if (k.rich) {
        m_runs = eng::ui::RichText::Parse(k.text);
    } else if (!k.text.empty()) {
        eng::ui::RichRun r;
        r.text = k.text;
        m_runs.push_back(std::move(r));
    }

    std::vector<Piece> pieces;
    std::vector<Line> lines;
    size_t shown = 0;
    int px = k.pixelSize;
    float total = LayOut(k, px, pieces, lines, &shown);
    // Best fit: smaller until every line fits the box's width and the lines its height (one line
    // may be taller than a tight box: its letters still fit), or the floor is reached.
    while (k.fitMin > 0 && px > k.fitMin) {
        float widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        const bool wide = widest > k.boxW + 0.5f;
        const bool tall = (lines.size() > 1 && total > k.boxH + 1.0f) || shown < lines.size();
        if (!wide && !tall) break;
        int next = px - 1;
        // Unwrapped lines narrow in step with the size: go straight to about where they fit.
        if (wide && !k.wrap && !tall)
            next = std::min(next, static_cast<int>(std::floor(px * (k.boxW + 0.5f) / widest)));
        px = std::max(k.fitMin, next);
        total = LayOut(k, px, pieces, lines, &shown);
    }
    layout.pixelSize = px;
    // The outline keeps to its share of the letters' size, whatever the label asked for.
    const float outlineRadius =
        (k.outline & 0xff) != 0 ? std::min(k.outlineRadius, static_cast<float>(px) * kMaxOutlineShare) : 0.0f;
    layout.outlinePixels = outlineRadius;

    float hf, vf;
    AnchorFactors(static_cast<eng::ui::TextAnchor>(k.alignment), &hf, &vf);
    float y = (k.boxH - total) * vf;
    for (size_t li = 0; li < shown; ++li) {
        const Line& l = lines[li];
        float lx = (k.boxW - l.width) * hf;
        // Neighbouring pieces of one run become one texture.
        size_t i = l.first;
        while (i < l.last) {
            size_t j = i;
            std::string text;
            while (j < l.last && pieces[j].run == pieces[i].run) {
                text += pieces[j].text;
                ++j;
            }
            const Piece& p = pieces[i];
            bool visible = false;
            for (char c : text) visible |= (c != ' ' && c != '\t');
            if (visible) {
                const eng::ui::RichRun& run = m_runs[p.run];
                const uint32_t color = run.hasColor ? Pack(run.color) : (k.color | 0xff);
                Segment seg;
                int pad = 0;
                seg.texture = Bake(p.font, text, color, k.outline, outlineRadius, &pad, &seg.w, &seg.h);
                if (seg.texture) {
                    seg.x = lx - pad;
                    seg.y = y + (l.ascent - TTF_FontAscent(p.font)) - pad;
                    layout.segments.push_back(seg);
                }
            }
            // Measured width of the joined text (kerning between pieces) keeps the next run in place.
            int w = 0, h = 0;
            TTF_SizeUTF8(p.font, text.c_str(), &w, &h);
            lx += static_cast<float>(w);
            i = j;
        }
        y += l.height * k.lineSpacing;
    }
}

// Positions are taken as fractions of boxW and boxH along the label's edges, so rotation comes
// from the corners alone. Returns the upright rectangle around the quads, outline margins
// included, or an empty one when nothing is drawn.
SDL_FRect TextPainter::Emit(GeometryBatch& batch, const Layout& layout, const eng::Vec2 corners[4],
                            float boxW, float boxH, float alpha, bool scaled) {
    // corners: bl, tl, tr, br in render-target pixels (y down already); box pixels map onto them.
    const eng::Vec2 tl = corners[1], across = corners[2] - corners[1], down = corners[0] - corners[1];
    const bool axisAligned = std::fabs(across.y) < 1e-3f && std::fabs(down.x) < 1e-3f;
    auto map = [&](float x, float y) {
        const float u = boxW > 0 ? x / boxW : 0.0f, v = boxH > 0 ? y / boxH : 0.0f;
        eng::Vec2 p = tl + across * u + down * v;
        // Unrotated labels land on whole pixels, so the software renderer copies them 1:1, crisp.
        if (axisAligned && !scaled) p = {std::round(p.x), std::round(p.y)};
        return SDL_FPoint{p.x, p.y};
    };
    // White leaves the baked colours as they are; only the alpha varies, so a fade needs no new
    // textures.
    const SDL_Color c{255, 255, 255, static_cast<Uint8>(eng::Clamp01(alpha) * 255.0f + 0.5f)};
    SDL_FRect ink{0, 0, 0, 0};
    if (c.a == 0) return ink;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Segment& s : layout.segments) {
        SDL_FPoint p[4] = {map(s.x, s.y), map(s.x + s.w, s.y), map(s.x + s.w, s.y + s.h),
                           map(s.x, s.y + s.h)};
        if (axisAligned && !scaled) {
            // Keep the texture's own size exactly.
            p[1].x = p[2].x = p[0].x + s.w;
            p[2].y = p[3].y = p[0].y + s.h;
        }
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        batch.Quad(s.texture, SDL_BLENDMODE_BLEND, p, uv, c);
        for (const SDL_FPoint& q : p) {
            x0 = any ? std::min(x0, q.x) : q.x;
            y0 = any ? std::min(y0, q.y) : q.y;
            x1 = any ? std::max(x1, q.x) : q.x;
            y1 = any ? std::max(y1, q.y) : q.y;
            any = true;
        }
    }
    if (any) ink = {x0, y0, x1 - x0, y1 - y0};
    return ink;
}

// Runs only for a label without an entry yet. After a match layout.key equals `key`, so DrawLabel
// skips Build.
void TextPainter::Adopt(Layout& layout, const LayoutKey& key) {
    // A scene loaded anew brings the same labels under new ids: a label not drawn this frame with
    // the very same layout hands its textures over instead of having them baked again.
    for (auto& [id, other] : m_layouts) {
        // DrawLabel stamps m_frame + 1, so a stamp above m_frame means the entry was drawn this
        // frame and must keep its textures.
        if (&other == &layout || other.lastUsed > m_frame || other.segments.empty() || !(other.key == key))
            continue;
        layout.key = other.key;
        layout.segments = std::move(other.segments);
        // The donor's keys are reset along with its segments. If it is drawn again, its key no
        // longer matches and it is built anew instead of showing nothing.
        other.segments.clear();
        other.key = LayoutKey{};
        other.asked = LayoutKey{};
        return;
    }
}

// Pixel size, box, unit scale and outline offsets may differ; whatever else shapes the texture
// must be equal.
bool TextPainter::OnlyScaled(const LayoutKey& built, const LayoutKey& asked) {
    if (built.text != asked.text || built.style != asked.style || built.alignment != asked.alignment ||
        built.rich != asked.rich || built.wrap != asked.wrap || built.truncate != asked.truncate ||
        built.lineSpacing != asked.lineSpacing || built.color != asked.color ||
        built.outline != asked.outline)
        return false;
    // DrawLabel divides by the asked box when stretching, so neither side may be zero.
    if (built.boxW <= 0 || built.boxH <= 0 || asked.boxW <= 0 || asked.boxH <= 0) return false;
    // Within a quarter larger or down to half: stretched further the letters would blur or break up.
    const float ratio = static_cast<float>(asked.pixelSize) / static_cast<float>(built.pixelSize);
    // Textures baked at 40 pixels serve requests from 20 to 50.
    return ratio >= 0.5f && ratio <= 1.25f;
}

TextPainter::Drawn TextPainter::DrawLabel(GeometryBatch& batch, const eng::ui::DrawItem& item) {
    if (!item.text || !Init()) return {};
    const eng::ui::Text& t = *item.text;
    if (t.text().empty()) return {};
    const float alpha = item.color.a * item.alpha;
    if (alpha <= 0.0f) return {};
    // Corners to render-target pixels with y down.
    const int outH = m_outputHeight;
    eng::Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = {item.corners[i].x, static_cast<float>(outH) - item.corners[i].y};
    const float boxW = (c[2] - c[1]).Magnitude(), boxH = (c[0] - c[1]).Magnitude();

    // The scratch key keeps its text buffer, so an unchanged label costs no allocation.
    LayoutKey& key = m_scratch;
    key.text.assign(t.text());
    key.pixelSize = std::max(1, static_cast<int>(std::lround(t.fontSize() * item.pixelsPerUnit)));
    key.boxW = static_cast<int>(std::lround(boxW));
    key.boxH = static_cast<int>(std::lround(boxH));
    key.style = (t.bold() ? 1 : 0) | (t.italic() ? 2 : 0);
    key.alignment = static_cast<int>(t.alignment());
    key.rich = t.supportRichText();
    key.wrap = t.horizontalOverflow() == eng::ui::HorizontalWrapMode::Wrap;
    key.truncate = t.verticalOverflow() == eng::ui::VerticalWrapMode::Truncate;
    key.lineSpacing = t.lineSpacing();
    key.unitScale = item.pixelsPerUnit;
    key.color = Pack(item.color.WithAlpha(1.0f));
    key.outline = 0;
    key.outlineRadius = 0.0f;
    if (item.outline) {
        const eng::ui::Outline& o = *item.outline;
        const eng::Vec2 d = o.effectDistance() * item.pixelsPerUnit;
        key.outline = Pack(o.effectColor());
        key.outlineRadius = std::max(std::fabs(d.x), std::fabs(d.y));
    }
    key.fitMin =
        t.resizeTextForBestFit()
            ? std::max(1, static_cast<int>(std::ceil(t.resizeTextMinSize() * item.pixelsPerUnit - 1e-3f)))
            : 0;
    auto [entry, added] = m_layouts.try_emplace(t.GetInstanceID());
    Layout& layout = entry->second;
    if (added) Adopt(layout, key);
    bool scaled = false;
    if (!(layout.key == key)) {
        // A label growing or shrinking (a window popping in) asks for a new size every frame:
        // while it keeps changing, the texts baked at a size near it are drawn stretched, and
        // it is baked again at its own size once it holds still.
        scaled = !layout.segments.empty() && !(layout.asked == key) && OnlyScaled(layout.key, key);
        layout.asked = key;
        if (!scaled) {
            layout.key = key;
            Build(layout);
        }
    }
    layout.lastUsed = m_frame + 1;
    Drawn drawn;
    drawn.pixelSize = layout.pixelSize;
    drawn.outlinePixels = layout.outlinePixels;
    if (scaled) {
        const float stretch = static_cast<float>(key.pixelSize) / static_cast<float>(layout.key.pixelSize);
        drawn.pixelSize = static_cast<int>(std::lround(layout.pixelSize * stretch));
        drawn.outlinePixels = layout.outlinePixels * stretch;
        drawn.ink =
            Emit(batch, layout, c, static_cast<float>(layout.key.boxW) * boxW / static_cast<float>(key.boxW),
                 static_cast<float>(layout.key.boxH) * boxH / static_cast<float>(key.boxH), alpha, true);
        return drawn;
    }
    drawn.ink = Emit(batch, layout, c, boxW, boxH, alpha);
    return drawn;
}

void TextPainter::DrawString(GeometryBatch& batch, int slot, std::string_view text, SDL_FRect box,
                             const Plain& style) {
    if (text.empty() || !Init()) return;
    LayoutKey key;
    key.text = std::string(text);
    key.pixelSize = style.pixelSize;
    key.boxW = static_cast<int>(std::lround(box.w));
    key.boxH = static_cast<int>(std::lround(box.h));
    key.style = style.bold ? 1 : 0;
    key.alignment = static_cast<int>(style.alignment);
    key.rich = true;
    key.wrap = style.wrap;
    key.truncate = false;
    auto fromSdl = [](SDL_Color s) { return eng::Color(s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, 1.0f); };
    key.color = Pack(fromSdl(style.color));
    if (style.outline.a > 0 && style.outlinePixels > 0) {
        key.outline = Pack(fromSdl(style.outline).WithAlpha(style.outline.a / 255.0f));
        key.outlineRadius = style.outlinePixels;
    }
    // Host strings live in their own range of slots, below every label's instance id.
    Layout& layout = m_layouts[-1000000 - slot];
    if (!(layout.key == key)) {
        layout.key = std::move(key);
        Build(layout);
    }
    layout.lastUsed = m_frame + 1;
    const eng::Vec2 c[4] = {
        {box.x, box.y + box.h}, {box.x, box.y}, {box.x + box.w, box.y}, {box.x + box.w, box.y + box.h}};
    Emit(batch, layout, c, box.w, box.h, style.color.a / 255.0f);
}

void TextPainter::EndFrame() {
    ++m_frame;
    // Sweeping the whole map only every 60 frames keeps the cost low, so entries go slightly late:
    // one stamped 100 expires after frame 3700 and is dropped at 3720.
    if (m_frame % 60 != 0) return;
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        if (m_frame > it->second.lastUsed + kKeepFrames) {
            // A Layout does not free its textures by itself, so they have to be released before
            // the entry is erased.
            FreeSegments(it->second);
            it = m_layouts.erase(it);
        } else {
            ++it;
        }
    }
}
