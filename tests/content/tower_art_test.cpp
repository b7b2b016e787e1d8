// Checks the towers' pictures and sounds: every sprite the tower templates and the shop name is
// shipped as one well-formed SVG document with a square view box (the flame jet is 4:1), and
// every tower sound exists once made, short and quiet enough to repeat, and not before.

#include <gtest/gtest.h>

#include "art_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/tower_sounds.h"
#include "platform/audio/audio_clip.h"

namespace dw {
namespace {

using dw::testing::LevelOf;
using dw::testing::ReadAll;

constexpr std::string_view kKindsWithTops[] = {
    "crossbow", "slingshot", "catapult", "flamethrower", "minigun", "dual_blaster", "warship"};
constexpr std::string_view kUpgrades[] = {"_p1u1", "_p1u2", "_p2u1", "_p2u2"};
constexpr std::string_view kShopKinds[] = {"crossbow", "slingshot",    "catapult",  "flamethrower",
                                           "minigun",  "dual_blaster", "warship",   "melee",
                                           "quarry",   "camp",         "sandstorm", "iron_maiden"};
constexpr std::string_view kLoose[] = {"melee_base",
                                       "melee_base_p1u2",
                                       "range_circle",
                                       "arrow",
                                       "arrow_sutekh",
                                       "slime_ball",
                                       "poison_ball",
                                       "stone",
                                       "big_stone",
                                       "flame",
                                       "fireball",
                                       "fireball_blast",
                                       "bullet",
                                       "laser_bolt",
                                       "laser_bolt_hot",
                                       "ship_arrow",
                                       "tower_shadow",
                                       "camp_broken",
                                       "quarry_broken",
                                       "quarry_broken_p1u1",
                                       "quarry_broken_roof",
                                       "iron_maiden",
                                       "iron_maiden_out"};

std::vector<std::string> AllSprites() {
    std::vector<std::string> names(std::begin(kLoose), std::end(kLoose));
    for (std::string_view kind : kKindsWithTops) {
        names.push_back(std::string(kind) + "_base");
        names.push_back(std::string(kind) + "_top");
        for (std::string_view u : kUpgrades)
            names.push_back(std::string(kind) + "_top" + std::string(u));
    }
    // The melee blades, the quarry and the camp change as whole pictures.
    for (auto [first, stem] :
         {std::pair{"melee_blades", "melee_blades"}, std::pair{"quarry_base", "quarry"},
          std::pair{"camp_base", "camp"}}) {
        names.push_back(first);
        for (std::string_view u : kUpgrades) names.push_back(stem + std::string(u));
    }
    for (std::string_view kind : kShopKinds) names.push_back("icon_" + std::string(kind));
    return names;
}

// The four numbers of the root element's viewBox, or none.
std::vector<float> ViewBox(const std::string& text) {
    size_t rootEnd = text.find('>');
    size_t at = text.find("viewBox=\"");
    if (at == std::string::npos || at > rootEnd) return {};
    float v[4];
    if (std::sscanf(text.c_str() + at + 9, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]) != 4)
        return {};
    return {v[0], v[1], v[2], v[3]};
}

// Every element is closed in order: the rasteriser quietly drops what follows a broken tag.
bool Balanced(const std::string& text, std::string& why) {
    std::vector<std::string> open;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        if (text.compare(at, 4, "<!--") == 0) {
            at = text.find("-->", at);
            if (at == std::string::npos) return why = "unclosed comment", false;
            continue;
        }
        size_t end = text.find('>', at);
        if (end == std::string::npos) return why = "unclosed tag", false;
        std::string tag = text.substr(at + 1, end - at - 1);
        if (tag.find('<') != std::string::npos) return why = "'<' inside a tag", false;
        if (tag.size() >= 2 && tag.front() == '/') {
            std::string name = tag.substr(1);
            if (open.empty() || open.back() != name) return why = "stray </" + name + ">", false;
            open.pop_back();
        } else if (tag.back() != '/') {
            open.push_back(tag.substr(0, tag.find_first_of(" \n\t")));
        }
        // Quotes must pair up inside every tag.
        if (std::count(tag.begin(), tag.end(), '"') % 2 != 0)
            return why = "odd quotes in <" + tag + ">", false;
    }
    if (!open.empty()) return why = "<" + open.back() + "> never closed", false;
    return true;
}

