#pragma once
// The shaders the window's renderer implements, by the names materials give them, and the material
// properties each one reads. A material naming another shader draws as a plain sprite.
namespace eng::shaders {

// Plain sprites: the renderer's colour times "_Color" when the material has one.
constexpr const char* kSprite = "Sprites/Default";
// The sky: a full-screen vertical gradient, "_Color" at the top of the screen, "_Color2" at the
// bottom, drawn where its renderer sorts (put it on the back-most layer).
constexpr const char* kBackGradient = "Liftoff/BackGradient";
// Glow domes: alpha times (1 - "_SpriteFade"): 0 shows the dome, 1 fades it out.
constexpr const char* kDome = "Liftoff/Dome";
// The heat outline: alpha times "_AlphaIntensity_Fade_2" times "_SpriteFade".
constexpr const char* kOutline = "Liftoff/Outline";
// Parts lit like metal: colour times "_BaseColor", brightened by "_Metallic" (0..1).
constexpr const char* kLit = "Liftoff/Lit";
// Additive light (glows, flames, sparks): the colour is added to what lies beneath.
constexpr const char* kAdditive = "Liftoff/Additive";

// The texture property a particle system's material names its sprite by (the run's default
// particle sprite, Sprites::DefaultParticleSprite, when it names none).
constexpr const char* kMainTexture = "_MainTex";

}  // namespace eng::shaders
