#include "host/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "data/CipherWarmUp.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Store.h"
#include "engine/render/Sprite.h"
#include "game/GameBoot.h"
#include "host/ScriptRunner.h"
#include "host/sdl/ArtCache.h"
#include "host/sdl/FrameRenderer.h"
#include "host/sdl/KitLook.h"
#include "host/sdl/KitOverlay.h"
#include "host/sdl/MemoryReserve.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlDevice.h"
#include "host/sdl/WindowFrame.h"
#include "platform/Device.h"

namespace {

// Scripted runs step exact frames of this length and do not wait for the clock, so a script plays
// the same in the window as headless, only as fast as the window can draw.
constexpr double kScriptFrame = 1.0 / 60.0;
// The script's coordinates are pixels of the reference screen.
constexpr float kScriptWidth = 1080.0f, kScriptHeight = 1920.0f;
// Art not drawn yet is handed to the background painters (who read it from the art cache or
// paint it) in at most this much of each frame's time.
constexpr double kPaintSliceSeconds = 0.002;
// The text painter's cache entry of the notice shown while saves fail (the kit's screens use
// numbers below 100).
constexpr int kUnsavedNoticeSlot = 900;
// Heap memory touched ahead at start: about what the first screens make in texels and labels.
constexpr size_t kMemoryReserveBytes = 40u * 1024 * 1024;

class SdlHost : public ScriptRunner::Host {
public:
    explicit SdlHost(const HostOptions& options) : m_options(options) {}
    int Run();

    // A script plays as a player would: touches and keys arrive as SDL events in the window, the
    // kit's screens are the window's own, and frames are stepped at the script's frame length.
    long RunFrames(long frames) override;
    bool Ended() const override { return m_quit; }
    bool Paused() const override { return m_paused; }
    void Touch(eng::TouchEvent phase, eng::Vec2 point, ScriptRunner::Space space) override;
    void KeyBack() override;
    void SetPaused(bool paused) override;
    void Quit() override;
    void QueueVideo(VideoOutcome outcome) override { m_scriptedVideo = outcome; }
    bool CloseNotice() override;
    void WriteState(const std::string& line) override { std::cout << line << '\n' << std::flush; }
    bool Screenshot(const std::string& file) override;

private:
    bool OpenWindow();
    void CloseWindow();
    void PollEvents();
    void HandleEvent(const SDL_Event& e);
    void Pointer(int finger, eng::TouchEvent ev, SDL_FPoint renderPx);
    void CancelEngineTouches();
    void ScreenChanged();
    // Places the frame in the window as it is now (at the start and when the window changes).
    void UseFrame();
    // The renderer draws the game into the frame; the bars are filled after the game's picture.
    void DrawInFrame();
    void FinishPicture();
    // While saves fail, a small notice over the top of the game's picture says so.
    void DrawUnsavedNotice();
    void Frame(double dt);
    // While paused: the window shows the last picture again when it needs one (uncovered), from
    // the same state, so nothing new is drawn.
    void ShowLastPicture();
    bool WriteScreenshot(const std::string& path);

    // --- scripts ---
    // Plays the script, then --frames more frames; false when a command failed (exit code 2).
    bool PlayScript();
    void PushMouse(Uint32 type, SDL_FPoint window);
    void PushKey(Uint32 type);
    void DriveScriptedVideo();
    // Between the window's points (SDL's mouse events) and the game's frame pixels.
    SDL_FPoint FrameToWindow(SDL_FPoint p) const;
    SDL_FPoint WindowToRender(float x, float y) const;

    const HostOptions& m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<FrameRenderer> m_renderer;
    SdlAudio m_audio;
    std::jthread m_cipherWarmUp;  // started with the window, joined at close
    MemoryReserve m_memoryReserve;
    SdlDevice m_device;
    KitOverlay m_overlayScreens;  // installed as the kit's screens while the host runs
    KitOverlay* m_overlay = &m_overlayScreens;
    // The game's screen: the frame's size, not the window's.
    WindowFrame m_frame;
    int m_w = 0, m_h = 0;
    bool m_quit = false;
    bool m_paused = false;
    bool m_minimised = false;
    double m_realTime = 0.0;
    long m_frames = 0;
    // The last frame reached the screen (false when it carried out a scene load).
    bool m_lastFrameDrawn = false;
    // The software renderer draws into the window's own surface, which keeps the last picture
    // presented until the window changes size: it can be shown again.
    bool m_keepsPicture = false;
    bool m_pictureKept = false;
    std::unique_ptr<ArtCache> m_artCache;
    bool m_artDue = true;

