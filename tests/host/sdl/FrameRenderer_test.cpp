// What the window host draws: the world through the camera with the materials' properties, UI
// images with fills, slicing and canvas-group alpha, and labels.
#include "host/sdl/FrameRenderer.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Shaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/sdl/SdlTestSupport.h"

namespace sdl_test {
namespace {

using eng::Color;
using eng::GameObject;

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

// Each test builds a scene, calls Draw and reads single pixels back with At, whose y runs down
// from the top. The world and the UI canvas both have y up. The screen is 108 x 192 pixels and the
// reference canvas 1080 x 1920, so ten canvas units make one pixel.
class FrameRendererTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A plain white unit square (100 x 100 pixels at 100 per unit).
        auto square = eng::Sprites::Create("test/square", 100, 100);
        // White leaves a tint unchanged when multiplied with it, so a square shows exactly the
        // colour its renderer or material gives it.
        eng::PixelCanvas(*square).Clear(Color::White());
    }

    // Camera at the origin, 10 units tall: the 108 x 192 screen shows x -2.8125..2.8125, y -5..5.
    void Camera(Color background = Color::Black()) {
        // Sprites stand at z 0 and the camera at -10. Px and Py hold only for this position and
        // this size; a test that moves the camera has to work out its pixels anew.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(eng::Camera::kMainCameraTag);
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<eng::Camera>([&](eng::Camera& c) {
            c.SetOrthographicSize(5.0f);
            c.SetBackgroundColor(background);
        });
    }
    // Adds a square one unit wide with its middle at `pos`. Without a material the renderer keeps
    // the one it starts with.
    static eng::SpriteRenderer* Square(const char* name, eng::Vec3 pos, Color color, int order = 0,
                                       std::shared_ptr<eng::Material> material = nullptr) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetLocalPosition(pos);
        return o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
            r.SetSprite("test/square");
            r.SetColor(color);
            r.SetSortingOrder(order);
            if (material) r.SetSharedMaterial(material);
        });
    }
    // World point to screen pixel (top-left origin) for the camera above.
    static int Px(float x) { return static_cast<int>((x + 2.8125f) / 5.625f * kW); }
    // World y is flipped, since screen rows count from the top: y 2 gives (1 - 0.7) * 192 = 57.6,
    // cut to row 57.
    static int Py(float y) { return static_cast<int>((1.0f - (y + 5.0f) / 10.0f) * kH); }

    static GameObject* CanvasObject() {
        GameObject* o = GameObject::Create("Canvas");
        o->AddComponent<eng::ui::RectTransform>();
        o->AddComponent<eng::ui::Canvas>();
        return o;
    }
    // An element of the 1080 x 1920 reference canvas, by its lower left corner and size.
    static GameObject* Element(GameObject* canvas, eng::Rect r) {
        // With both anchors and the pivot at the lower left corner, the size delta is the plain
        // size and the anchored position the plain offset of that corner. The rectangle {0, 960,
        // 540, 960} thus covers screen columns 0 to 54 and rows 0 to 96.
        GameObject* o = GameObject::Create("Element", &canvas->transform());
        o->AddComponent<eng::ui::RectTransform>([&](eng::ui::RectTransform& t) {
            t.SetAnchors({0, 0}, {0, 0});
            t.SetPivot({0, 0});
            t.SetSizeDelta({r.width, r.height});
            t.SetAnchoredPosition({r.x, r.y});
        });
        return o;
    }
};

TEST_F(FrameRendererTest, TheSkyGradientRunsFromColorAtTheTopToColor2AtTheBottom) {
    // A white background makes any spot the gradient fails to cover stand out, as white lies far
    // from all three expected colours.
    Camera(Color::White());
    auto sky = eng::Material::Make("sky", eng::shaders::kBackGradient);
    sky->SetColor("_Color", Color(1, 0, 0));
    sky->SetColor("_Color2", Color(0, 0, 1));
    // Its own sprite and place do not matter: it fills the screen wherever it sorts.
    Square("Sky", {40, 40, 0}, Color::White(), -100, sky);
    Draw();
    EXPECT_TRUE(IsColor(At(kW / 2, 0), kRed, 8));
    EXPECT_TRUE(IsColor(At(5, kH - 1), kBlue, 8));
    EXPECT_TRUE(IsColor(At(kW / 2, kH / 2), {128, 0, 128}, 10));
    EXPECT_TRUE(m_frame->report().entries.empty()) << "the report is kept only when asked for";
}