TEST(TowerArt, EverySpriteIsOneWellFormedSvgWithAViewBox) {
    const std::filesystem::path folder =
        std::filesystem::path(DW_RESOURCE_DIR) / "sprites" / "towers";
    for (const std::string& name : AllSprites()) {
        SCOPED_TRACE(name);
        const auto file = folder / (name + ".svg");
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        std::string text = ReadAll(file);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        EXPECT_EQ(text.rfind("<svg", 0), 0u) << "must open with <svg";
        EXPECT_TRUE(text.ends_with("</svg>"));
        EXPECT_EQ(text.find("</svg>"), text.size() - 6) << "one root element";
        std::string why;
        EXPECT_TRUE(Balanced(text, why)) << why;
        // Gradients in bounding-box units do not draw in the game's rasteriser.
        for (size_t at = text.find("Gradient id="); at != std::string::npos;
             at = text.find("Gradient id=", at + 1))
            EXPECT_NE(text.find("gradientUnits=\"userSpaceOnUse\"", at), std::string::npos);

        std::vector<float> box = ViewBox(text);
        ASSERT_EQ(box.size(), 4u) << "no viewBox on the root element";
        EXPECT_GT(box[2], 0);
        const float aspect = box[2] / box[3];
        EXPECT_FLOAT_EQ(aspect, name == "flame" ? 4.0f : 1.0f);
    }
}

// The sounds are made once per process, so before and after are one test.
TEST(TowerArt, SoundsExistOnlyOnceMadeAndAreShortAndQuiet) {
    for (std::string_view name : kTowerSoundNames) EXPECT_EQ(TowerSound(name), nullptr) << name;

    SynthesizeTowerSounds();
    EXPECT_EQ(TowerSound("no_such_sound"), nullptr);
    for (std::string_view name : kTowerSoundNames) {
        SCOPED_TRACE(std::string(name));
        auto clip = TowerSound(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->length(), 0.04f);
        EXPECT_LE(clip->length(), 1.0f);
        auto [peak, finite] = LevelOf(*clip);
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LE(peak, 0.45f);
        // Clips that start loud click when the mixer starts them; the loop starts mid-roar.
        if (name != "flame_loop") {
            EXPECT_LT(std::fabs(clip->samples().front()), 0.05f);
        }
    }
    // Seven shots a second must not pile up into a roar.
    auto minigun = TowerSound("minigun_shot");
    EXPECT_LT(minigun->length(), 1.0f / 7);
    // The flame loops: it ends as loud as it starts, and the jump from its last sample to its
    // first is no bigger than the roar's own jumps, so the loop point does not click.
    auto flameClip = TowerSound("flame_loop");
    const auto& flame = flameClip->samples();
    EXPECT_NEAR(flameClip->length(), 1.0f, 1e-3f);
    ASSERT_GT(flame.size(), 4410u);
    auto rms = [&](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + 2205; ++i) sum += double(flame[i]) * flame[i];
        return std::sqrt(sum / 2205);
    };
    EXPECT_NEAR(rms(flame.size() - 2205), rms(0), 0.3 * rms(0));
    float largestStep = 0;
    for (size_t i = 1; i < flame.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(flame[i] - flame[i - 1]));
    EXPECT_LE(std::fabs(flame.front() - flame.back()), largestStep);
    // Registered by name like every synthesised clip.
    EXPECT_EQ(AudioClip::Load("camp_horn"), TowerSound("camp_horn"));
}

}  // namespace
}  // namespace dw
