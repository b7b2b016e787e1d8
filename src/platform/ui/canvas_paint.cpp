#include "platform/ui/canvas_paint.h"

namespace dw {
void PaintCanvases(Scene&, Painter&) {}
}  // namespace dw
