/*
 * Turns cameras and rotated rectangles into axis-aligned world rectangles, so that visibility
 * comes down to comparing edges.
 */
#include "platform/render/renderer_visibility.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace dw {

// With orthographicSize 5 and aspect 1.6 the view is 16 wide and 10 high, and its corner lies 8
// left of and 5 below the camera.
Rect CameraWorldView(const Camera& camera) {
    Vector3 c = camera.transform().position();
    float halfH = camera.orthographicSize;
    float halfW = halfH * camera.aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

bool SeenByCamera(const Rect& b, const Camera* camera) {
    if (!camera) return false;
    Rect v = CameraWorldView(*camera);
    return b.x <= v.x + v.width && b.x + b.width >= v.x && b.y <= v.y + v.height &&
           b.y + b.height >= v.y;
}

Rect RotatedBounds(Vector2 position, Vector2 size, Vector2 pivot, float degrees) {
    float rad = degrees * kDeg2Rad;
    float c = std::cos(rad), s = std::sin(rad);
    // Corner offsets are measured from the pivot, so turning them about the origin turns the
    // rectangle about its pivot. A 2x1 rectangle with a centred pivot, turned 90 degrees, gets
    // bounds 1 wide and 2 high.
    float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vector2 p :
         {Vector2{left, bottom}, Vector2{right, bottom}, Vector2{right, top}, Vector2{left, top}}) {
        float x = position.x + p.x * c - p.y * s;
        float y = position.y + p.x * s + p.y * c;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace dw