    // Fingers the engine believes are down: 0 the mouse, 1.. real touches.
    struct Finger {
        SDL_FingerID sdl = 0;
        int id = 0;
        SDL_FPoint last{};
    };
    std::vector<Finger> m_fingers;
    bool m_mouseDown = false;
    SDL_FPoint m_mouseLast{};
    bool m_backToEngine = false;

    // Script state.
    bool m_scripted = false;
    ScriptParseResult m_script;
    int m_exitCode = 0;
    std::optional<VideoOutcome> m_scriptedVideo;
};

// ---------------------------------------------------------------------------------------------

bool SdlHost::OpenWindow() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer draws into the window's own surface. Left to itself SDL hands that
    // surface to OpenGL each frame, which (itself in software on most machines without a GPU)
    // costs more than all the drawing and makes opening the window slow; the plain surface is
    // shown directly (shared memory on X11).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Touches are read as touches; the mouse is the first finger. Neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow("Liftoff", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.windowWidth, m_options.windowHeight, flags);
    if (!m_window) {
        std::cerr << "liftoff: cannot open a window (" << SDL_GetError()
                  << "); run with --headless to play without one\n";
        return false;
    }
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) {
        std::cerr << "liftoff: cannot draw in the window (" << SDL_GetError() << ")\n";
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_sdlRenderer, &info);
    eng::Log::Info(std::string("Drawing with SDL's ") + (info.name ? info.name : "?") + " renderer");
    m_keepsPicture = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m_renderer = std::make_unique<FrameRenderer>(m_sdlRenderer);
    UseFrame();
    return true;
}

void SdlHost::CloseWindow() {
    m_renderer.reset();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_sdlRenderer = nullptr;
    m_window = nullptr;
}

SDL_FPoint SdlHost::WindowToRender(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(m_frame.windowWidth()) / ww : 1.0f,
                sy = wh > 0 ? static_cast<float>(m_frame.windowHeight()) / wh : 1.0f;
    return {x * sx, y * sy};
}

SDL_FPoint SdlHost::FrameToWindow(SDL_FPoint p) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const int ow = m_frame.windowWidth(), oh = m_frame.windowHeight();
    const float sx = ow > 0 ? static_cast<float>(ww) / ow : 1.0f,
                sy = oh > 0 ? static_cast<float>(wh) / oh : 1.0f;
    const SDL_FPoint render = m_frame.ToWindow(p);
    return {render.x * sx, render.y * sy};
}

void SdlHost::UseFrame() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &ow, &oh);
    m_frame.Resize(ow, oh);
    m_w = m_frame.rect().w;
    m_h = m_frame.rect().h;
    DrawInFrame();
}

void SdlHost::DrawInFrame() {
    // SDL puts the viewport back to the whole window whenever the window changes size.
    SDL_RenderSetViewport(m_sdlRenderer, &m_frame.rect());
}

void SdlHost::FinishPicture() {
    m_renderer->batch().Flush();
    m_frame.DrawBars(m_sdlRenderer);
}

void SdlHost::DrawUnsavedNotice() {
    const std::string notice = UnsavedNotice();
    if (notice.empty()) return;
    const float w = static_cast<float>(m_renderer->outputWidth()),
                h = static_cast<float>(m_renderer->outputHeight());
    // One unit is a pixel of the 1080x1920 reference screen; the notice sits just below the top
    // panels, where neither the menu nor a flight shows anything.
    const float u = std::min(w / 1080.0f, h / 1920.0f);
    const SDL_FRect box{w * 0.5f - 400 * u, 392 * u, 800 * u, 84 * u};
    m_renderer->DrawSprite(KitLook::kButton, box, SDL_Color{160, 24, 24, 225}, true, u * 1.2f);
    TextPainter::Plain text;
    text.pixelSize = std::max(6, static_cast<int>(34 * u));
    text.bold = true;
    text.color = SDL_Color{255, 255, 255, 255};
    m_renderer->text().DrawString(m_renderer->batch(), kUnsavedNoticeSlot, notice,
                                  {box.x, box.y - 4 * u, box.w, box.h}, text);
    m_renderer->ReportHostText("UnsavedNotice", notice, box);
}

