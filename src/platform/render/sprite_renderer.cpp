/*
 * Places a sprite in the world, for culling through worldBounds and for painting through Draw.
 * Both derive size, mirroring and pivot from the object's transform by the same rules, which must
 * stay in step or a sprite could be culled while part of it is in view.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/renderer_visibility.h"

namespace dw {

namespace {
// Drawn size in world units; a negative scale mirrors the picture, which the caller applies
// as a flip.
Vector2 ScaledSize(const SpriteRenderer& r, Vector3 scale) {
    return {std::fabs(r.size.x * scale.x), std::fabs(r.size.y * scale.y)};
}
}  // namespace

Rect SpriteRenderer::worldBounds() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector2 pv = pivot;
    // A flip and a negative scale cancel each other. When just one applies, a pivot at 0.25 moves
    // to 0.75, its place in the mirrored picture.
    if ((scale.x < 0) != flipX) pv.x = 1 - pv.x;
    if ((scale.y < 0) != flipY) pv.y = 1 - pv.y;
    return RotatedBounds(t.position().XY(), ScaledSize(*this, scale), pv, t.eulerZ());
}

void SpriteRenderer::Draw(Painter& painter) const {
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
    painter.SpriteWorld(d, t.position(), ScaledSize(*this, scale));
}

}  // namespace dw