TEST_F(FrameRendererTest, SpritesLandWhereTheCameraSeesThemInSortingOrderAndTinted) {
    Camera();
    // A covers x 0.5 to 1.5 and B covers 0 to 1, so the sample at 0.2 lies on B alone.
    Square("A", {1, 2, 0}, Color(0, 1, 0), 1);
    // Overlaps A's left half, sorts below it.
    Square("B", {0.5f, 2, 0}, Color(1, 0, 0), 0);
    // Tinted by its material's "_Color": white times blue.
    auto blue = eng::Material::Make("blue");
    blue->SetColor("_Color", Color(0, 0, 1));
    Square("C", {-1.5f, -3, 0}, Color::White(), 0, blue);
    Draw();
    EXPECT_TRUE(IsColor(At(Px(1), Py(2)), kGreen));
    EXPECT_TRUE(IsColor(At(Px(0.2f), Py(2)), kRed)) << "B shows where A does not cover it";
    EXPECT_TRUE(IsColor(At(Px(-1.5f), Py(-3)), kBlue));
    EXPECT_TRUE(IsColor(At(Px(-1.5f), Py(2)), kBlack)) << "the background between them";
    // Moving the camera moves the picture.
    eng::Camera::main()->transform().SetLocalPosition({1, 2, -10});
    Draw();
    EXPECT_TRUE(IsColor(At(kW / 2, kH / 2), kGreen));
}

TEST_F(FrameRendererTest, ManySpritesShownForTheFirstTimeInOneFrameAllDrawInTheirOwnColours) {
    // Enough new texels at once that they are made side by side before the frame draws them.
    Camera();
    const Rgb rgb[] = {kRed,          kGreen,        kBlue,         kWhite,
                       {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {128, 128, 128}};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "test/first" + std::to_string(i);
        auto sprite = eng::Sprites::Create(name, 100, 100);
        // The colour is painted into the sprite and not set as a tint, so every sprite needs
        // texels of its own and a mix-up between them would show.
        eng::PixelCanvas(*sprite).Clear(Color(rgb[i].r / 255.0f, rgb[i].g / 255.0f, rgb[i].b / 255.0f));
        GameObject* o = GameObject::Create(name);
        // Two columns and four rows: the rows are 1.25 apart and the squares 1 high, so none
        // overlap. Sprite 5 goes to x 1.2 and, as 5 / 2 is 2 in integers, to y -1.25.
        o->transform().SetLocalPosition(
            {i % 2 == 0 ? -1.2f : 1.2f, -3.75f + 1.25f * static_cast<float>(i / 2), 0});
        o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) { r.SetSprite(name); });
    }
    Draw();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(IsColor(At(Px(i % 2 == 0 ? -1.2f : 1.2f), Py(-3.75f + 1.25f * static_cast<float>(i / 2))),
                            rgb[i], 8))
            << "sprite " << i;
}

TEST_F(FrameRendererTest, TallSpritesMadeInBandsOnSeveralThreadsShowEveryBand) {
    // Sprites large enough that their texels are made in several bands of rows, each band by
    // whichever thread takes it: each of the four stripes shows its own colour, in its place.
    Camera();
    // No stripe has the same colour as the one at its height in the other sprite, so a band that
    // ended up in the wrong sprite is noticed.
    const Rgb stripes[2][4] = {{kRed, kGreen, kBlue, kWhite},
                               {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}, kGreen}};
    const float xs[2] = {-1.2f, 1.2f};
    for (int i = 0; i < 2; ++i) {
        const std::string name = "test/tall" + std::to_string(i);
        // At 100 pixels per unit the sprite is 8 units tall, from y -4 to 4, and each stripe 2
        // units. The middles of the stripes are therefore at y -3, -1, 1 and 3, where the samples
        // below are taken.
        auto sprite = eng::Sprites::Create(name, 120, 800);
        eng::PixelCanvas canvas(*sprite);
        for (int k = 0; k < 4; ++k)  // y up: stripe 0 at the bottom
            canvas.FillRect(
                eng::Rect{0, 200.0f * k, 120, 200},
                Color(stripes[i][k].r / 255.0f, stripes[i][k].g / 255.0f, stripes[i][k].b / 255.0f));
        GameObject* o = GameObject::Create(name);
        o->transform().SetLocalPosition({xs[i], 0, 0});
        o->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) { r.SetSprite(name); });
    }
    Draw();
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(IsColor(At(Px(xs[i]), Py(-3.0f + 2.0f * static_cast<float>(k))), stripes[i][k], 8))
                << "sprite " << i << ", stripe " << k;
}

