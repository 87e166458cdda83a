#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/SideBySide.h"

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

void Sprite::TakePixels(Sprite& painted) {
    m_pixels.swap(painted.Buffer());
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
    // Nothing may paint for this run once its sprites are forgotten.
    StopPaintingAside();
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

// A sprite handed to the background painters. The worker paints `copy` only; `sprite` (held, so
// it cannot be gone before it is installed) is touched on the game's thread alone.
struct AsideJob {
    enum class State { Queued, Running, Done };
    std::shared_ptr<Sprite> sprite;
    std::function<void(Sprite&)> paint;
    std::unique_ptr<Sprite> copy;
    // Set: the worker asks this store for the pixels first; `fetched` tells whether it had them.
    Sprites::PaintStore* store = nullptr;
    bool fetched = false;
    State state = State::Queued;  // guarded by the painters' mutex
    std::exception_ptr failure;
};
using AsideJobPtr = std::shared_ptr<AsideJob>;

// A few threads that paint (or read from the store) the art nobody waits for yet, so no frame pays for a
// whole sprite. They start with the first job and are joined in Stop.
class AsidePainters {
public:
    ~AsidePainters() { Stop(); }

    // False when no thread could be had: the caller paints the job itself.
    bool Hand(std::vector<AsideJobPtr> jobs) {
        std::lock_guard lock(m_mutex);
        if (m_threads.empty()) {
            const size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4) -
                                 1;  // 1..3, the game keeps one
            for (size_t i = 0; i < count; ++i) {
                try {
                    m_threads.emplace_back([this] { Work(); });
                } catch (const std::system_error&) {
                    break;
                }
            }
            if (m_threads.empty()) return false;
        }
        for (AsideJobPtr& job : jobs) m_queue.push_back(std::move(job));
        m_wake.notify_all();
        return true;
    }

    // Takes `job` back if no worker has started it.
    bool TakeBack(const AsideJobPtr& job) {
        std::lock_guard lock(m_mutex);
        if (job->state != AsideJob::State::Queued) return false;
        std::erase(m_queue, job);
        return true;
    }
    // Waits until a started `job` is done.
    void Wait(const AsideJobPtr& job) {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return job->state == AsideJob::State::Done; });
    }
    // Takes `job` back if no worker has started it (true), else waits until it is done (false).
    bool TakeBackOrWait(const AsideJobPtr& job) {
        if (TakeBack(job)) return true;
        Wait(job);
        return false;
    }

    // The jobs finished since the last call.
    std::vector<AsideJobPtr> TakeFinished() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_finished, {});
    }

    // Waits for the jobs being painted and joins the threads; returns the jobs never started.
    std::deque<AsideJobPtr> Stop() {
        std::deque<AsideJobPtr> unstarted;
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_mutex);
            unstarted.swap(m_queue);
            threads.swap(m_threads);
            m_stopping = true;
            m_wake.notify_all();
        }
        for (std::thread& t : threads) t.join();
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_finished.clear();
        return unstarted;
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            AsideJobPtr job = std::move(m_queue.front());
            m_queue.pop_front();
            job->state = AsideJob::State::Running;
            lock.unlock();
            try {
                job->fetched = job->store && job->store->Fetch(*job->copy);
                if (!job->fetched) job->paint(*job->copy);
            } catch (...) {
                job->failure = std::current_exception();
            }
            lock.lock();
            job->state = AsideJob::State::Done;
            m_finished.push_back(std::move(job));  // the game's thread drops the last hold, not this one
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<AsideJobPtr> m_queue;
    std::vector<AsideJobPtr> m_finished;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

AsidePainters& Painters() {
    static AsidePainters painters;
    return painters;
}

// Every job handed out and not yet installed, by its sprite (held by the job, so the address is
// not reused meanwhile). The game's thread alone reads and writes this.
std::unordered_map<const Sprite*, AsideJobPtr>& InFlight() {
    static std::unordered_map<const Sprite*, AsideJobPtr> jobs;
    return jobs;
}

// Puts a finished job's pixels into its sprite and tells the store. A sprite nobody holds any
// more but the job is gone: it is dropped unless `needed`.
void Install(const AsideJobPtr& job, bool needed) {
    InFlight().erase(job->sprite.get());
    if (job->failure) std::rethrow_exception(job->failure);
    if (!needed && job->sprite.use_count() <= 1) return;
    job->sprite->TakePixels(*job->copy);
    job->copy.reset();
    if (g_paintStore && !job->fetched) g_paintStore->Keep(*job->sprite);
}

// The sprite is needed now: its job is installed once done, or painted here if not started.
void FinishNow(const AsideJobPtr& job) {
    if (Painters().TakeBackOrWait(job)) {
        InFlight().erase(job->sprite.get());
        if (job->store && job->store == g_paintStore && g_paintStore->Fetch(*job->sprite)) return;
        job->paint(*job->sprite);
        if (g_paintStore) g_paintStore->Keep(*job->sprite);
        return;
    }
    Install(job, true);
}
}  // namespace

void Sprites::SetPaintStore(PaintStore* store) {
    g_paintStore = store;
}

void Sprites::DeferPaint(const std::shared_ptr<Sprite>& sprite, std::function<void(Sprite&)> paint) {
    auto& due = DuePaints();
    // Sprites of earlier runs are gone; their entries go with them.
    std::erase_if(due, [](const auto& e) { return e.second.sprite.expired(); });
    // A painting in progress is of the painter this one replaces: it is waited for and dropped.
    if (auto it = InFlight().find(sprite.get()); it != InFlight().end()) {
        const AsideJobPtr job = it->second;
        Painters().TakeBackOrWait(job);
        InFlight().erase(job->sprite.get());
    }
    due[sprite.get()] = {sprite, std::move(paint)};
}