void SdlHost::ScreenChanged() {
    m_pictureKept = false;
    UseFrame();
    eng::Engine::SetScreenSize(m_w, m_h);
    // A desktop window has no cut-outs: the safe area is all of it.
    eng::Screen::SetSafeArea({0, 0, static_cast<float>(m_w), static_cast<float>(m_h)});
}

void SdlHost::SetPaused(bool paused) {
    if (paused == m_paused) return;
    if (paused) {
        // A script's press is an event still in the queue: it reaches the game first, as a finger
        // already down when the app leaves would have.
        if (m_scripted) PollEvents();
        // A finger held as the app leaves is lost to it, as on a phone: the game sees it cancelled
        // in its first frame back.
        CancelEngineTouches();
    }
    m_paused = paused;
    eng::Engine::SetApplicationPaused(paused);
    m_audio.SetPaused(paused);
}

void SdlHost::ShowLastPicture() {
    if (m_pictureKept) {
        SDL_RenderPresent(m_sdlRenderer);
        return;
    }
    if (m_frames == 0 || !m_lastFrameDrawn) return;
    DrawInFrame();
    m_renderer->Draw();
    m_overlay->Draw(*m_renderer);
    FinishPicture();
    SDL_RenderPresent(m_sdlRenderer);
    m_pictureKept = m_keepsPicture;
    m_renderer->EndFrame();
}

// ---------------------------------------------------------------------------------------------
// Input

void SdlHost::Pointer(int finger, eng::TouchEvent ev, SDL_FPoint renderPx) {
    // The engine's screen has its origin at the bottom left.
    eng::Input::QueueTouch(finger, ev, {renderPx.x, static_cast<float>(m_h) - renderPx.y});
}

void SdlHost::CancelEngineTouches() {
    if (m_mouseDown) Pointer(0, eng::TouchEvent::Cancel, m_mouseLast);
    m_mouseDown = false;
    for (const Finger& f : m_fingers) Pointer(f.id, eng::TouchEvent::Cancel, f.last);
    m_fingers.clear();
}

