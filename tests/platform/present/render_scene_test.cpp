// What the scene renderer paints and in which order.

#include <gtest/gtest.h>

#include "platform/headless/recording_painter.h"
#include "platform/input/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

using Kind = RecordingPainter::Kind;

// Renders a scene into a painter that only records its calls, then compares those calls and their
// order. The fixture owns a game with one camera, the recording painter and the renderer. Tests
// add sprites, then either read back the drawn names or look at the raw calls, which also hold the
// clear and the world's begin and end.
class SceneRendering : public ::testing::Test {
  protected:
    SceneRendering() { game.Create("Main Camera").AddComponent<Camera>(); }
    // The name serves both the object and its sprite, so the drawn list can be read back as names.
    // An empty name therefore gives a renderer without a sprite.
    SpriteRenderer& Sprite(const char* name, int layer, int order, Vector3 at = {}) {
        GameObject& o = game.Create(name);
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = {name};
        r.sortingLayer = layer;
        r.sortingOrder = order;
        return r;
    }
    // Resets the painter first, so the list describes one render however often it is called. The
    // names keep the order in which the sprites were painted.
    std::vector<std::string> Drawn() {
        painter.Reset();
        renderer.Render(game.scene(), painter);
        std::vector<std::string> names;
        for (const auto& c : painter.Of(Kind::SpriteWorld)) names.push_back(c.draw.sprite.name);
        return names;
    }
    HeadlessGame game;
    RecordingPainter painter;
    SceneRenderer renderer;
};

TEST_F(SceneRendering, SortsByLayerThenOrderThenCreation) {
    Sprite("road", 0, 0);
    Sprite("tower", 1, 5);
    Sprite("ground", -1, 0);
    Sprite("enemy", 1, 0);
    Sprite("grass", 0, 0);
    Sprite("crown", 1, 5);
    // Layer -1 comes first although it was created third. Within layer 1 the enemy's order 0 goes
    // before 5, and the ties road/grass and tower/crown keep their order of creation.
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"ground", "road", "grass", "enemy", "tower", "crown"}));
}

TEST_F(SceneRendering, SkipsInactiveDisabledUnseenAndEmptySprites) {
    Sprite("shown", 0, 0);
    Sprite("off", 0, 0).gameObject().SetActive(false);
    Sprite("disabled", 0, 0).SetEnabled(false);
    Sprite("outside", 0, 0, {50, 0});
    Sprite("", 0, 0);
    GameObject& parent = game.Create("hidden parent");
    parent.SetActive(false);
    // The child is active itself and must be left out only because its parent is not.
    Sprite("child", 0, 0).transform().SetParent(&parent.transform());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));
}

TEST_F(SceneRendering, ClearsThenPaintsTheWorldInsideTheCamera) {
    SpriteRenderer& s = Sprite("arrow", 0, 0, {1, 2});
    s.transform().SetRotation(Quaternion::AngleZ(30));
    s.transform().SetLocalScale({2, -1, 1});
    s.color = Color::Rgb(255, 0, 0, 128);
    s.size = {0.5f, 0.25f};
    s.pivot = {0.25f, 0.5f};
    renderer.Render(game.scene(), painter);
    // An ASSERT, because the lines below index the calls directly. This test calls Render itself
    // since Drawn would keep only the sprites.
    ASSERT_EQ(painter.calls.size(), 4u);
    EXPECT_EQ(painter.calls[0].kind, Kind::Clear);
    EXPECT_EQ(painter.calls[0].color, Color::Black()) << "the bands are black";
    EXPECT_EQ(painter.calls[1].kind, Kind::BeginWorld);
    EXPECT_EQ(painter.calls[1].color, renderer.background);
    const auto& d = painter.calls[2];
    EXPECT_EQ(d.kind, Kind::SpriteWorld);
    EXPECT_EQ(d.center, (Vector3{1, 2, 0}));
    EXPECT_NEAR(d.draw.rotationDegrees, 30, 1e-3f);
    // Size times the absolute scale: 0.5 * 2 = 1 and 0.25 * |-1| = 0.25. The sign survives only as
    // flipY.
    EXPECT_FLOAT_EQ(d.size.x, 1.0f);
    EXPECT_FLOAT_EQ(d.size.y, 0.25f);
    EXPECT_TRUE(d.draw.flipY) << "a negative scale mirrors";
    EXPECT_FALSE(d.draw.flipX);
    EXPECT_FLOAT_EQ(d.draw.pivot.x, 0.25f);
    EXPECT_EQ(d.draw.color, s.color);
    EXPECT_EQ(painter.calls[3].kind, Kind::EndWorld);
}

TEST_F(SceneRendering, WithoutACameraOnlyTheBandsAreCleared) {
    game.scene().Find("Main Camera")->SetActive(false);
    Sprite("tower", 0, 0);
    renderer.Render(game.scene(), painter);
    // Without an active camera there is no BeginWorld or EndWorld either, so the sprite has
    // nowhere to go.
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].kind, Kind::Clear);
}

TEST(RecordingPainterText, MeasuresWithAFixedMetric) {
    RecordingPainter p;
    TextStyle style;
    style.fontSize = 20;  // 10 per character, 24 per line
    // A maxWidth of 0 means no limit.
    struct Case {
        const char* text;
        float maxWidth;
        Vector2 size;
    } cases[] = {
        {"abcd", 0, {40, 24}},
        {"ab cd", 0, {50, 24}},
        {"ab cd", 30, {20, 48}},
        {"ab\ncdef", 0, {40, 48}},
        {"longword", 30, {80, 24}},          // a word never breaks
        {"\xC3\xA9t\xC3\xA9", 0, {30, 24}},  // "été": three characters
    };
    for (const Case& c : cases) {
        // "ab cd" needs 50 and breaks at 30; the space at the break is not measured, which leaves
        // two lines of 20. With a line break in the text the widest line counts. The accented word
        // has five bytes but is measured as three characters.
        Vector2 m = p.MeasureText(c.text, style, c.maxWidth);
        EXPECT_FLOAT_EQ(m.x, c.size.x) << c.text;
        EXPECT_FLOAT_EQ(m.y, c.size.y) << c.text;
    }
}

}  // namespace
}  // namespace dw::testing