bool Sprites::PaintIfDue(Sprite& sprite) {
    if (auto it = InFlight().find(&sprite); it != InFlight().end()) {
        FinishNow(AsideJobPtr(it->second));
        return true;
    }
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
    while (!InFlight().empty()) FinishNow(AsideJobPtr(InFlight().begin()->second));
    while (PaintNextDue()) {
    }
}

bool Sprites::PaintDueFor(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (PaintNextDue())
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    return !DuePaints().empty();
}

bool Sprites::PaintDueAside(double seconds) {
    // A painter that threw is reported once the others are in.
    std::exception_ptr failure;
    for (const AsideJobPtr& job : Painters().TakeFinished()) {
        auto it = InFlight().find(job->sprite.get());
        if (it == InFlight().end() || it->second != job) continue;  // installed when it was needed
        try {
            Install(job, false);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    auto& due = DuePaints();
    std::vector<AsideJobPtr> jobs;
    const auto start = std::chrono::steady_clock::now();
    // A store that can be read on any thread is read by the painters too: the game's thread
    // then only hands the jobs out.
    PaintStore* readAside = g_paintStore && g_paintStore->FetchesOnAnyThread() ? g_paintStore : nullptr;
    while (!due.empty()) {
        auto it = due.begin();
        std::shared_ptr<Sprite> sprite = it->second.sprite.lock();
        auto paint = std::move(it->second.paint);
        due.erase(it);
        if (!sprite || !paint) continue;
        if (readAside || !g_paintStore || !g_paintStore->Fetch(*sprite)) {
            auto job = std::make_shared<AsideJob>();
            job->sprite = sprite;
            job->paint = std::move(paint);
            job->store = readAside;
            job->copy = std::make_unique<Sprite>(*sprite);
            jobs.push_back(job);
            InFlight()[sprite.get()] = std::move(job);
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    }
    // The biggest first, so no large one is left to start last.
    std::stable_sort(jobs.begin(), jobs.end(), [](const AsideJobPtr& a, const AsideJobPtr& b) {
        return int64_t{a->sprite->width()} * a->sprite->height() >
               int64_t{b->sprite->width()} * b->sprite->height();
    });
    if (!jobs.empty() && !Painters().Hand(jobs))
        for (const AsideJobPtr& job : jobs) FinishNow(job);  // no thread to be had: painted here
    return !due.empty() || !InFlight().empty();
}

void Sprites::StopPaintingAside() {
    std::deque<AsideJobPtr> unstarted = Painters().Stop();
    for (const AsideJobPtr& job : unstarted) {
        InFlight().erase(job->sprite.get());
        DuePaints()[job->sprite.get()] = {job->sprite, std::move(job->paint)};
    }
    std::vector<AsideJobPtr> done;
    for (const auto& [sprite, job] : InFlight()) done.push_back(job);
    for (const AsideJobPtr& job : done) {
        try {
            Install(job, false);
        } catch (const std::exception& e) {
            Log::Error("Painting sprite '" + job->sprite->name() + "' failed: " + e.what());
        } catch (...) {
            Log::Error("Painting sprite '" + job->sprite->name() + "' failed");
        }
    }
}

bool Sprites::AnyDue() {
    return !DuePaints().empty() || !InFlight().empty();
}

void Sprites::PaintDueNow(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    struct Job {
        std::shared_ptr<Sprite> sprite;
        std::function<void(Sprite&)> paint;
    };
    std::vector<Job> jobs;
    std::vector<AsideJobPtr> started;  // painted in the background: waited for below
    auto& due = DuePaints();
    for (const std::shared_ptr<Sprite>& sprite : sprites) {
        if (!sprite) continue;
        if (auto f = InFlight().find(sprite.get()); f != InFlight().end()) {
            const AsideJobPtr job = f->second;
            if (Painters().TakeBack(job)) {
                InFlight().erase(f);
                jobs.push_back({job->sprite, std::move(job->paint)});
            } else if (std::find(started.begin(), started.end(), job) == started.end()) {
                started.push_back(job);
            }
            continue;
        }
        auto it = due.find(sprite.get());
        if (it == due.end()) continue;
        const bool same = it->second.sprite.lock() == sprite;
        auto paint = std::move(it->second.paint);
        due.erase(it);
        if (!same || !paint) continue;
        if (g_paintStore && g_paintStore->Fetch(*sprite)) continue;
        jobs.push_back({sprite, std::move(paint)});
    }
    auto finishStarted = [&] {
        for (const AsideJobPtr& job : started) {
            Painters().Wait(job);
            Install(job, true);
        }
    };
    if (jobs.empty()) return finishStarted();
    // The biggest first, so no large one is left to start last.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return int64_t{a.sprite->width()} * a.sprite->height() >
               int64_t{b.sprite->width()} * b.sprite->height();
    });
    const size_t workers =
        std::min<size_t>(jobs.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    std::vector<std::exception_ptr> failures(jobs.size());
    SideBySide(jobs.size(), workers, [&](size_t i) {
        try {
            jobs[i].paint(*jobs[i].sprite);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (failures[i]) std::rethrow_exception(failures[i]);
        if (g_paintStore) g_paintStore->Keep(*jobs[i].sprite);
    }
    finishStarted();
}

void Sprites::SetDefaultParticleSprite(std::string_view name) {
    DefaultParticle() = name;
}

const std::string& Sprites::DefaultParticleSprite() {
    return DefaultParticle();
}

}  // namespace eng
