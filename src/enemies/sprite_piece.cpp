#include "enemies/sprite_piece.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace dw {

void SpritePiece::Draw(Painter& painter) const {
    if (sprite.empty()) return;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    SpriteDraw d;
    d.sprite = sprite;
    d.color = color;
    d.rotationDegrees = t.eulerZ();
    d.flipX = flipX != (scale.x < 0);
    d.flipY = flipY != (scale.y < 0);
    d.pivot = pivot;
    if (d.flipX) d.pivot.x = 1 - d.pivot.x;
    if (d.flipY) d.pivot.y = 1 - d.pivot.y;
    d.filled = true;
    d.fillMethod = axis;
    d.fillAmount = amount;
    // A mirrored picture shows the same strip of the sprite, now at the other end.
    bool mirrored = axis == FillMethod::Vertical ? d.flipY : d.flipX;
    d.fillOrigin = fromFarEnd != mirrored;
    painter.SpriteWorld(d, t.position(),
                        {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)});
}

}  // namespace dw
