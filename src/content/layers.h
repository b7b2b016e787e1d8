#pragma once
// Sorting layers of the world, back to front.

namespace dw::layers {
inline constexpr int kGround = 0;
inline constexpr int kProps = 1;  // buildings and decorations, ordered by height on screen
inline constexpr int kEnemies = 2;
inline constexpr int kTowers = 3;
inline constexpr int kProjectiles = 4;
inline constexpr int kEffects = 5;
inline constexpr int kOverlay = 6;  // road arrow, range circles
}  // namespace dw::layers
