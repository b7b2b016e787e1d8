#pragma once
// A picture of which only one strip is drawn: the part of the sprite from one edge to a given
// fraction along its x or y axis (in the picture's own frame, so the strip turns with it). The
// breakable kinds draw their head and hands as strips of their sprite over a body picture, so
// that a lost or changed part shows as that strip of the body beneath.

#include "platform/render/sprite_renderer.h"

namespace dw {

class SpritePiece : public SpriteRenderer {
  public:
    FillMethod axis = FillMethod::Horizontal;  // Horizontal (x) or Vertical (y)
    bool fromFarEnd = false;                   // the strip starts at the right (x) or top (y) edge
    float amount = 1;                          // the strip's share of the picture, 0 to 1

    void Draw(Painter& painter) const override;
};

}  // namespace dw
