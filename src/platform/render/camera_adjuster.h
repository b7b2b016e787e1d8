#pragma once
// Keeps the world picture at 16:9 whatever the window's shape: fits the viewport of the camera
// on its object (or the main camera when its object has none) once before the first frame,
// leaving bands above and below on a narrow window and left and right on a wide one. It fits
// again whenever the screen size changes, so resizing the window keeps the picture whole.

#include "platform/core/component.h"
#include "platform/input/camera.h"

namespace dw {

class CameraAdjuster : public Component {
  public:
    static constexpr float kTargetAspect = 1.7777778f;

    // The 16:9 viewport, in fractions of the screen, for a screen of the given size. A
    // degenerate size gives the full screen.
    static Rect FitViewport(float screenWidth, float screenHeight);

    void Start() override;
    void Update() override;

  private:
    void Fit();
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace dw