TEST_F(FrameRendererTest, MaterialPropertiesFadeDomesOutlinesAndLitParts) {
    // Each row sets one property of one shader and says whether the white square is still seen
    // over the black background.
    struct Case {
        const char* shader;
        const char* name;
        float value;
        bool visible;
    } cases[] = {
        {eng::shaders::kDome, "_SpriteFade", 0.0f, true},
        {eng::shaders::kDome, "_SpriteFade", 1.0f, false},
        {eng::shaders::kOutline, "_AlphaIntensity_Fade_2", 1.0f, true},
        {eng::shaders::kOutline, "_AlphaIntensity_Fade_2", 0.0f, false},
        {eng::shaders::kLit, "_Metallic", 0.0f, true},
    };
    Camera();
    std::vector<eng::SpriteRenderer*> squares;
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto m = eng::Material::Make("m", cases[i].shader);
        m->SetFloat(cases[i].name, cases[i].value);
        // Both outline rows get the same sprite fade, so only the listed property tells them
        // apart. The shader names are compared as strings because == on two char pointers would
        // compare addresses.
        if (cases[i].shader == std::string(eng::shaders::kOutline)) m->SetFloat("_SpriteFade", 1.0f);
        // The squares are one unit wide and one unit apart, at x -2 to 2, so they touch without
        // overlapping and all fit on the screen.
        squares.push_back(Square("S", {-2.0f + i * 1.0f, 0, 0}, Color(1, 1, 1), 0, m));
    }
    Draw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Rgb got = At(Px(-2.0f + i * 1.0f), Py(0));
        EXPECT_EQ(Near(got, kWhite), cases[i].visible)
            << cases[i].shader << " " << cases[i].name << "=" << cases[i].value;
    }
    // The per-renderer property block wins over the material.
    eng::MaterialPropertyBlock block;
    block.SetFloat("_SpriteFade", 1.0f);
    // The first square's material still holds a fade of 0, which showed it above, so only the
    // block's 1 can hide it now.
    squares[0]->SetPropertyBlock(block);
    Draw();
    EXPECT_TRUE(IsColor(At(Px(-2.0f), Py(0)), kBlack));
}

