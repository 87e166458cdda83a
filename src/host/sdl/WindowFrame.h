#pragma once
// Where the game's picture sits in the window. The game is drawn for a portrait phone: a window
// wider than 3:4 (width to height) shows it in a centred 3:4 frame, world and interface alike,
// with plain bars on both sides; narrower windows are filled as they are. The game only ever sees
// the frame: its screen is the frame's size, and window points are carried into the frame here.
// All sizes are render-output pixels (the window's drawable, origin top left).
#include <SDL.h>

class WindowFrame {
public:
    // The widest picture the game is drawn at, width over height.
    static constexpr int kAspectWidth = 3, kAspectHeight = 4;
    // The bars' one colour (opaque).
    static constexpr SDL_Color kBarColour{0, 0, 0, 255};

    // A window of `width` x `height` pixels (negative counts as 0).
    void Resize(int width, int height);

    // The frame in window pixels; the whole window when it is not wider than 3:4.
    const SDL_Rect& rect() const { return m_rect; }
    int windowWidth() const { return m_windowW; }
    int windowHeight() const { return m_windowH; }
    bool hasBars() const { return m_rect.w < m_windowW; }

    // True when the window point lies in the frame (the bars are not).
    bool Contains(SDL_FPoint window) const;
    // A window point in frame pixels, clamped to the frame's edges: where a press that went down
    // in the frame and wandered into a bar is still felt.
    SDL_FPoint ToFrameClamped(SDL_FPoint window) const;
    // A frame point in window pixels.
    SDL_FPoint ToWindow(SDL_FPoint frame) const;

    // Fills the bars with their colour; draws nothing when there are none. Leaves the renderer's
    // viewport and clip as they were.
    void DrawBars(SDL_Renderer* renderer) const;

private:
    int m_windowW = 0, m_windowH = 0;
    SDL_Rect m_rect{0, 0, 0, 0};
};
