/*
 * Splits the window into a centred frame and the bars beside it. Resize works out the frame's
 * rectangle, and the other methods only read it, to test points, shift them between window and
 * frame, and paint the bars. Resize therefore has to follow each change of the output size; before
 * its first call the frame is empty.
 */
#include "host/sdl/WindowFrame.h"

#include <algorithm>

void WindowFrame::Resize(int width, int height) {
    m_windowW = std::max(0, width);
    m_windowH = std::max(0, height);
    m_rect = {0, 0, m_windowW, m_windowH};
    // Wider than 3:4: the frame takes the full height and 3/4 of it in width. Narrower windows
    // (however tall) keep filling, as the game's layout stretches with the height.
    if (static_cast<long>(m_windowW) * kAspectHeight > static_cast<long>(m_windowH) * kAspectWidth) {
        // A 1600x1000 window: 1600 * 4 = 6400 exceeds 1000 * 3 = 3000, so w = 750 and x = 425. An
        // odd remainder goes to the right bar.
        m_rect.w = static_cast<int>(static_cast<long>(m_windowH) * kAspectWidth / kAspectHeight);
        m_rect.x = (m_windowW - m_rect.w) / 2;
    }
}

bool WindowFrame::Contains(SDL_FPoint p) const {
    return p.x >= m_rect.x && p.x < m_rect.x + m_rect.w && p.y >= m_rect.y && p.y < m_rect.y + m_rect.h;
}

SDL_FPoint WindowFrame::ToFrameClamped(SDL_FPoint p) const {
    const float w = static_cast<float>(m_rect.w), h = static_cast<float>(m_rect.h);
    // The inner max keeps the upper bound from dropping below zero on an empty frame, which
    // std::clamp does not allow.
    return {std::clamp(p.x - m_rect.x, 0.0f, std::max(0.0f, w - 1.0f)),
            std::clamp(p.y - m_rect.y, 0.0f, std::max(0.0f, h - 1.0f))};
}

SDL_FPoint WindowFrame::ToWindow(SDL_FPoint p) const {
    return {p.x + static_cast<float>(m_rect.x), p.y + static_cast<float>(m_rect.y)};
}

void WindowFrame::DrawBars(SDL_Renderer* renderer) const {
    if (!hasBars()) return;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    // A disabled clip reads back as an empty rectangle, and setting that again would not turn
    // clipping off, so the flag is kept apart.
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    const SDL_Rect bars[2] = {{0, 0, m_rect.x, m_windowH},
                              {m_rect.x + m_rect.w, 0, m_windowW - m_rect.x - m_rect.w, m_windowH}};
    SDL_RenderFillRects(renderer, bars, 2);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
}
