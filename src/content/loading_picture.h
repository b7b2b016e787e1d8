#pragma once
// The loading screen's object: its own canvas above every scene's interface, the desert-at-dusk
// picture with a hint and the loading line, and the press-anywhere continue control.

namespace dw {

class LoadingScreen;
class Scene;

// Adds the object "LoadingScreen" (tag "loadingScreen") to the scene, picture hidden.
LoadingScreen& BuildLoadingScreen(Scene& scene);

}  // namespace dw
