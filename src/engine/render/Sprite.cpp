#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"

namespace eng {

Color32 Color32::From(Color c) {
    auto q = [](float v) {
        if (!(v > 0.0f)) return uint8_t{0};  // NaN too
        if (v >= 1.0f) return uint8_t{255};
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

namespace {
int CleanSide(int v, const std::string& name, const char* what) {
    if (v >= 1 && v <= Sprite::kMaxSide) return v;
    Log::Error("Sprite '" + name + "': " + what + " " + std::to_string(v) + " is outside 1.." +
               std::to_string(Sprite::kMaxSide) + "; clamped");
    return std::clamp(v, 1, Sprite::kMaxSide);
}
}  // namespace

Sprite::Sprite(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot)
    : m_name(std::move(name)),
      m_width(CleanSide(width, m_name, "width")),
      m_height(CleanSide(height, m_name, "height")),
      m_ppu(pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 100.0f),
      m_pivot(pivot) {
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        Log::Error("Sprite '" + m_name + "': pixels per unit must be positive; using 100");
}

void Sprite::SetBorder(SpriteBorder b) {
    auto clean = [](float v, float limit) { return std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, limit); };
    b.left = clean(b.left, float(m_width));
    b.right = clean(b.right, float(m_width) - b.left);
    b.bottom = clean(b.bottom, float(m_height));
    b.top = clean(b.top, float(m_height) - b.bottom);
    m_border = b;
}

Rect Sprite::localRect() const {
    const Vec2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Color32 Sprite::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    const size_t o = ByteOffset(x, y);
    const std::vector<uint8_t>& px = Buffer();
    return {px[o], px[o + 1], px[o + 2], px[o + 3]};
}

void Sprite::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const size_t o = ByteOffset(x, y);
    std::vector<uint8_t>& px = Buffer();
    px[o] = c.r;
    px[o + 1] = c.g;
    px[o + 2] = c.b;
    px[o + 3] = c.a;
    ++m_revision;
}

// ---------------------------------------------------------------------------------------------

namespace {
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> registry;
    return registry;
}
}  // namespace

std::shared_ptr<Sprite> Sprites::Create(std::string_view name, int width, int height, float pixelsPerUnit,
                                        Vec2 pivot) {
    auto s = std::make_shared<Sprite>(std::string(name), width, height, pixelsPerUnit, pivot);
    Registry()[std::string(name)] = s;
    return s;
}

std::shared_ptr<Sprite> Sprites::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it != reg.end() ? it->second : nullptr;
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> out;
    for (const auto& [name, s] : Registry()) out.push_back(name);
    return out;
}

void Sprites::Clear() {
    Registry().clear();
}

namespace {
struct DuePaint {
    std::weak_ptr<Sprite> sprite;
    std::function<void(Sprite&)> paint;
};
std::unordered_map<const Sprite*, DuePaint>& DuePaints() {
    static std::unordered_map<const Sprite*, DuePaint> due;
    return due;
}
std::string& DefaultParticle() {
    static std::string name;
    return name;
}
Sprites::PaintStore* g_paintStore = nullptr;

void RunPaint(Sprite& sprite, const std::function<void(Sprite&)>& paint) {
    if (g_paintStore && g_paintStore->Fetch(sprite)) return;
    paint(sprite);
    if (g_paintStore) g_paintStore->Keep(sprite);
}
}  // namespace

void Sprites::SetPaintStore(PaintStore* store) {
    g_paintStore = store;
}

void Sprites::DeferPaint(const std::shared_ptr<Sprite>& sprite, std::function<void(Sprite&)> paint) {
    auto& due = DuePaints();
    // Sprites of earlier runs are gone; their entries go with them.
    std::erase_if(due, [](const auto& e) { return e.second.sprite.expired(); });
    due[sprite.get()] = {sprite, std::move(paint)};
}

bool Sprites::PaintIfDue(Sprite& sprite) {
    auto& due = DuePaints();
    auto it = due.find(&sprite);
    if (it == due.end()) return false;
    // The entry is for this very sprite only while it lives (an address can be reused).
    const bool same = it->second.sprite.lock().get() == &sprite;
    auto paint = std::move(it->second.paint);
    due.erase(it);
    if (!same || !paint) return false;
    RunPaint(sprite, paint);
    return true;
}

namespace {
// Paints the first due sprite (if it still lives); false when none was due.
bool PaintNextDue() {
    auto& due = DuePaints();
    if (due.empty()) return false;
    auto it = due.begin();
    std::shared_ptr<Sprite> sprite = it->second.sprite.lock();
    auto paint = std::move(it->second.paint);
    due.erase(it);
    if (sprite && paint) RunPaint(*sprite, paint);
    return true;
}
}  // namespace

void Sprites::PaintAllDue() {
    while (PaintNextDue()) {
    }
}

bool Sprites::PaintDueFor(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (PaintNextDue())
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    return !DuePaints().empty();
}

bool Sprites::AnyDue() {
    return !DuePaints().empty();
}

void Sprites::PaintDueNow(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    struct Job {
        std::shared_ptr<Sprite> sprite;
        std::function<void(Sprite&)> paint;
    };
    std::vector<Job> jobs;
    auto& due = DuePaints();
    for (const std::shared_ptr<Sprite>& sprite : sprites) {
        if (!sprite) continue;
        auto it = due.find(sprite.get());
        if (it == due.end()) continue;
        const bool same = it->second.sprite.lock() == sprite;
        auto paint = std::move(it->second.paint);
        due.erase(it);
        if (!same || !paint) continue;
        if (g_paintStore && g_paintStore->Fetch(*sprite)) continue;
        jobs.push_back({sprite, std::move(paint)});
    }
    if (jobs.empty()) return;
    // The biggest first, so no large one is left to start last.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return int64_t{a.sprite->width()} * a.sprite->height() >
               int64_t{b.sprite->width()} * b.sprite->height();
    });
    const size_t workers =
        std::min<size_t>(jobs.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> failures(jobs.size());
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].paint(*jobs[i].sprite);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: this one paints the rest
        }
    }
    work();
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (failures[i]) std::rethrow_exception(failures[i]);
        if (g_paintStore) g_paintStore->Keep(*jobs[i].sprite);
    }
}

void Sprites::SetDefaultParticleSprite(std::string_view name) {
    DefaultParticle() = name;
}

const std::string& Sprites::DefaultParticleSprite() {
    return DefaultParticle();
}

}  // namespace eng
