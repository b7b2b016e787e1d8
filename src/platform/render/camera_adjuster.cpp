/*
 * Fits the camera's viewport at Start, then compares the screen size each frame with the one
 * stored by the last Fit and fits again when they differ.
 */
#include "platform/render/camera_adjuster.h"

#include "platform/application.h"
#include "platform/core/game_object.h"

namespace dw {

Rect CameraAdjuster::FitViewport(float screenWidth, float screenHeight) {
    // Written as negated comparisons so that NaN also gives the full screen.
    if (!(screenWidth > 0) || !(screenHeight > 0)) return {0, 0, 1, 1};
    float aspect = (screenWidth / screenHeight) / kTargetAspect;
    // A 1024x768 screen gives 1.333 / 1.778 = 0.75, so the picture takes three quarters of the
    // height with bands of 0.125 above and below.
    if (aspect < 1.0f) return {0, (1.0f - aspect) / 2.0f, 1.0f, aspect};
    return {(1.0f - 1.0f / aspect) / 2.0f, 0, 1.0f / aspect, 1.0f};
}

void CameraAdjuster::Fit() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) camera = Camera::main();
    fittedWidth_ = Application::ScreenWidth();
    fittedHeight_ = Application::ScreenHeight();
    if (!camera) return;
    camera->rect = FitViewport(static_cast<float>(fittedWidth_), static_cast<float>(fittedHeight_));
}

void CameraAdjuster::Start() {
    Fit();
}

void CameraAdjuster::Update() {
    if (Application::ScreenWidth() != fittedWidth_ || Application::ScreenHeight() != fittedHeight_)
        Fit();
}

}  // namespace dw
