#pragma once
// The main menu's two story sequences, built from the game's sprites: the intro (the tomb
// disturbed, the dead rising, the watch taking up the dunes) and the ending (the last god
// falling, dawn, the watch at rest). Each step is a picture with a line of story; its
// animation fades it in, moves its figures and, at its end, moves the sequence on.

namespace dw {

class MainMenu;
class Scene;

// How long each step of the two sequences stands, in seconds.
inline constexpr float kIntroStepSeconds = 4.0f;
inline constexpr float kOutroStepSeconds = 5.0f;

// Builds both sequences on a canvas of their own above the title screen and hands them to the
// menu: `introObject` (shown; the menu hides it when no intro is due), `outroObject` (hidden),
// and the ending's logo blocker.
void BuildStoryScenes(MainMenu& menu, Scene& scene);

}  // namespace dw
