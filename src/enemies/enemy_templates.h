#pragma once
// The enemy values that are template data rather than balance fields, kept in one place: the
// three deities' health, reward and speed, every kind's id, immunity flags, collider and picture
// sizes, the pool sizes of a map scene and the health bar's geometry.
//
// Deities: the campaign's rounds 50 to 60 bring them one to three at a time (the Stone Man and
// the Mummy King wait for free play). Nearly every hitter deals them double damage, and at half
// health they turn into spirits that run at 3.5, so the divine form must lose its half within
// reach of the towers and the spirit still crosses most of them. These healths are what a good
// defence of round 50 brings down on a long road (measured with the strategy bot); a god that
// gets through costs half the health it has left.
//
// Pool sizes: the most of each kind alive at once in a campaign round (rounds 1 to 60 of both
// round lists) when nothing is killed on the longest shipped road, rounded up, with room for the
// passengers that dying wagons and chariots release. A normal round therefore makes no extras.

#include <array>
#include <cstddef>
#include <string_view>

#include "enemies/enemy_kind.h"

namespace dw::enemy_templates {

// Deities.
inline constexpr int anubisHealth = 800;
inline constexpr int anubisDeathReward = 750;
inline constexpr float anubisSpeed = 0.95f;
inline constexpr int khnumHealth = 900;
inline constexpr int khnumDeathReward = 800;
inline constexpr float khnumSpeed = 0.85f;
inline constexpr int sobekHealth = 700;
inline constexpr int sobekDeathReward = 700;
inline constexpr float sobekSpeed = 1.05f;

// The size of the deities' objects: their spirit collision box is given in the object's own
// units (4.5 by 2.05), which this scale brings to about two road widths long.
inline constexpr float deityScale = 0.36f;

// One kind's template data. Collider: a circle of `radius` when `box` is (0, 0), else a box of
// that size; all in world units at the object's scale of 1.
struct KindTemplate {
    EnemyKindId id;
    std::string_view enemyType;
    float pictureSize;  // width and height of the picture, world units
    float radius;
    float boxX, boxY;
    bool immuneToSlowDown, immuneToFlames, immuneToStorm, immuneToPoison;
    int poolSize;
};

// The immunity flags repeat the fixed exclusions of the game logic (no slime on the chariot, no
// fire on the Stone Man and the sandmen, no poison on the Stone Man and the wagons), so that
// hitters which read the flags before calling skip those kinds too.
inline constexpr std::array<KindTemplate, 16> kKinds{{
    {EnemyKindId::ScarredMummy, "ScarredMummy", 0.9f, 0.25f, 0, 0, false, false, false, false, 200},
    {EnemyKindId::MintMummy, "MintMummy", 0.85f, 0.24f, 0, 0, false, false, false, false, 110},
    {EnemyKindId::ArmoredMummy, "ArmoredMummy", 0.95f, 0.27f, 0, 0, false, false, false, false,
     200},
    {EnemyKindId::Skeleton, "Skeleton", 0.85f, 0.24f, 0, 0, false, false, false, false, 60},
    {EnemyKindId::GoldenSkeleton, "GoldenSkeleton", 0.9f, 0.25f, 0, 0, false, false, false, false,
     100},
    {EnemyKindId::MummyWagon, "MummyWagon", 1.2f, 0, 0.95f, 0.55f, false, false, false, true, 46},
    {EnemyKindId::SkeletonWagon, "SkeletonWagon", 1.2f, 0, 0.95f, 0.55f, false, false, false, true,
     30},
    // Not flame-immune: the flame's direct damage reaches it; only burning is refused.
    {EnemyKindId::StoneMan, "StoneMan", 1.5f, 0.45f, 0, 0, false, false, false, true, 20},
    {EnemyKindId::Sandman, "Sandman", 0.95f, 0.26f, 0, 0, false, true, false, false, 85},
    {EnemyKindId::DarkSandman, "DarkSandman", 1.0f, 0.28f, 0, 0, false, true, false, false, 80},
    {EnemyKindId::Ibis, "Ibis", 1.0f, 0.26f, 0, 0, false, false, false, false, 80},
    {EnemyKindId::UndeadChariot, "UndeadChariot", 1.3f, 0, 1.05f, 0.5f, true, false, false, false,
     36},
    {EnemyKindId::MummyKing, "MummyKing", 1.4f, 0.4f, 0, 0, false, false, false, false, 3},
    // Deities: the divine form's box, in world units (the object itself is scaled).
    {EnemyKindId::Anubis, "Anubis", 1.5f, 0, 1.15f, 0.95f, false, false, false, false, 3},
    {EnemyKindId::Khnum, "Khnum", 1.5f, 0, 1.15f, 0.95f, false, false, false, false, 2},
    {EnemyKindId::Sobek, "Sobek", 1.5f, 0, 1.2f, 0.9f, false, false, false, false, 2},
}};

constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].id != static_cast<EnemyKindId>(i)) return false;
    return true;
}
static_assert(InIdOrder(), "the rows follow EnemyKindId");

// The template data of a kind, or nullptr for a name that is no kind.
constexpr const KindTemplate* FindKind(std::string_view enemyType) {
    for (const KindTemplate& k : kKinds)
        if (k.enemyType == enemyType) return &k;
    return nullptr;
}

// Health bar above the Stone Man and the Mummy King: the green bar's local x scale is -0.041 at
// full health (mirrored, so it empties towards its right end), and each hit adds 0.041 x damage
// / full health, reaching 0 at zero health.
inline constexpr float healthBarScale = -0.041f;
inline constexpr float healthBarWidth = 1.0f;  // world units at full health
inline constexpr float healthBarHeight = 0.11f;
inline constexpr float healthBarLift = 1.0f;  // above the enemy's position

}  // namespace dw::enemy_templates