TEST_F(FrameRendererTest, ImagesFillSliceAndFadeWithTheirCanvasGroup) {
    GameObject* canvas = CanvasObject();
    // Left half of the screen, filled horizontally to one half: only its left quarter shows.
    auto* bar = Element(canvas, {0, 960, 540, 960})->AddComponent<eng::ui::Image>([](eng::ui::Image& im) {
        im.SetColor(Color(1, 0, 0));
        im.SetType(eng::ui::Image::Type::Filled);
        im.SetFillMethod(eng::ui::Image::FillMethod::Horizontal);
        // The bar's box is 54 pixels wide, so half of it ends at column 27: column 10 is inside
        // the fill and column 40 past it.
        im.SetFillAmount(0.5f);
    });
    // Right half, bottom: a radial fill of a quarter, clockwise from the bottom, covers the
    // lower left quarter of its rectangle.
    Element(canvas, {540, 0, 540, 960})->AddComponent<eng::ui::Image>([](eng::ui::Image& im) {
        im.SetColor(Color(0, 0, 1));
        im.SetType(eng::ui::Image::Type::Filled);
        im.SetFillMethod(eng::ui::Image::FillMethod::Radial360);
        im.SetFillOrigin(0);
        // The box covers columns 54 to 108 and rows 96 to 192, with its centre at (81, 144).
        // Turning clockwise from the bottom, the first quarter sweeps over the lower left, where
        // (60, 185) lies; (100, 110) is in the opposite quarter.
        im.SetFillAmount(0.25f);
    });
    Draw();
    EXPECT_TRUE(IsColor(At(10, 40), kRed));
    EXPECT_TRUE(IsColor(At(40, 40), kBlack)) << "past the fill";
    EXPECT_TRUE(IsColor(At(60, 185), kBlue)) << "lower left of the radial fill";
    EXPECT_TRUE(IsColor(At(100, 110), kBlack)) << "upper right of the radial fill";

    // The full fill now covers (40, 40), which was black before, so half red there shows both the
    // new fill and the group's alpha.
    bar->SetFillAmount(1.0f);
    auto* group = canvas->AddComponent<eng::ui::CanvasGroup>();
    group->SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(IsColor(At(40, 40), {128, 0, 0}, 16)) << "half transparent over black";
    group->SetAlpha(0.0f);
    Draw();
    EXPECT_TRUE(IsColor(At(10, 40), kBlack));
}

TEST_F(FrameRendererTest, LabelsShowTheirTextInTheirColoursInsideTheirBox) {
    GameObject* canvas = CanvasObject();
    Element(canvas, {0, 1440, 1080, 480})->AddComponent<eng::ui::Text>([](eng::ui::Text& t) {
        // The tag colours only the first two letters; the other two keep the white set on the
        // label.
        t.SetText("<color=#FF0000>MM</color>MM");
        t.SetFontSize(300);
        t.SetFontStyle(eng::ui::FontStyle::Bold);
        t.SetColor(Color::White());
        t.SetAlignment(eng::ui::TextAnchor::MiddleCenter);
    });
    Draw();
    int red = 0, white = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgb p = At(x, y);
            // The box is the top 480 of 1920 canvas units, which is rows 0 to 47. Below it a pixel
            // of any brightness counts as spilled, while inside it only pixels close to pure red
            // or white are counted, which leaves out the blended edges of the letters.
            if (y >= 48) outside += (p.r + p.g + p.b) > 0;
            if (y < 48 && Near(p, kRed, 40)) ++red;
            if (y < 48 && Near(p, kWhite, 40)) ++white;
        }
    EXPECT_GT(red, 20) << "the coloured run";
    EXPECT_GT(white, 20) << "the label's own colour";
    EXPECT_EQ(outside, 0) << "nothing below the label's box";
}

TEST_F(FrameRendererTest, ALabelChangingSizeIsDrawnAtEachSizeAndBakedAnewOnceItHoldsStill) {
    GameObject* canvas = CanvasObject();
    GameObject* element = Element(canvas, {0, 1200, 1080, 480});
    element->AddComponent<eng::ui::Text>([](eng::ui::Text& t) {
        t.SetText("MMMM");
        t.SetFontSize(240);
        t.SetColor(Color::White());
        t.SetAlignment(eng::ui::TextAnchor::MiddleCenter);
    });
    m_frame->SetRecordReport(true);
    // Gives the drawn bounds of the first text entry in the last frame's report, or an empty
    // rectangle when no text was drawn. It needs recording switched on before the Draw it reads.
    auto ink = [&] {
        for (const DrawReport::Entry& e : m_frame->report().entries)
            if (e.kind == "text") return e.ink;
        return SDL_FRect{};
    };
    // Copies the picture, since the surface is drawn over by the next frame. It reads kW * kH
    // pixels in one run, which relies on four bytes a pixel and no padding between rows.
    auto pixels = [&] {
        const auto* p = static_cast<const uint32_t*>(m_surface->pixels);
        return std::vector<uint32_t>(p, p + kW * kH);
    };
    Draw();
    // The scale differs from the frame before in this draw and the next, so the label counts as
    // changing size. Only the draw after those finds the scale unchanged.
    element->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    Draw();
    element->transform().SetLocalScale({0.85f, 0.85f, 1.0f});
    Draw();
    // Has to be read before the next Draw, which makes a new report.
    const SDL_FRect stretched = ink();
    Draw();  // held still: baked at its own size
    const SDL_FRect held = ink();
    const std::vector<uint32_t> heldPixels = pixels();

    // The same label drawn at that size straight away.
    m_frame = std::make_unique<FrameRenderer>(m_renderer, m_surface);
    // The new renderer has no textures from the earlier sizes, which makes its picture a fair
    // reference. Recording was set on the old one and has to be switched on again.
    m_frame->SetRecordReport(true);
    Draw();
    // A stretched label may be off by up to two pixels, but one baked at its own size must match
    // the reference to half a pixel, and its picture exactly.
    EXPECT_NEAR(stretched.w, ink().w, 2.0f);
    EXPECT_NEAR(stretched.x, ink().x, 2.0f);
    EXPECT_NEAR(held.w, ink().w, 0.5f);
    EXPECT_TRUE(heldPixels == pixels()) << "baked anew, not stretched";
}

