// Checks the enemies' pictures and sounds: every sprite the enemy templates name is shipped as
// an SVG with a view box, and every enemy sound exists once made, short and quiet enough to
// repeat, and not before.

#include <gtest/gtest.h>

#include "art_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "content/enemy_sounds.h"
#include "platform/audio/audio_clip.h"

namespace dw {
namespace {

using dw::testing::LevelOf;
using dw::testing::ReadAll;

constexpr std::string_view kEnemySprites[] = {"scarred_mummy",
                                              "mint_mummy",
                                              "armored_mummy",
                                              "armored_mummy_broken",
                                              "skeleton",
                                              "golden_skeleton",
                                              "golden_skeleton_broken",
                                              "mummy_wagon",
                                              "skeleton_wagon",
                                              "stone_man",
                                              "sandman",
                                              "dark_sandman",
                                              "ibis",
                                              "undead_chariot",
                                              "mummy_king",
                                              "mummy_king_curse",
                                              "mummy_king_heal",
                                              "anubis",
                                              "khnum",
                                              "sobek",
                                              "spirit_anubis",
                                              "spirit_khnum",
                                              "spirit_sobek",
                                              "flame_head",
                                              "flame_body",
                                              "poison_bubbles",
                                              "stun_stars",
                                              "health_bar_back",
                                              "health_bar_green"};

TEST(EnemyArt, EverySpriteIsAnSvgWithAViewBox) {
    const std::filesystem::path folder =
        std::filesystem::path(DW_RESOURCE_DIR) / "sprites" / "enemies";
    for (std::string_view name : kEnemySprites) {
        SCOPED_TRACE(std::string(name));
        const auto file = folder / (std::string(name) + ".svg");
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        std::string text = ReadAll(file);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        EXPECT_EQ(text.rfind("<svg", 0), 0u) << "must open with <svg";
        EXPECT_NE(text.find("viewBox=\""), std::string::npos);
        EXPECT_TRUE(text.ends_with("</svg>"));
        // One root element: a stray second </svg> or an unclosed one breaks the rasteriser.
        EXPECT_EQ(text.find("</svg>"), text.size() - 6);
    }
}

TEST(EnemyArt, HealthBarsAreWideAndTheGreenOneStartsAtTheLeftEdge) {
    const std::filesystem::path folder =
        std::filesystem::path(DW_RESOURCE_DIR) / "sprites" / "enemies";
    for (const char* name : {"health_bar_back", "health_bar_green"}) {
        std::string text = ReadAll(folder / (std::string(name) + ".svg"));
        EXPECT_NE(text.find("viewBox=\"0 0 100 10\""), std::string::npos) << name;
    }
}

// The sounds are made once per process, so before and after are one test.
TEST(EnemyArt, SoundsExistOnlyOnceMadeAndAreShortAndQuiet) {
    for (std::string_view name : kEnemySoundNames) EXPECT_EQ(EnemySound(name), nullptr) << name;

    SynthesizeEnemySounds();
    for (std::string_view name : kEnemySoundNames) {
        SCOPED_TRACE(std::string(name));
        auto clip = EnemySound(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->length(), 0.09f);
        EXPECT_LE(clip->length(), 1.5f);
        auto [peak, finite] = LevelOf(*clip);
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.1f) << "audible";
        // Hits play many times a second in a busy round.
        const float limit = name.ends_with("_hit") ? 0.32f : 0.55f;
        EXPECT_LE(peak, limit);
    }
    // The galloping loops: it must end in silence or the loop point clicks.
    const auto& gallop = EnemySound("chariot_gallop")->samples();
    ASSERT_FALSE(gallop.empty());
    EXPECT_LT(std::fabs(gallop.back()), 0.01f);
    EXPECT_LT(std::fabs(gallop.front()), 0.05f);
}

}  // namespace
}  // namespace dw
