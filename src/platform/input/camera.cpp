/*
 * Converts between screen pixels, viewport fractions and world units. The pixel viewport is worked
 * out afresh from the screen size on each call, so results follow a resize.
 */
#include "platform/input/camera.h"

#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace dw {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().scene().FindObjectOfType<Camera>();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Application::ScreenWidth());
    float h = static_cast<float>(Application::ScreenHeight());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    // A viewport without height counts as square, which avoids dividing by zero.
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect p = pixelRect();
    Vector3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // An empty viewport has no fractions, so 0.5 picks the camera's own position on that axis.
    float u = p.width > 0 ? (screen.x - p.x) / p.width : 0.5f;
    float v = p.height > 0 ? (screen.y - p.y) / p.height : 0.5f;
    // Maps 0..1 to -1..1 and scales by the half extent. In a 1000 by 500 viewport at size 5, halfW
    // is 10, so pixel 750 gives u = 0.75 and lands 5 units right of the camera.
    return {c.x + (u * 2 - 1) * halfW, c.y + (v * 2 - 1) * halfH, c.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f,
            world.z - c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect p = pixelRect();
    Vector3 vp = WorldToViewportPoint(world);
    return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

}  // namespace dw