void SdlHost::HandleEvent(const SDL_Event& e) {
    const bool overlay = m_overlay && m_overlay->IsShowing();
    if (overlay && (m_mouseDown || !m_fingers.empty())) CancelEngineTouches();
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ScreenChanged();
                    if (m_paused) ShowLastPicture();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (m_paused) ShowLastPicture();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimised = true;
                    if (!m_scripted) SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    m_minimised = false;
                    if (!m_scripted) SetPaused(false);
                    break;
                // A scripted run decides pausing itself (the script's pause and resume), so a
                // window manager's focus changes cannot make it behave differently.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (!m_scripted) SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!m_scripted && !m_minimised) SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                const SDL_FPoint window =
                    WindowToRender(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A press in a side bar is not the game's; a press that went down in the frame
                // ends at the frame's edge wherever it is let go.
                if (down && !m_frame.Contains(window)) break;
                const SDL_FPoint p = m_frame.ToFrameClamped(window);
                if (overlay) {
                    m_overlay->HandlePointer(down, !down, p);
                } else if (down) {
                    m_mouseDown = true;
                    m_mouseLast = p;
                    Pointer(0, eng::TouchEvent::Down, p);
                } else if (m_mouseDown) {
                    m_mouseDown = false;
                    Pointer(0, eng::TouchEvent::Up, p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (!overlay && m_mouseDown) {
                m_mouseLast = m_frame.ToFrameClamped(
                    WindowToRender(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                Pointer(0, eng::TouchEvent::Move, m_mouseLast);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_FPoint window{e.tfinger.x * m_frame.windowWidth(),
                                    e.tfinger.y * m_frame.windowHeight()};
            if (e.type == SDL_FINGERDOWN && !m_frame.Contains(window)) break;
            const SDL_FPoint p = m_frame.ToFrameClamped(window);
            auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                                   [&](const Finger& f) { return f.sdl == e.tfinger.fingerId; });
            if (overlay) {
                m_overlay->HandlePointer(e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP, p);
                break;
            }
            if (e.type == SDL_FINGERDOWN) {
                if (it != m_fingers.end()) break;
                // The smallest free id from 1: the mouse keeps 0.
                int id = 1;
                while (std::any_of(m_fingers.begin(), m_fingers.end(),
                                   [&](const Finger& f) { return f.id == id; }))
                    ++id;
                m_fingers.push_back({e.tfinger.fingerId, id, p});
                Pointer(id, eng::TouchEvent::Down, p);
            } else if (it != m_fingers.end()) {
                it->last = p;
                if (e.type == SDL_FINGERMOTION) {
                    Pointer(it->id, eng::TouchEvent::Move, p);
                } else {
                    Pointer(it->id, eng::TouchEvent::Up, p);
                    m_fingers.erase(it);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) break;
            if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
                // The back key closes a kit screen first; only otherwise does the game see it.
                if (down) {
                    m_backToEngine = !(overlay && m_overlay->HandleBack());
                    if (m_backToEngine) eng::Input::QueueKey(eng::KeyCode::Escape, true);
                } else if (m_backToEngine) {
                    eng::Input::QueueKey(eng::KeyCode::Escape, false);
                    m_backToEngine = false;
                }
            } else if (!overlay && sc == SDL_SCANCODE_SPACE) {
                eng::Input::QueueKey(eng::KeyCode::Space, down);
            } else if (!overlay && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)) {
                eng::Input::QueueKey(eng::KeyCode::Return, down);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            m_device.OnControllerEvent(e);
            break;
        default:
            break;
    }
}

void SdlHost::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Scripts

void SdlHost::PushMouse(Uint32 type, SDL_FPoint w) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(std::lround(w.x)), y = static_cast<int>(std::lround(w.y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(m_window);
        e.motion.which = 0;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(m_window);
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void SdlHost::PushKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(m_window);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
}

void SdlHost::Touch(eng::TouchEvent phase, eng::Vec2 point, ScriptRunner::Space space) {
    // Reference-screen or engine-screen pixels, origin bottom left, to the frame, then the window.
    const SDL_FPoint frame =
        space == ScriptRunner::Space::Reference
            ? SDL_FPoint{point.x / kScriptWidth * m_w, (1.0f - point.y / kScriptHeight) * m_h}
            : SDL_FPoint{point.x, static_cast<float>(m_h) - point.y};
    const Uint32 type = phase == eng::TouchEvent::Down ? SDL_MOUSEBUTTONDOWN
                        : phase == eng::TouchEvent::Up ? SDL_MOUSEBUTTONUP
                                                       : SDL_MOUSEMOTION;
    PushMouse(type, FrameToWindow(frame));
}

void SdlHost::KeyBack() {
    PushKey(SDL_KEYDOWN);
    PushKey(SDL_KEYUP);
}

void SdlHost::Quit() {
    // Through the event queue, so that the run ends where a closed window would end it.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool SdlHost::CloseNotice() {
    if (!m_overlay || m_overlay->showing() != KitOverlay::Kind::Notice) return false;
    SDL_FPoint p;
    if (m_overlay->CloseButtonCentre(&p)) {
        const SDL_FPoint w = FrameToWindow(p);
        PushMouse(SDL_MOUSEBUTTONDOWN, w);
        PushMouse(SDL_MOUSEBUTTONUP, w);
    } else {
        m_overlay->HandleBack();
    }
    return true;
}

long SdlHost::RunFrames(long frames) {
    long ran = 0;
    for (; ran < frames; ++ran) {
        PollEvents();
        if (m_quit || m_paused) break;
        Frame(kScriptFrame);
        DriveScriptedVideo();
    }
    return ran;
}

bool SdlHost::Screenshot(const std::string& file) {
    // What the player sees: a frame that carried out a scene load was never shown, so the next
    // frame that is drawn is taken (a load per frame at most, so one or two).
    for (int i = 0; i < 3 && (m_frames == 0 || !m_lastFrameDrawn); ++i) Frame(kScriptFrame);
    return WriteScreenshot(file);
}

bool SdlHost::PlayScript() {
    if (!ScriptRunner(*this, std::cerr, m_script.source).Play(m_script.commands)) return false;
    if (!m_quit && m_options.frames.value_or(0) > 0) RunFrames(*m_options.frames);
    return true;
}

void SdlHost::DriveScriptedVideo() {
    // A scripted outcome answers the next video: a skip presses the stand-in's close button as a
    // player would; failures the stand-in cannot show end it directly; a finish lets it run out.
    if (!m_scriptedVideo || !m_overlay || m_overlay->showing() != KitOverlay::Kind::Video) return;
    const VideoOutcome outcome = *m_scriptedVideo;
    if (outcome == VideoOutcome::Finished) {
        m_scriptedVideo.reset();
        return;
    }
    if (outcome == VideoOutcome::Skipped) {
        SDL_FPoint p;
        if (!m_overlay->CloseButtonCentre(&p)) return;  // not drawn yet: next frame
        const SDL_FPoint w = FrameToWindow(p);
        PushMouse(SDL_MOUSEBUTTONDOWN, w);
        PushMouse(SDL_MOUSEBUTTONUP, w);
    } else {
        m_overlay->EndVideo(outcome);
    }
    m_scriptedVideo.reset();
}

// ---------------------------------------------------------------------------------------------

void SdlHost::Frame(double dt) {
    // In the background nothing runs and nothing new is drawn, whoever asks (a screenshot too).
    if (m_paused) return;
    m_realTime += dt;
    // A kit screen that came up takes the touches: fingers the game saw go down are cancelled.
    if (m_overlay->IsShowing() && (m_mouseDown || !m_fingers.empty())) CancelEngineTouches();
    // The kit screens hand out their due answers in here; a video whose countdown ends below
    // answers at the next frame.
    PollLocalKits(m_realTime);
    m_overlay->Advance(dt);
    const int loadsBefore = eng::SceneManager::LoadCount();
    eng::Engine::RunFrame(dt);
    if (eng::Application::QuitRequested()) m_quit = true;
    m_audio.Update();
    ++m_frames;
    // A frame that carried out a scene load ends with the new scene built but not started (its
    // Awake state, the old results still in its labels): the screen keeps the last picture and
    // the new scene is first drawn in the next frame.
    m_lastFrameDrawn = eng::SceneManager::LoadCount() == loadsBefore;
    if (!m_lastFrameDrawn) {
        // The last picture goes up again, so that this frame reaches the screen in its own time
        // like any other instead of running on into the new scene's first one.
        if (m_pictureKept) SDL_RenderPresent(m_sdlRenderer);
        return;
    }
    DrawInFrame();
    m_renderer->Draw();
    DrawUnsavedNotice();
    m_overlay->Draw(*m_renderer);
    FinishPicture();
    // The picture may show a credit: it is presented once the credit is in the log.
    eng::Store::WaitForCommits();
    SDL_RenderPresent(m_sdlRenderer);
    m_pictureKept = m_keepsPicture;
    m_renderer->EndFrame();
    // The first picture is up: the sounds still to be made are made beside the frames that follow.
    m_audio.SynthesiseAhead();
    // A first frame paints only what it draws; the rest of the art is painted behind the frames
    // after (and put in place here), so the window shows at once and no later screen waits for it.
    if (m_artDue) {
        m_artDue = eng::Sprites::PaintDueAside(kPaintSliceSeconds);
        if (!m_artDue && m_artCache) m_artCache->SaveIfChanged();
    }
}

bool SdlHost::WriteScreenshot(const std::string& path) {
    // The last frame is drawn again from the same state (drawing changes nothing), this time read
    // back before it is presented.
    m_renderer->SetRecordReport(true);
    DrawInFrame();
    m_renderer->Draw();
    DrawUnsavedNotice();
    m_overlay->Draw(*m_renderer);
    FinishPicture();
    // The whole window, bars included, as the player sees it (the read is of the viewport).
    const int ow = m_frame.windowWidth(), oh = m_frame.windowHeight();
    SDL_RenderSetViewport(m_sdlRenderer, nullptr);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(m_sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    SDL_RenderSetViewport(m_sdlRenderer, &m_frame.rect());
    if (ok) {
        // Whatever the renderer left in the alpha channel, the picture on screen is opaque.
        auto* px = static_cast<uint8_t*>(shot->pixels);
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) px[y * shot->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) std::cerr << "liftoff: cannot write the screenshot " << path << ": " << SDL_GetError() << "\n";
    if (shot) SDL_FreeSurface(shot);
    if (ok) {
        std::ofstream report(path + ".json");
        report << m_renderer->report().ToJson() << "\n";
    }
    m_renderer->SetRecordReport(false);
    return ok;
}

int SdlHost::Run() {
    if (!m_options.script.empty()) {
        m_script = LoadScriptFile(m_options.script, std::cerr);
        if (!m_script.ok()) return 2;
        m_scripted = true;
    }
    // Touched behind the start-up, so that the first screens make their texels in it; and the
    // cipher library set up beside it, so that the first save finds it ready.
    m_memoryReserve.Start(kMemoryReserveBytes);
    m_cipherWarmUp = std::jthread(&CipherWarmUp::Run);
    // Without any display SDL's attempts write errors of their own (Wayland's "XDG_RUNTIME_DIR is
    // invalid") before ours: with nothing to connect to, say so once and do not try.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!(asked && *asked) && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        std::cerr << "liftoff: no display to open the window on (set DISPLAY); run with --headless to play "
                     "without one\n";
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "liftoff: no display to open the window on (" << SDL_GetError()
                  << "); run with --headless to play without one\n";
        return 2;
    }
    // Without a display SDL falls back to drawing off screen, where nobody would see the window;
    // that is only wanted when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        std::cerr << "liftoff: no display to open the window on (set DISPLAY); run with --headless to play "
                     "without one\n";
        SDL_Quit();
        return 2;
    }
    // Controllers and haptics only serve vibration; their absence is fine.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_HAPTIC);
    if (!OpenWindow()) {
        CloseWindow();
        SDL_Quit();
        return 2;
    }
    KitScreens::Install(m_overlay);
    m_device.Attach(m_window);

    const uint32_t seed = m_options.seed.value_or(m_scripted ? 1u : 0u);
    const BootResult boot =
        BootGame(BootOptions{m_options.dataDir, m_options.remoteSettings}, m_w, m_h, seed);
    if (!boot.ok) {
        std::cerr << "liftoff: " << boot.error << "\n";
        m_device.Detach();
        KitScreens::Install(nullptr);
        CloseWindow();
        SDL_Quit();
        return 2;
    }
    ScreenChanged();
    // Art an earlier run of this build painted is read back instead of painted again.
    m_artCache = std::make_unique<ArtCache>((std::filesystem::path(boot.dataDir) / "art-cache.bin").string(),
                                            ArtCache::ProgramBuildKey());
    eng::Sprites::SetPaintStore(m_artCache.get());
    // The kit's screens come up at any time (a rating prompt after a flight): their art is painted
    // behind the first frames with the game's, not by the frame that first shows one.
    KitLook::EnsureSprites();
    m_audio.Open();

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double dt = 1.0 / 60.0;
    if (m_scripted && !PlayScript()) m_exitCode = 2;
    while (!m_scripted && !m_quit) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        PollEvents();
        if (m_quit) break;
        if (m_paused) {
            // An app in the background (minimised or not in focus) is suspended, as on a phone: no
            // frames and no new picture until it comes back, and the time away is not a frame's.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Frame(dt);
        if (m_options.frames && m_frames >= *m_options.frames) break;
        // Vertical sync is off: the frame rate is capped here, at the rate the game asked for.
        const int target = eng::Application::TargetFrameRate() > 0 ? eng::Application::TargetFrameRate() : 60;
        const double budget = 1.0 / target;
        for (;;) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            if (spent >= budget) break;
            const double left = budget - spent;
            if (left > 0.002) {
                SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - last) / freq;
        last = now;
    }

    // The screenshot redraws the last frame; one that carried out a scene load was never shown, so
    // the run goes on to the new scene's first drawn frame (a load per frame at most, so one or two).
    if (!m_options.screenshot.empty() && m_frames > 0)
        for (int i = 0; i < 3 && !m_lastFrameDrawn; ++i) Frame(kScriptFrame);
    if (!m_options.screenshot.empty() && m_frames > 0 && !WriteScreenshot(m_options.screenshot) &&
        m_exitCode == 0)
        m_exitCode = 2;
    m_audio.Close();
    if (m_cipherWarmUp.joinable()) m_cipherWarmUp.join();
    m_memoryReserve.Join();
    // A run that ends before all its art was painted still keeps what it painted.
    eng::Sprites::StopPaintingAside();
    if (m_artCache) m_artCache->SaveIfChanged();
    eng::Sprites::SetPaintStore(nullptr);
    const std::string unsaved = ShutdownGame(true);
    if (!unsaved.empty()) {
        std::cerr << "liftoff: " << unsaved << "\n";
        if (m_exitCode == 0) m_exitCode = 1;
    }
    m_device.Detach();
    KitScreens::Install(nullptr);
    CloseWindow();
    SDL_Quit();
    return m_exitCode;
}

}  // namespace

int RunSdlHost(const HostOptions& options) {
    SdlHost host(options);
    return host.Run();
}
