/*
 * Builds a root object with a canvas of its own and, under it, one picture group that holds the
 * sky, the dusk picture, the texts and the continue button. The LoadingScreen component sits on
 * the root, while the CanvasGroup and the Animator sit on the group, so a single alpha value fades
 * the whole picture. The builder creates the objects and fills the component's pointers; showing,
 * continuing and fading are left to the component.
 */
#include "content/loading_picture.h"

#include "content/ui_kit.h"
#include "frontend/hint.h"
#include "frontend/loading_screen.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas_group.h"

namespace dw {

namespace {
// Above the map's interface and its end screens, and above the menu's story pictures.
constexpr int kLoadingCanvasOrder = 100;
constexpr Color kLoadingBand = Color::Rgb(24, 12, 16, 170);
}  // namespace

LoadingScreen& BuildLoadingScreen(Scene& scene) {
    GameObject& root = kit::CanvasRoot(scene, "LoadingScreen", kLoadingCanvasOrder);
    root.SetTag("loadingScreen");
    auto& screen = root.AddComponent<LoadingScreen>();

    GameObject& picture = kit::Group(root, "Backround", {0.5f, 0.5f}, {1920, 1080});
    auto& fade = picture.AddComponent<CanvasGroup>();
    kit::Cover(picture, "Sky", Color::Rgb(43, 30, 69));  // takes every press behind it
    kit::Picture(picture, "Dusk", Sprite{"menu/loading_dusk"}, {0.5f, 0.5f}, {1920, 1080});
    GameObject& band =
        kit::Panel(picture, "Band", {0.5f, 0}, {1920, 230}, {0, 0}, Sprite{}, kLoadingBand);
    band.GetComponent<Image>()->raycastTarget = false;
    Text& hintText = kit::Label(picture, "HintText", "", 34, {0.5f, 0}, {1700, 100}, {0, 120},
                                TextAlign::MiddleCenter, kit::kSand);
    auto& hint = hintText.gameObject().AddComponent<Hint>();
    hint.hintText = &hintText;
    screen.loadingText =
        &kit::Label(picture, "LoadingText", kLoadingText, kLoadingTextSize, {0.5f, 0}, {1400, 70},
                    {0, 40}, TextAlign::MiddleCenter, kit::kParchment, true);

    // Anywhere on the picture: the press that the waiting screen asks for.
    GameObject& anywhere = kit::Cover(picture, "ContinueButton", Color::Rgb(0, 0, 0, 0));
    auto& continueButton = anywhere.AddComponent<Button>();
    continueButton.transition = Selectable::Transition::None;
    continueButton.onClick.AddListener([&screen] { screen.CloseLoadingScreen(); });
    screen.continueButton = &continueButton;
    // Switched off so that a press cannot close the screen before the continue step is reached.
    anywhere.SetActive(false);

    // "Shown" holds the picture; "triggerLoadingExit" fades it out in the hiding second.
    auto& animator = picture.AddComponent<Animator>();
    // Runs on unscaled time, so the fade still finishes while the game's time scale is zero.
    animator.useUnscaledTime = true;
    animator.alphaTarget = [&fade](float a) { fade.alpha = a; };
    AnimationClip shown{"Shown", 1, false, {}, {}, {}, {}};
    shown.Track(AnimatedProperty::Alpha, {{0, 1}});
    animator.AddClip(std::move(shown));
    AnimationClip exit{"Exit", LoadingScreen::kExitSeconds, false, {}, {}, {}, {}};
    // Falls in a straight run of keys from alpha 1 at time 0 to alpha 0 at kExitSeconds, the
    // clip's own length.
    exit.Track(AnimatedProperty::Alpha, {{0, 1}, {LoadingScreen::kExitSeconds, 0}});
    animator.AddClip(std::move(exit));
    animator.AddTransition({"", "Exit", "triggerLoadingExit", {}, false});
    screen.backround = &picture;
    screen.loadingScreenAnimator = &animator;
    // Hides the group and not the root, so the root with its tag and component stays active.
    picture.SetActive(false);
    return screen;
}

}  // namespace dw
