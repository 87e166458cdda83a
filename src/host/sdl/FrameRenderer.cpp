/*
 * Draws the engine's frame into an SDL viewport and, while recording is on, keeps a report of what
 * was drawn. Draw reads the viewport size, builds the world and UI lists, has due art painted,
 * then draws the world and after it the UI through one shared batch. The drawing helpers read the
 * size, view and lists that Draw stores in members, so they depend on having been reached through
 * it. World and UI coordinates run upwards and are flipped here to SDL's downward pixels. Report
 * entries are appended by Record, and callers then fill in further fields on the newest entry.
 */
#include "host/sdl/FrameRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

// Height of the gradient texture. Linear filtering blends between rows when it is stretched over a
// taller screen.
constexpr int kGradientRows = 256;

SDL_Color ToSdl(eng::Color c) {
    auto q = [](float v) { return static_cast<Uint8>(eng::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Alpha is multiplied like the colours, so two tints of alpha 0.5 give 0.25.
eng::Color Mul(eng::Color a, eng::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// What a material does to a renderer's tint, by its shader; the blend mode it draws with.
eng::Color Shade(eng::Color tint, const eng::DrawMaterial* m, SDL_BlendMode* blend) {
    *blend = SDL_BLENDMODE_BLEND;
    // With no material the tint passes through unchanged, and the blend mode has already been set
    // for the caller.
    if (!m) return tint;
    const eng::MaterialProperties& p = m->properties;
    eng::Color c = tint;
    // This applies whatever the shader is; the branches below work on the result.
    if (p.HasColor(eng::Material::kColor)) c = Mul(c, p.GetColor(eng::Material::kColor));
    // Properties can be present without a material, so the shader name is read only behind a null
    // check.
    const std::string_view shader =
        m->material ? std::string_view(m->material->shader()) : std::string_view();
    if (shader == eng::shaders::kDome) {
        // The fade counts the opposite way from the outline branch: 0.25 here leaves 75% of the
        // alpha, while 0.25 there leaves 25%.
        if (p.HasFloat("_SpriteFade")) c.a *= 1.0f - eng::Clamp01(p.GetFloat("_SpriteFade"));
    } else if (shader == eng::shaders::kOutline) {
        if (p.HasFloat("_AlphaIntensity_Fade_2")) c.a *= eng::Clamp01(p.GetFloat("_AlphaIntensity_Fade_2"));
        if (p.HasFloat("_SpriteFade")) c.a *= eng::Clamp01(p.GetFloat("_SpriteFade"));
    } else if (shader == eng::shaders::kLit) {
        if (p.HasColor("_BaseColor")) c = Mul(c, p.GetColor("_BaseColor"));
        // Metal is suggested by moving the colour towards white by at most 30%. With a metallic
        // value of 1, a channel of 0.5 becomes 0.5 + 0.5 * 0.3 = 0.65. Alpha is kept.
        if (p.HasFloat("_Metallic")) {
            const float m01 = eng::Clamp01(p.GetFloat("_Metallic")) * 0.3f;
            c = {eng::Lerp(c.r, 1.0f, m01), eng::Lerp(c.g, 1.0f, m01), eng::Lerp(c.b, 1.0f, m01), c.a};
        }
    } else if (shader == eng::shaders::kAdditive) {
        *blend = SDL_BLENDMODE_ADD;
    }
    return c;
}

// Walks from the object up to its root, putting each parent's name in front, so the result reads
// root first, as in "Canvas/Panel/Button". A null object gives an empty path.
std::string PathOf(const eng::GameObject* o) {
    std::string path;
    for (const eng::GameObject* p = o; p; p = p->parent())
        path = path.empty() ? p->name() : p->name() + "/" + path;
    return path;
}

// Gives the upright box around the points, so a rotated quad is reported by its extent. n must be
// at least 1, since the first point is read unconditionally.
SDL_FRect BoundsOf(const SDL_FPoint* p, int n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A zero-sized `a` means nothing has been gathered yet, and `b` is returned alone. Without that, a
// box starting as {} would pull the origin in: {10, 20, 5, 5} would grow to {0, 0, 15, 25}. A box
// that is flat in one direction still counts.
SDL_FRect Union(SDL_FRect a, SDL_FRect b) {
    if (a.w <= 0 && a.h <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The sprite a particle system's particles are drawn with.
std::string_view ParticleSpriteName(const eng::DrawMaterial* m) {
    // An empty texture name is treated like a missing one. PaintDueArt and DrawParticles both
    // choose through this function, so the sprite prepared is the sprite drawn.
    if (m && m->properties.HasTexture(eng::shaders::kMainTexture) &&
        !m->properties.GetTexture(eng::shaders::kMainTexture).empty())
        return m->properties.GetTexture(eng::shaders::kMainTexture);
    return eng::Sprites::DefaultParticleSprite();
}
}  // namespace

// The gradient, the clip and the text measurements are written only where they apply, so a reader
// has to test for those keys. Strings must be valid UTF-8, or dump throws.
std::string DrawReport::ToJson() const {
    nlohmann::json j;
    j["width"] = width;
    j["height"] = height;
    j["frame"] = {frame.x, frame.y, frame.w, frame.h};
    j["camera"] = hasCamera;
    if (hasGradient) {
        // nlohmann::json turns a list made up of pairs that begin with a string into an object, so
        // this becomes {"top": [r, g, b], "bottom": [r, g, b]}, and the entries below become
        // objects in the same way.
        j["gradient"] = {{"top", {gradientTop.r, gradientTop.g, gradientTop.b}},
                         {"bottom", {gradientBottom.r, gradientBottom.g, gradientBottom.b}}};
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : entries) {
        list.push_back({{"kind", e.kind},
                        {"name", e.name},
                        {"path", e.path},
                        {"tag", e.tag},
                        {"sprite", e.sprite},
                        {"text", e.text},
                        {"rect", {e.rect.x, e.rect.y, e.rect.w, e.rect.h}},
                        {"alpha", e.alpha},
                        {"color", {e.color.r, e.color.g, e.color.b, e.color.a}},
                        {"overlay", e.overlay}});
        // Text added by ReportHostText gets these keys too, holding the values a new entry starts
        // with, because that function does not set them.
        if (e.kind == "text") {
            list.back()["ink"] = {e.ink.x, e.ink.y, e.ink.w, e.ink.h};
            list.back()["outline"] = e.outline;
            list.back()["fontPixels"] = e.fontPixels;
            list.back()["outlinePixels"] = e.outlinePixels;
        }
        if (e.clipped) list.back()["clip"] = {e.clip.x, e.clip.y, e.clip.w, e.clip.h};
    }
    j["entries"] = std::move(list);
    return j.dump(1);
}

// `target` matters only for a software renderer without a window; otherwise it is not looked at.
// Software drawing then goes one of two ways, our raster or prescaled copies, and other renderers
// get neither setting.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : m_renderer(renderer), m_batch(renderer), m_textures(renderer, &m_batch), m_text(renderer, &m_batch) {
    SDL_RendererInfo info{};
    // If the query fails, the renderer is treated as not being software, and drawing takes the
    // texture path.
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (m_software) {
        // SDL's software renderer draws a window into the window's surface, else into the surface
        // it was made for; our raster draws the triangles there itself when it can.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : target;
        // For a window the window itself is handed over without its surface, because SDL replaces
        // that surface when the window changes size. Without a window the fixed target surface is
        // passed.
        if (SpanRaster::CanDrawInto(surface)) {
            m_batch.UseRaster(window, window ? nullptr : surface);
        } else {
            m_batch.SetPrescale(true);
        }
    }
    // Room taken up front so that usual frames do not regrow the lists. A radial fill needs at
    // most seven points: the centre, the two ends of the sweep and four corners.
    m_items.reserve(256);
    m_points.reserve(64);
    m_uvs.reserve(64);
}

// The gradient texture is owned here, whereas the SDL renderer was handed in and is left alone.
// That renderer must still exist at this point, since destroying it also frees its textures.
FrameRenderer::~FrameRenderer() {
    if (m_gradient) SDL_DestroyTexture(m_gradient);
}

// Asks SDL each time instead of returning m_w, which is only as recent as the last Draw. The size
// is that of the viewport, not of the whole window.
int FrameRenderer::outputWidth() const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    return viewport.w;
}

int FrameRenderer::outputHeight() const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    return viewport.h;
}

// Host text has no component behind it, so the name is set by hand after Record. The early return
// matters: Record adds nothing when recording is off, and back() would then change an older entry
// or read an empty list. Draw clears the entries, so a call made before it is lost from that
// frame's report.
void FrameRenderer::ReportHostText(const char* name, const std::string& text, SDL_FRect r) {
    if (!m_record) return;
    Record("text", nullptr, r, 1.0f, eng::Color(1, 1, 1, 1), "", text);
    m_report.entries.back().name = name;
    m_report.entries.back().overlay = true;
}

// Turns the position into a fraction of the visible world rectangle, then into pixels, with y
// flipped; z is ignored. With a view from x = -10 that is 20 wide and a viewport of 800 pixels, x
// = 5 gives 15 / 20 * 800 = 600. The view's width and height must not be zero, which DrawWorld
// checks before it draws.
SDL_FPoint FrameRenderer::WorldToScreen(eng::Vec3 w) const {
    const eng::Rect& r = m_view.worldRect;
    return {(w.x - r.x) / r.width * m_w, (1.0f - (w.y - r.y) / r.height) * m_h};
}

void FrameRenderer::Record(const char* kind, const eng::Component* c, SDL_FRect rect, float alpha,
                           eng::Color color, const std::string& sprite, const std::string& text) {
    if (!m_record) return;
    DrawReport::Entry e;
    e.kind = kind;
    // Without a component, or for one without an object, the name, path and tag stay as a new
    // entry has them.
    if (c && c->gameObject()) {
        e.name = c->gameObject()->name();
        e.path = PathOf(c->gameObject());
        e.tag = c->gameObject()->tag();
    }
    e.sprite = sprite;
    e.text = text;
    // The report is in the picture's pixels: the frame's place in the window is added.
    e.rect = {rect.x + m_report.frame.x, rect.y + m_report.frame.y, rect.w, rect.h};
    e.alpha = alpha;
    e.color = color;
    m_report.entries.push_back(std::move(e));
}

// Works on the newest entry, so it has to follow the Record call for the same item directly. The
// clip rectangle is measured upwards from the bottom: in a picture 600 high, a clip at y = 100
// with height 50 has its top at 600 - 150 = 450.
void FrameRenderer::RecordClip(const eng::ui::DrawItem& item) {
    if (!item.clipped || m_report.entries.empty()) return;
    DrawReport::Entry& e = m_report.entries.back();
    const eng::Rect& c = item.clipRect;
    e.clipped = true;
    e.clip = {c.x + m_report.frame.x, m_h - c.yMax() + m_report.frame.y, c.width, c.height};
}

// The order matters: sizes reach the text painter and the batch before anything is drawn, and both
// lists and the view are ready before PaintDueArt and the drawing passes read them.
void FrameRenderer::Draw() {
    // The game's picture fills the viewport (the host's frame in the window), drawn in its own
    // pixels from its top left.
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    m_w = viewport.w;
    m_h = viewport.h;
    m_text.SetOutputHeight(m_h);
    m_batch.SetTargetSize(m_w, m_h);
    m_batch.ResetStats();
    if (m_record) {
        // Cleared at the start and not at the end, so the report of a frame can be read until the
        // next Draw.
        m_report.entries.clear();
        // Width and height are those of the whole output, while the frame is the viewport's place
        // inside it.
        SDL_GetRendererOutputSize(m_renderer, &m_report.width, &m_report.height);
        m_report.frame = {static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                          static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
        m_report.hasGradient = false;
    }
    // SDL's clip and the batch's clip are separate state, and either one left over from earlier
    // drawing would crop the world.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_batch.SetClip(nullptr);
    eng::RenderQueue::Build(m_items);
    m_view = eng::RenderQueue::MainView();
    m_ui.Build();
    PaintDueArt();
    DrawWorld();
    DrawUi();
    // The last UI item may have left its clip set, and whatever is drawn after this frame's UI
    // must not inherit it.
    m_batch.SetClip(nullptr);
    m_batch.Flush();
    // Read after the flush so that the final batch is counted too.
    m_lastDrawCalls = m_batch.drawCalls();
}

// Being separate from Draw, this leaves room for the host to add its own rectangles and sprites to
// the same frame between the two calls.
void FrameRenderer::EndFrame() {
    m_batch.EndFrame();
    m_textures.EndFrame();
    m_text.EndFrame();
}

// ---------------------------------------------------------------------------------------------
// World

void FrameRenderer::PaintDueArt() {
    // There are two reasons to go on: art that still has to be painted, or a raster that profits
    // from texels prepared early. With neither, the walk over both lists is skipped.
    const bool due = eng::Sprites::AnyDue();
    // Only our own raster makes texels of its own that are worth making side by side.
    if (!due && !m_batch.rastering()) return;
    // Art not painted yet (a first frame) would otherwise be painted one sprite after another as
    // the frame meets it; painted here it is done side by side. Drawing paints what this misses.
    // The same goes for the texels of sprites drawn for the first time (a panel opening).
    std::vector<std::shared_ptr<eng::Sprite>>& sprites = m_frameSprites;
    // The vector is a member so that its storage is reused. It holds shared pointers to the
    // sprites until the next call that gets this far. The same sprite may be listed several times,
    // since repeats are not filtered out here.
    sprites.clear();
    for (const eng::DrawItem& item : m_items) {
        if (!item.renderer) continue;
        // Only the first material counts, as in the functions that draw.
        const eng::DrawMaterial* m = item.materials.empty() ? nullptr : &item.materials[0];
        if (const auto* sr = eng::ComponentCast<const eng::SpriteRenderer>(item.renderer)) {
            // As drawn: not the sky's gradient, not a sprite faded out.
            if (m && m->material && m->material->shader() == eng::shaders::kBackGradient) continue;
            SDL_BlendMode blend;
            // This is the test DrawSpriteItem uses, so art is prepared just for sprites that will
            // be drawn. A zero alpha rules a sprite out under normal blending only.
            if (Shade(item.color, m, &blend).a <= 0.0f && blend == SDL_BLENDMODE_BLEND) continue;
            sprites.push_back(sr->sprite());
        } else if (const auto* ps = eng::ComponentCast<const eng::ParticleSystem>(item.renderer)) {
            if (!ps->particles().empty()) sprites.push_back(eng::Sprites::Find(ParticleSpriteName(m)));
        }
    }
    for (const eng::ui::DrawItem& item : m_ui.items) {
        if (!item.image || item.image->sprite().empty()) continue;
        // As drawn: hidden images (a panel not up yet) wait for the spare-time painting.
        const bool outline = item.outline && item.outline->effectColor().a > 0.0f && item.alpha > 0.0f;
        // Mirrors the condition in DrawUi: an image with a transparent fill still needs its sprite
        // when its outline shows. If one of the two conditions changes, the other should follow.
        if (item.color.a * item.alpha > 0.0f || outline)
            sprites.push_back(eng::Sprites::Find(item.image->sprite()));
    }
    if (due) eng::Sprites::PaintDueNow(sprites);
    m_textures.Prepare(sprites);
}

void FrameRenderer::DrawWorld() {
    if (m_record) m_report.hasCamera = m_view.exists;
    // An opaque sky drawn first covers every pixel: clearing beneath it would be wasted work.
    bool skyFirst = false;
    // Just the front item can qualify, because anything drawn before the sky would need cleared
    // pixels beneath it. Each pointer and list is tested before materials[0] is read.
    if (m_view.exists && !m_items.empty() && m_items.front().sprite && !m_items.front().materials.empty()) {
        const eng::DrawMaterial& m = m_items.front().materials[0];
        skyFirst = m.material && m.material->shader() == eng::shaders::kBackGradient &&
                   m.properties.GetColor("_Color").a >= 1.0f &&
                   (!m.properties.HasColor("_Color2") || m.properties.GetColor("_Color2").a >= 1.0f);
    }
    // SDL_RenderClear ignores the viewport and the clip, so this reaches the area around the frame
    // as well.
    if (!skyFirst) {
        // The camera's alpha is overridden with 1 so that the picture starts opaque. Without a
        // camera the background is black.
        const SDL_Color clear =
            m_view.exists ? ToSdl(m_view.background.WithAlpha(1.0f)) : SDL_Color{0, 0, 0, 255};
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(m_renderer);
    }
    // WorldToScreen and the pixels-per-unit sums divide by these sizes. The world is skipped
    // without a usable view, but the UI is still drawn by Draw.
    if (!m_view.exists || m_view.worldRect.width <= 0 || m_view.worldRect.height <= 0) return;
    // List order is drawing order, so later items cover earlier ones. The component casts here are
    // what allow DrawParticles and DrawTrail to use a plain static_cast; other kinds of renderer
    // are passed over.
    for (const eng::DrawItem& item : m_items) {
        if (!item.renderer) continue;
        if (item.sprite) {
            const eng::DrawMaterial* m = item.materials.empty() ? nullptr : &item.materials[0];
            if (m && m->material && m->material->shader() == eng::shaders::kBackGradient) {
                DrawBackGradient(item);
            } else {
                DrawSpriteItem(item);
            }
        } else if (eng::ComponentCast<const eng::ParticleSystem>(item.renderer)) {
            DrawParticles(item);
        } else if (eng::ComponentCast<const eng::TrailRenderer>(item.renderer)) {
            DrawTrail(item);
        }
    }
}

// Expects at least one material on the item, which DrawWorld has checked. Without a second colour
// the bottom equals the top and the sky is flat.
void FrameRenderer::DrawBackGradient(const eng::DrawItem& item) {
    const eng::MaterialProperties& p = item.materials[0].properties;
    const eng::Color top = p.HasColor("_Color") ? p.GetColor("_Color") : eng::Color::White();
    const eng::Color bottom = p.HasColor("_Color2") ? p.GetColor("_Color2") : top;
    // When both ends are opaque, blending is turned off and the colours are written straight over
    // the pixels.
    const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
    const float w = static_cast<float>(m_w), h = static_cast<float>(m_h);
    if (m_batch.rastering()) {
        // Bands of plain fills, drawn with everything else in the frame's list.
        const int band = 2;
        for (int y = 0; y < m_h; y += band) {
            // The colour is taken at the middle of the band. With a height of 600, the first band
            // uses 1 / 600 and the last, from y = 598, uses 599 / 600.
            const SDL_Color c = ToSdl(eng::Lerp(top, bottom, (y + band * 0.5f) / h));
            // An odd height leaves a last band of one row, which min keeps inside the picture.
            const float y0 = static_cast<float>(y), y1 = static_cast<float>(std::min(y + band, m_h));
            const SDL_FPoint corners[4] = {{0, y0}, {w, y0}, {w, y1}, {0, y1}};
            const SDL_FPoint uv[4] = {};
            m_batch.Quad(nullptr, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, corners, uv, c);
        }
    } else if (m_software) {
        // Bands of plain fills: the software renderer fills rows far faster than it stretches a
        // texture over the screen.
        m_batch.Flush();
        // These fills go straight to SDL and not through the batch, so quads queued earlier had to
        // be flushed first or they would land on top of the sky.
        SDL_SetRenderDrawBlendMode(m_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int band = 2;
        for (int y = 0; y < m_h; y += band) {
            const SDL_Color c = ToSdl(eng::Lerp(top, bottom, (y + band * 0.5f) / h));
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            const SDL_Rect row{0, y, m_w, std::min(band, m_h - y)};
            SDL_RenderFillRect(m_renderer, &row);
        }
    } else {
        DrawGradientTexture(top, bottom, opaque);
    }
    if (m_record) {
        m_report.hasGradient = true;
        m_report.gradientTop = top;
        m_report.gradientBottom = bottom;
        // The entry itself carries the top colour; the bottom one is found in the report's
        // gradient fields.
        Record("gradient", item.renderer, {0, 0, w, h}, 1.0f, top, "", "");
    }
}

void FrameRenderer::DrawGradientTexture(eng::Color top, eng::Color bottom, bool opaque) {
    if (!m_gradient) {
        // A thin texture stretched over the screen, rewritten only when the colours change.
        m_gradient = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 2,
                                       kGradientRows);
        // If the texture cannot be made, no sky is drawn this time, and creation is tried again on
        // the next call.
        if (!m_gradient) return;
        SDL_SetTextureScaleMode(m_gradient, SDL_ScaleModeLinear);
    }
    if (!(top == m_gradientTop) || !(bottom == m_gradientBottom)) {
        std::array<uint8_t, 2 * kGradientRows * 4> px{};
        for (int row = 0; row < kGradientRows; ++row) {
            // Dividing by 255 and not 256 makes the last row exactly the bottom colour.
            const SDL_Color c = ToSdl(eng::Lerp(top, bottom, row / float(kGradientRows - 1)));
            for (int x = 0; x < 2; ++x) {
                // Pixels are four bytes, two to a row: row 3, x = 1 starts at (3 * 2 + 1) * 4 =
                // 28. RGBA32 means the bytes lie in the order r, g, b, a on any machine. The pitch
                // given to SDL below is therefore 8.
                uint8_t* o = &px[(row * 2 + x) * 4];
                o[0] = c.r;
                o[1] = c.g;
                o[2] = c.b;
                o[3] = c.a;
            }
        }
        SDL_UpdateTexture(m_gradient, nullptr, px.data(), 2 * 4);
        m_gradientTop = top;
        m_gradientBottom = bottom;
    }
    const float w = static_cast<float>(m_w), h = static_cast<float>(m_h);
    const SDL_FPoint pts[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // Sample the texel centres only, so the top and bottom rows are the exact colours.
    const float v0 = 0.5f / kGradientRows, v1 = 1.0f - v0;
    // The texture is two texels wide, so u = 0.25 and u = 0.75 are their centres.
    const SDL_FPoint uv[4] = {{0.25f, v0}, {0.75f, v0}, {0.75f, v1}, {0.25f, v1}};
    m_batch.Quad(m_gradient, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, pts, uv,
                 SDL_Color{255, 255, 255, 255});
}

void FrameRenderer::DrawSpriteItem(const eng::DrawItem& item) {
    const auto* sr = eng::ComponentCast<const eng::SpriteRenderer>(item.renderer);
    if (!sr || !sr->sprite()) return;
    SDL_BlendMode blend;
    const eng::Color c = Shade(item.color, item.materials.empty() ? nullptr : &item.materials[0], &blend);
    if (c.a <= 0.0f && blend == SDL_BLENDMODE_BLEND) return;
    SDL_Texture* tex = m_textures.Get(sr->sprite());
    // A sprite without a texture is neither drawn nor reported.
    if (!tex) return;
    const SDL_Color sc = ToSdl(c);
    SDL_FRect bounds{};
    for (const eng::SpriteQuad& q : item.quads) {
        const eng::Rect& l = q.local;
        // Corners go through the object's full matrix one by one, so a rotated or scaled object
        // comes out right. Their order is bottom left, bottom right, top right, top left, and the
        // texture points below must keep to it.
        const eng::Vec3 corners[4] = {
            {l.x, l.y, 0}, {l.xMax(), l.y, 0}, {l.xMax(), l.yMax(), 0}, {l.x, l.yMax(), 0}};
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = WorldToScreen(item.localToWorld.MultiplyPoint(corners[i]));
        const eng::Rect& u = q.uv;
        // Sprite coordinates count upwards while the texture's rows count downwards, hence 1 - v:
        // a bottom edge at v = 0 reads the texture's last row, v = 1.
        const SDL_FPoint uv[4] = {
            {u.x, 1.0f - u.y}, {u.xMax(), 1.0f - u.y}, {u.xMax(), 1.0f - u.yMax()}, {u.x, 1.0f - u.yMax()}};
        m_batch.Quad(tex, blend, p, uv, sc);
        if (m_record) bounds = Union(bounds, BoundsOf(p, 4));
    }
    if (m_record) Record("sprite", item.renderer, bounds, c.a, c, sr->sprite()->name(), "");
}

void FrameRenderer::DrawParticles(const eng::DrawItem& item) {
    const auto& ps = *static_cast<const eng::ParticleSystem*>(item.renderer);
    if (ps.particles().empty()) return;
    const eng::DrawMaterial* m = item.materials.empty() ? nullptr : &item.materials[0];
    SDL_BlendMode blend;
    // Starting from white leaves just the material's own effect, which is then multiplied into
    // each particle's colour.
    const eng::Color tint = Shade(eng::Color::White(), m, &blend);
    const std::string_view spriteName = ParticleSpriteName(m);
    const eng::Sprite* sprite = nullptr;
    SDL_Texture* tex = m_textures.Get(spriteName, &sprite);
    // Without a texture the particles still appear, as plain squares in their own colours.
    if (!tex) tex = m_textures.White();
    const eng::Mat4 toWorld = ps.SimulationToWorld();
    // Taken from the height: a viewport of 600 pixels showing 10 units gives 60 pixels per unit,
    // used for widths as well.
    const float pixelsPerUnit = m_h / m_view.worldRect.height;
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto& trails = ps.trails();
    SDL_FRect bounds{};
    for (const eng::Particle& p : ps.particles()) {
        const eng::Color c = Mul(p.GetCurrentColor(ps), tint);
        if (c.a <= 0.0f) continue;
        const float size = p.GetCurrentSize(ps);
        const SDL_FPoint centre = WorldToScreen(toWorld.MultiplyPoint(p.position));
        // The tail is drawn before the particle's square, so that the square covers its wide end.
        if (trails.enabled) {
            const SDL_FPoint tail = WorldToScreen(toWorld.MultiplyPoint(ps.TrailTail(p)));
            const eng::Color head = trails.inheritParticleColor ? Mul(c, trails.colorOverTrail.color())
                                                                : trails.colorOverTrail.color();
            const float half = size * trails.widthOverTrail * pixelsPerUnit * 0.5f;
            float dx = tail.x - centre.x, dy = tail.y - centre.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            // A tail shorter than half a pixel is left out, which also keeps the division below
            // away from zero.
            if (len > 0.5f) {
                dx /= len;
                dy /= len;
                // (-dy, dx) is the direction turned by a right angle, so the first two corners lie
                // on either side of the particle and the last two on either side of the tail's
                // end. The far end narrows to 30% of the width, and the colours, in the same
                // corner order, fade to transparent there.
                const SDL_FPoint q[4] = {{centre.x - dy * half, centre.y + dx * half},
                                         {centre.x + dy * half, centre.y - dx * half},
                                         {tail.x + dy * half * 0.3f, tail.y - dx * half * 0.3f},
                                         {tail.x - dy * half * 0.3f, tail.y + dx * half * 0.3f}};
                const SDL_Color hc = ToSdl(head), tc = ToSdl(head.WithAlpha(0.0f));
                const SDL_Color cs[4] = {hc, hc, tc, tc};
                m_batch.Quad(m_textures.White(), blend, q, uv, cs);
            }
        }
        float half = size * pixelsPerUnit * 0.5f;
        // In software, sizes snap to steps of 4 pixels so that particles share a few scaled copies
        // of their texture instead of each being stretched as it is drawn.
        if (m_software) half = std::max(1.0f, std::round(half * 0.5f) * 2.0f);
        const SDL_FPoint q[4] = {{centre.x - half, centre.y - half},
                                 {centre.x + half, centre.y - half},
                                 {centre.x + half, centre.y + half},
                                 {centre.x - half, centre.y + half}};
        m_batch.Quad(tex, blend, q, uv, ToSdl(c));
        // The reported box covers the squares but not the tails.
        if (m_record) bounds = Union(bounds, BoundsOf(q, 4));
    }
    if (m_record) Record("particles", item.renderer, bounds, tint.a, tint, std::string(spriteName), "");
}

void FrameRenderer::DrawTrail(const eng::DrawItem& item) {
    const auto& trail = *static_cast<const eng::TrailRenderer*>(item.renderer);
    const int n = trail.positionCount();
    // One point makes no ribbon, and the n - 1 used as a divisor below would be zero.
    if (n < 2) return;
    const eng::DrawMaterial* m = item.materials.empty() ? nullptr : &item.materials[0];
    SDL_BlendMode blend;
    const eng::Color tint = Shade(eng::Color::White(), m, &blend);
    const float pixelsPerUnit = m_h / m_view.worldRect.height;
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Texture* white = m_textures.White();
    SDL_FRect bounds{};
    // Oldest point first; t runs 1 (oldest) .. 0 (newest).
    auto edge = [&](int i, SDL_FPoint* left, SDL_FPoint* right, SDL_Color* color) {
        // The direction comes from the neighbours on both sides, so the two segments meeting at a
        // point share one edge and the ribbon has no gap at bends. At the ends the point itself
        // takes the place of the neighbour it lacks.
        const SDL_FPoint p = WorldToScreen(trail.GetPosition(i));
        const int a = std::max(0, i - 1), b = std::min(n - 1, i + 1);
        const SDL_FPoint pa = WorldToScreen(trail.GetPosition(a)), pb = WorldToScreen(trail.GetPosition(b));
        float dx = pb.x - pa.x, dy = pb.y - pa.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0.0f) {
            dx /= len;
            dy /= len;
        } else {
            // Neighbours at the same spot give no direction, so a fixed one avoids dividing by
            // zero.
            dx = 0;
            dy = 1;
        }
        // With five points, i = 0 gives 1, i = 1 gives 0.75 and i = 4 gives 0.
        const float t = 1.0f - static_cast<float>(i) / (n - 1);
        const float half = trail.WidthAt(t) * pixelsPerUnit * 0.5f;
        *left = {p.x - dy * half, p.y + dx * half};
        *right = {p.x + dy * half, p.y - dx * half};
        *color = ToSdl(Mul(trail.ColorAt(t), tint));
    };
    SDL_FPoint l0, r0;
    SDL_Color c0;
    edge(0, &l0, &r0, &c0);
    for (int i = 1; i < n; ++i) {
        SDL_FPoint l1, r1;
        SDL_Color c1;
        edge(i, &l1, &r1, &c1);
        // The corners run round the quad; listing l1 before r1 would cross its sides. The colours
        // follow the same order, and the finished edge is carried on as the start of the next
        // segment.
        const SDL_FPoint q[4] = {l0, r0, r1, l1};
        const SDL_Color cs[4] = {c0, c0, c1, c1};
        m_batch.Quad(white, blend, q, uv, cs);
        if (m_record) bounds = Union(bounds, BoundsOf(q, 4));
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
    if (m_record) Record("trail", item.renderer, bounds, tint.a, tint, "", "");
}

// ---------------------------------------------------------------------------------------------
// UI

bool FrameRenderer::Overlay(const eng::ui::DrawItem& item) const {
    // An index beyond the canvas list counts as not being an overlay.
    return item.canvas < m_ui.canvases.size() &&
           m_ui.canvases[item.canvas].mode == eng::ui::RenderMode::ScreenSpaceOverlay;
}

void FrameRenderer::DrawUi() {
    // Items are drawn in list order. The clip is set or removed for each one, so a clipped item
    // does not affect the next. An item with both text and image is drawn as text.
    for (const eng::ui::DrawItem& item : m_ui.items) {
        const float alpha = item.color.a * item.alpha;
        if (item.clipped) {
            const eng::Rect& c = item.clipRect;
            // SDL wants the top edge in downward pixels: in a picture 600 high, a clip reaching up
            // to 500 starts at y = 100.
            const SDL_Rect clip{static_cast<int>(std::floor(c.x)),
                                static_cast<int>(std::floor(m_h - c.yMax())),
                                static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
            m_batch.SetClip(&clip);
        } else {
            m_batch.SetClip(nullptr);
        }
        if (item.text) {
            if (alpha > 0.0f) {
                const TextPainter::Drawn drawn = m_text.DrawLabel(m_batch, item);
                if (m_record) {
                    SDL_FPoint p[4];
                    for (int i = 0; i < 4; ++i) p[i] = {item.corners[i].x, m_h - item.corners[i].y};
                    // The rectangle is the item's layout box, and the text is recorded without its
                    // rich text tags. What was really painted is kept apart as the ink.
                    Record("text", item.graphic, BoundsOf(p, 4), alpha, item.color, "",
                           eng::ui::RichText::Strip(item.text->text()));
                    DrawReport::Entry& e = m_report.entries.back();
                    // In the picture's pixels, as the rect: the frame's place in the window added.
                    e.ink = drawn.ink;
                    // An empty ink box means nothing was painted; it is left unmoved so that it
                    // does not look like a place in the window.
                    if (e.ink.w > 0 || e.ink.h > 0) {
                        e.ink.x += m_report.frame.x;
                        e.ink.y += m_report.frame.y;
                    }
                    e.fontPixels = drawn.pixelSize;
                    e.outlinePixels = drawn.outlinePixels;
                    e.outline = item.outline && item.outline->effectColor().a > 0.0f;
                    e.overlay = Overlay(item);
                    RecordClip(item);
                }
            }
        } else if (item.image) {
            // A fully transparent image is still drawn when its outline is visible, unless the
            // item's own alpha hides both.
            if (alpha > 0.0f || (item.outline && item.outline->effectColor().a > 0.0f && item.alpha > 0.0f))
                DrawUiImage(item);
        }
    }
}

void FrameRenderer::DrawUiImage(const eng::ui::DrawItem& item) {
    const eng::ui::Image& im = *item.image;
    const eng::Sprite* sprite = nullptr;
    SDL_Texture* tex = im.sprite().empty() ? nullptr : m_textures.Get(im.sprite(), &sprite);
    if (!tex) {
        // No sprite: a plain rectangle in the image's colour, as an unset image shows.
        tex = m_textures.White();
        // EmitImage takes a null sprite to mean a plain rectangle, with no borders or proportions
        // to keep.
        sprite = nullptr;
    }
    if (item.outline) {
        const eng::ui::Outline& o = *item.outline;
        eng::Color oc = o.effectColor();
        // With an outline alpha of 1, an item alpha of 0.8 and an image alpha of 0.5, the outline
        // gets 0.4 if it follows the image's alpha and 0.8 if not.
        oc.a *= item.alpha * (o.useGraphicAlpha() ? item.color.a : 1.0f);
        if (oc.a > 0.0f) {
            // The outline is the same shape drawn four times, shifted diagonally, before the image
            // so that it lies underneath. The distance is scaled from canvas units to pixels.
            const eng::Vec2 d = o.effectDistance() * item.pixelsPerUnit;
            for (eng::Vec2 off :
                 {eng::Vec2{d.x, -d.y}, eng::Vec2{-d.x, -d.y}, eng::Vec2{d.x, d.y}, eng::Vec2{-d.x, d.y}})
                EmitImage(item, tex, sprite, oc, off);
        }
    }
    const eng::Color c = item.color.WithAlpha(item.color.a * item.alpha);
    if (c.a > 0.0f) EmitImage(item, tex, sprite, c, {0, 0});
    // Reported even when just the outline was visible; the rectangle is the image's own, without
    // the outline's shift.
    if (m_record) {
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = {item.corners[i].x, m_h - item.corners[i].y};
        Record("image", item.graphic, BoundsOf(p, 4), c.a, c, im.sprite(), "");
        m_report.entries.back().overlay = Overlay(item);
        RecordClip(item);
    }
}

void FrameRenderer::EmitImage(const eng::ui::DrawItem& item, SDL_Texture* tex, const eng::Sprite* sprite,
                              eng::Color color, eng::Vec2 offset) {
    using eng::ui::Image;
    const Image& im = *item.image;
    // Corners in render-target pixels (y down): bl, tl, tr, br. A point (u, v) of the rectangle,
    // v up, maps to bl + (br - bl) u + (tl - bl) v.
    eng::Vec2 c[4];
    // The offset points upwards like the corners, so its y is subtracted as well.
    for (int i = 0; i < 4; ++i) c[i] = {item.corners[i].x + offset.x, m_h - item.corners[i].y - offset.y};
    const eng::Vec2 origin = c[0], across = c[3] - c[0], up = c[1] - c[0];
    auto at = [&](float u, float v) {
        const eng::Vec2 p = origin + across * u + up * v;
        return SDL_FPoint{p.x, p.y};
    };
    auto texAt = [](float u, float v) { return SDL_FPoint{u, 1.0f - v}; };
    const SDL_Color sc = ToSdl(color);
    auto quad = [&](float u0, float v0, float u1, float v1, float tu0, float tv0, float tu1, float tv1) {
        // Empty pieces are dropped here, which lets the slicing code below pass zero-width cells
        // without checking.
        if (u1 <= u0 || v1 <= v0) return;
        const SDL_FPoint p[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
        const SDL_FPoint uv[4] = {texAt(tu0, tv0), texAt(tu1, tv0), texAt(tu1, tv1), texAt(tu0, tv1)};
        m_batch.Quad(tex, SDL_BLENDMODE_BLEND, p, uv, sc);
    };
    // These are edge lengths and not differences in x and y, so borders and proportions hold for a
    // rotated rectangle too.
    const float widthPx = across.Magnitude(), heightPx = up.Magnitude();
    if (widthPx <= 0.0f || heightPx <= 0.0f) return;

    Image::Type type = im.type();
    if (!sprite && type == Image::Type::Sliced) type = Image::Type::Simple;
    if (type == Image::Type::Sliced || type == Image::Type::Tiled) {
        const eng::SpriteBorder& b = sprite ? sprite->border() : eng::SpriteBorder{};
        if (!sprite || b.IsZero()) {
            quad(0, 0, 1, 1, 0, 0, 1, 1);
            return;
        }
        // Borders are sprite pixels; one sprite pixel is one canvas unit at 100 pixels per unit.
        const float unit = item.pixelsPerUnit * 100.0f / sprite->pixelsPerUnit();
        // Borders become fractions of the rectangle: 20 sprite pixels at unit 2 in a rectangle 200
        // pixels wide give 0.2.
        float l = b.left * unit / widthPx, r = b.right * unit / widthPx;
        float bo = b.bottom * unit / heightPx, t = b.top * unit / heightPx;
        // Borders wider than the rectangle shrink in proportion so they do not overlap: 0.9 and
        // 0.6 become 0.6 and 0.4, leaving no middle.
        if (l + r > 1.0f) {
            const float k = 1.0f / (l + r);
            l *= k;
            r *= k;
        }
        if (bo + t > 1.0f) {
            const float k = 1.0f / (bo + t);
            bo *= k;
            t *= k;
        }
        // The texture cuts come from the unscaled borders, so a shrunken corner still shows its
        // whole piece of the art.
        const float tl = b.left / sprite->width(), tr = 1.0f - b.right / sprite->width();
        const float tb = b.bottom / sprite->height(), tt = 1.0f - b.top / sprite->height();
        // Four cut lines in each direction bound a grid of 3 by 3 cells. v runs upwards, so row 0
        // is the bottom one.
        const float us[4] = {0, l, 1 - r, 1}, vs[4] = {0, bo, 1 - t, 1};
        const float tus[4] = {0, tl, tr, 1}, tvs[4] = {0, tb, tt, 1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                quad(us[x], vs[y], us[x + 1], vs[y + 1], tus[x], tvs[y], tus[x + 1], tvs[y + 1]);
        return;
    }
    if (type == Image::Type::Simple) {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (im.preserveAspect() && sprite) {
            const float spriteAspect = static_cast<float>(sprite->width()) / sprite->height();
            const float rectAspect = widthPx / heightPx;
            // The sprite is fitted inside and centred. A 2:1 sprite in a square gets h = 1 / 2 and
            // fills v from 0.25 to 0.75; a 1:2 sprite is narrowed in u the same way.
            if (spriteAspect > rectAspect) {
                const float h = rectAspect / spriteAspect;
                v0 = (1 - h) * 0.5f;
                v1 = v0 + h;
            } else {
                const float w = spriteAspect / rectAspect;
                u0 = (1 - w) * 0.5f;
                u1 = u0 + w;
            }
        }
        quad(u0, v0, u1, v1, 0, 0, 1, 1);
        return;
    }
    // Filled.
    const float f = im.fillAmount();
    if (f <= 0.0f) return;
    switch (im.fillMethod()) {
        case Image::FillMethod::Horizontal:
            // The texture is cut together with the rectangle, so filling uncovers the picture and
            // does not squeeze it. With f = 0.25 from the far side, both run from u = 0.75 to 1.
            if (im.fillOrigin() == 1) {
                quad(1 - f, 0, 1, 1, 1 - f, 0, 1, 1);
            } else {
                quad(0, 0, f, 1, 0, 0, f, 1);
            }
            return;
        case Image::FillMethod::Vertical:
            if (im.fillOrigin() == 1) {
                quad(0, 1 - f, 1, 1, 0, 1 - f, 1, 1);
            } else {
                quad(0, 0, 1, f, 0, 0, 1, f);
            }
            return;
        default:
            break;
    }
    // A full radial fill is the whole rectangle. Handling it here means the fan below deals only
    // with part sweeps, whose start and end differ.
    if (f >= 1.0f) {
        quad(0, 0, 1, 1, 0, 0, 1, 1);
        return;
    }
    // Radial fills, worked out in the rectangle's own 0..1 space: a fan from the fill's centre,
    // through the corners the swept angle passes, to where the sweep ends.
    eng::Vec2 centre{0.5f, 0.5f};
    float start = 0.0f, total = 360.0f;  // degrees; clockwise sweeps turn towards smaller angles
    // The mask keeps the index within the four-entry tables.
    const int o = im.fillOrigin() & 3;
    if (im.fillMethod() == Image::FillMethod::Radial360) {
        // Angles are counted from the right, with positive ones turning towards the top. Origin 0
        // therefore starts at -90, straight down.
        static const float kStart[4] = {-90, 0, 90, 180};
        start = kStart[o];
    } else if (im.fillMethod() == Image::FillMethod::Radial180) {
        // The centre sits in the middle of a side. Origin 0 is the bottom side: a clockwise sweep
        // starts at 180, pointing left, and passes over the top towards the right.
        static const eng::Vec2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kStart[4] = {180, 90, 0, -90};
        centre = kCentre[o];
        start = kStart[o];
        total = 180.0f;
    } else {
        // The centre is a corner. Origin 0 is the bottom left one, from which a clockwise sweep
        // turns from straight up, 90, to the right, 0.
        static const eng::Vec2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kStart[4] = {90, 0, -90, 180};
        centre = kCentre[o];
        start = kStart[o];
        total = 90.0f;
    }
    const float dir = im.fillClockwise() ? -1.0f : 1.0f;
    // A half or quarter fill that runs the other way starts from the far end of its arc.
    if (!im.fillClockwise() && total < 360.0f) start -= total;
    // For a half fill from origin 0, clockwise runs from 180 down; the other way starts at 180 -
    // 180 = 0 and runs up. An amount of 0.5 sweeps 90 degrees in either case.
    const float sweep = total * f;
    auto boundary = [&](float deg) {
        const float a = deg * eng::kDegToRad;
        const float dx = std::cos(a), dy = std::sin(a);
        // Finds how far the ray goes before it meets the nearest side: from (0.5, 0.5) at 0
        // degrees t is 0.5 and the point is (1, 0.5). The small thresholds ignore sides the ray
        // runs along. From (0.5, 0) at 180 degrees the sine is a tiny rounding remainder, and
        // without them it could give t = 0 and collapse the point onto the centre.
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1.0f - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1.0f - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
        return eng::Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    m_points.clear();
    m_uvs.clear();
    // A point in the rectangle's 0..1 space serves as both position and texture coordinate, so the
    // picture stays in place as the fill grows.
    auto push = [&](eng::Vec2 p) {
        m_points.push_back(at(p.x, p.y));
        m_uvs.push_back(texAt(p.x, p.y));
    };
    push(centre);
    push(boundary(start));
    // Corners passed on the way, in sweep order.
    std::array<std::pair<float, eng::Vec2>, 4> corners{};
    int cornerCount = 0;
    for (eng::Vec2 k : {eng::Vec2{0, 0}, eng::Vec2{1, 0}, eng::Vec2{1, 1}, eng::Vec2{0, 1}}) {
        // In a quarter fill the centre is itself a corner and has no angle from itself.
        if (std::fabs(k.x - centre.x) < 1e-6f && std::fabs(k.y - centre.y) < 1e-6f) continue;
        float a = std::atan2(k.y - centre.y, k.x - centre.x) * eng::kRadToDeg;
        // How far the corner lies beyond the start, measured in the sweep's direction. For a full
        // circle from -90 clockwise, the corner (0, 0) at -135 gives 45 and (0, 1) at 135 gives
        // -225, which becomes 135. Adding 720 keeps the value positive, because fmod keeps the
        // sign of its input.
        float rel = (a - start) * dir;
        rel = std::fmod(rel + 720.0f, 360.0f);
        // The margins leave out corners that fall on the start or the end, since boundary supplies
        // those points already.
        if (rel > 1e-4f && rel < sweep - 1e-4f) corners[cornerCount++] = {rel, k};
    }
    // The corners were listed in one fixed turn, which need not match the start angle or
    // direction. Out of order, the fan's triangles would overlap. With at most four entries an
    // insertion sort is enough.
    for (int i = 1; i < cornerCount; ++i)
        for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < cornerCount; ++i) push(corners[i].second);
    push(boundary(start + dir * sweep));
    // In the full-circle case above with f = 0.5, the fan is the centre, the bottom middle, (0,
    // 0), (0, 1) and the top middle. Both vectors are reused by the next radial fill.
    m_batch.Fan(tex, SDL_BLENDMODE_BLEND, m_points.data(), m_uvs.data(), static_cast<int>(m_points.size()),
                sc);
}

// ---------------------------------------------------------------------------------------------
// Host screens

void FrameRenderer::FillRect(SDL_FRect r, SDL_Color c) {
    // The rectangle is in viewport pixels with y down, so nothing is flipped. The white texture
    // lets the vertex colour come through as it is.
    const SDL_FPoint p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m_batch.Quad(m_textures.White(), SDL_BLENDMODE_BLEND, p, uv, c);
}

void FrameRenderer::DrawSprite(const char* name, SDL_FRect r, SDL_Color c, bool sliced, float borderScale) {
    const eng::Sprite* sprite = nullptr;
    SDL_Texture* tex = m_textures.Get(name, &sprite);
    // An unknown sprite draws nothing here, unlike a UI image, which falls back to a plain
    // rectangle.
    if (!tex || !sprite) return;
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_FPoint p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        m_batch.Quad(tex, SDL_BLENDMODE_BLEND, p, uv, c);
    };
    const eng::SpriteBorder& b = sprite->border();
    // Without slicing, or without borders to slice by, the sprite is stretched over the whole
    // rectangle.
    if (!sliced || b.IsZero()) {
        quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 1, 1);
        return;
    }
    float l = b.left * borderScale, rr = b.right * borderScale, t = b.top * borderScale,
          bo = b.bottom * borderScale;
    // Borders too large for the rectangle are scaled down together: 30 and 30 in a width of 40
    // become 20 and 20, and the empty middle is skipped by quad.
    if (l + rr > r.w) {
        const float k = r.w / (l + rr);
        l *= k;
        rr *= k;
    }
    if (t + bo > r.h) {
        const float k = r.h / (t + bo);
        t *= k;
        bo *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
    const float ys[4] = {r.y, r.y + t, r.y + r.h - bo, r.y + r.h};
    // Taken from the unscaled borders: 16 pixels of a sprite 64 wide cut at u = 0.25, whatever
    // borderScale is. As y runs down here, the top border comes first, the reverse of EmitImage.
    const float us[4] = {0, b.left / sprite->width(), 1 - b.right / sprite->width(), 1};
    const float vs[4] = {0, b.top / sprite->height(), 1 - b.bottom / sprite->height(), 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            quad(xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1]);
}