TEST_F(FrameRendererTest, ALabelRebuiltUnderANewIdTakesOverTheOldOnesTexturesAndKeepsThem) {
    // As a scene loaded anew: the same label, a new object; and one with other text beside it.
    auto label = [&](const char* text, float y) {
        GameObject* canvas = CanvasObject();
        Element(canvas, {0, y, 1080, 480})->AddComponent<eng::ui::Text>([&](eng::ui::Text& t) {
            t.SetText(text);
            t.SetFontSize(240);
            t.SetColor(Color::White());
            t.SetAlignment(eng::ui::TextAnchor::MiddleCenter);
        });
        return canvas;
    };
    auto pixels = [&] {
        const auto* p = static_cast<const uint32_t*>(m_surface->pixels);
        return std::vector<uint32_t>(p, p + kW * kH);
    };
    // The first picture is the reference: the rebuilt label must give the very same pixels, both
    // in place and in shape.
    GameObject* first = label("SAME", 1200);
    Draw();
    const std::vector<uint32_t> before = pixels();
    eng::Destroy(first);
    label("SAME", 1200);
    // This label sits lower, in rows 124 to 172 against 24 to 72 for the other, so the two never
    // overlap. It is removed again below so that the last picture can equal the first.
    GameObject* other = label("OTHER", 200);
    Draw();
    eng::Destroy(other);
    // Long enough for the old label's entry to be dropped: the textures it handed over stay.
    for (int i = 0; i < 3700; ++i) Draw();
    EXPECT_TRUE(before == pixels());
}

TEST_F(FrameRendererTest, TheReportListsWhatWasDrawnAndWhere) {
    Camera();
    Square("Rocket", {1, 2, 0}, Color(0, 1, 0))->gameObject()->SetTag("Rocket");
    GameObject* canvas = CanvasObject();
    Element(canvas, {0, 0, 540, 192})->AddComponent<eng::ui::Image>();
    // Recording must be on before the frame is drawn, as the report describes the last Draw.
    m_frame->SetRecordReport(true);
    Draw();
    const DrawReport& r = m_frame->report();
    // One entry for the sprite and one for the image, in drawing order: the world first and the UI
    // over it. The camera's background adds no entry.
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].kind, "sprite");
    EXPECT_EQ(r.entries[0].tag, "Rocket");
    // The middle of the rectangle is compared with Px(1), which is cut down to a whole pixel,
    // hence the margin of more than one.
    EXPECT_NEAR(r.entries[0].rect.x + r.entries[0].rect.w * 0.5f, Px(1), 1.5f);
    EXPECT_NEAR(r.entries[0].rect.w, kH / 10.0f, 1.0f) << "one unit is a tenth of the screen's height";
    EXPECT_EQ(r.entries[1].kind, "image");
    // 192 canvas units at ten to a pixel give a height of 19.2.
    EXPECT_NEAR(r.entries[1].rect.h, 19.2f, 0.5f);
    EXPECT_NE(r.ToJson().find("\"Rocket\""), std::string::npos);
}

}  // namespace
}  // namespace sdl_test
