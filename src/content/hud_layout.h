#pragma once
// The match interface's canvas layout (1920 x 1080 units): the play area ends where the shop
// strip on the right begins; the round box and scrolls centre on the play area.

namespace dw::hud {
inline constexpr float kShopLeft = 1694;  // world x 6.8 on a 16:9 picture
inline constexpr float kPlayCenterX = kShopLeft / 2;
}  // namespace dw::hud
