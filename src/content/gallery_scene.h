#pragma once
// The widget gallery: a scene named "gallery" that shows every interface control in its states
// and a few animated and turned world sprites on a sand ground. Screenshot tests render it and
// developers open it with --scene gallery.

namespace dw {

inline constexpr const char* kGallerySceneName = "gallery";

// Registers the scene builder; harmless to call more than once.
void RegisterGalleryScene();

}  // namespace dw
