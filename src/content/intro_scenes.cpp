/*
 * Builds two picture stories over the title screen as data plus one shared builder. Lists of art
 * give a backdrop, a line and moving figures for a step; `AddStoryStep` turns an entry into a
 * hidden group whose one-shot animation fades the content in and, at its end, notifies the step's
 * `IntroTimer`. Steps reach their `IntroManager` through its `scenes` list, and the order in which
 * they are added is the order of that list. `BuildStoryScenes` makes the managers first, fills
 * them, shows the first step of both and hands the objects to the menu.
 */
#include "content/intro_scenes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/ui_kit.h"
#include "frontend/intro_manager.h"
#include "frontend/main_menu.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas_group.h"

namespace dw {

namespace {

// Above the title screen, below the loading screen.
constexpr int kStoryCanvasOrder = 5;
// The line and figures fade in over this time while the backdrop stands at full strength from the
// start, so steps sharing a backdrop seem to keep one continuous picture.
constexpr float kStoryFadeSeconds = 0.8f;
// Counted from the start of the step's clip, so it has to stay below the step's length (4 s in the
// intro, 5 s in the ending) for the event to come.
constexpr float kSkipOfferedAt = 1.0f;    // the first step offers the skip after this
constexpr float kDissolveSeconds = 1.5f;  // the intro's last picture gives way to the title
constexpr Color kStoryBand = Color::Rgb(16, 10, 20, 160);
constexpr Color kStoryInk = Color::Rgb(250, 236, 200);

// A figure of a step: a picture that glides from one place to another (and may fade or grow)
// while its step shows.
struct StoryFigure {
    // The art lists fill these members by position: a new member belongs at the end, and an entry
    // that sets `turn` must spell out the alpha and scale pairs before it, hence the runs of 1, 1,
    // 1, 1, 90.
    const char* sprite;
    Vector2 size;
    Vector2 from, to;  // positions on the 1920x1080 canvas, from its centre
    // Seconds from the start of the step. `end` is also the length of the figure's clip; keep it
    // within the step's own length, or the sequence moves on before the figure arrives.
    float start = 0, end = 3;
    // The pair is a fade when the values differ and a fixed strength when they match: 0.8 and 0.8
    // keep the marching sandman slightly see-through.
    float alphaFrom = 1, alphaTo = 1;
    // Factors on `size`: a 220-unit tower icon going from 0.3 to 1 grows from 66 to 220 units.
    float scaleFrom = 1, scaleTo = 1;
    // Degrees about the view: the game's figures are drawn from above, facing right; 90 turns
    // one to rise up the picture, -90 to come toward the viewer.
    float turn = 0;
};

struct StoryStepArt {
    const char* backdrop;
    // May be empty; the step then gets no text band.
    std::string line;
    std::vector<StoryFigure> figures;
};

// Gives the figure an animator of its own, so its timing is independent of the step's fade. The
// picture is placed at `from`, the same point as its first position key. Equal `from` and `to`
// make a figure that stands still.
void AddStoryFigure(GameObject& parent, const StoryFigure& f, int index) {
    Image& img = kit::Picture(parent, "Figure" + std::to_string(index), Sprite{f.sprite},
                              {0.5f, 0.5f}, f.size, f.from);
    auto& animator = img.gameObject().AddComponent<Animator>();
    // Unscaled time keeps the story at its written pace whatever the game's time scale is.
    animator.useUnscaledTime = true;
    // The animator and the picture sit on the same object, so the captured reference lives as long
    // as the animator that uses it.
    animator.alphaTarget = [&img](float a) { img.color.a = a; };
    AnimationClip clip{"Play", f.end, false, {}, {}, {}, {}};
    // The treasure carried off in the intro's third step runs from x 60 at 0.4 s to x 620 at 3.5
    // s: 560 units in 3.1 s, about 180 units a second.
    clip.Track(AnimatedProperty::PositionX, {{f.start, f.from.x}, {f.end, f.to.x}});
    clip.Track(AnimatedProperty::PositionY, {{f.start, f.from.y}, {f.end, f.to.y}});
    clip.Track(AnimatedProperty::Alpha, {{f.start, f.alphaFrom}, {f.end, f.alphaTo}});
    // Both axes get the same keys, so a figure grows or shrinks without being stretched.
    clip.Track(AnimatedProperty::ScaleX, {{f.start, f.scaleFrom}, {f.end, f.scaleTo}});
    clip.Track(AnimatedProperty::ScaleY, {{f.start, f.scaleFrom}, {f.end, f.scaleTo}});
    // A single key holds the figure at one angle for the whole clip.
    clip.Track(AnimatedProperty::RotationZ, {{0, f.turn}});
    animator.AddClip(std::move(clip));
}

// One step: its backdrop (which takes every press), its figures and line fading in, and the
// animation whose end moves the sequence on.
GameObject& AddStoryStep(GameObject& parent, IntroManager& manager, int index,
                         const StoryStepArt& art, float seconds, bool offersSkip) {
    GameObject& step =
        kit::Group(parent, "Step" + std::to_string(index), {0.5f, 0.5f}, {1920, 1080});
    kit::Cover(step, "Night", Color::Rgb(14, 18, 48));
    kit::Picture(step, "Backdrop", Sprite{art.backdrop}, {0.5f, 0.5f}, {1920, 1080});
    // The figures and the line sit in a group of their own because the fade must leave the
    // backdrop outside it untouched.
    GameObject& content = kit::Group(step, "Content", {0.5f, 0.5f}, {1920, 1080});
    auto& fade = content.AddComponent<CanvasGroup>();
    int n = 0;
    for (const StoryFigure& f : art.figures) AddStoryFigure(content, f, n++);
    if (!art.line.empty()) {
        // Made after the figures so that the band and its words lie over a figure that passes
        // behind them.
        GameObject& band =
            kit::Panel(content, "Band", {0.5f, 0}, {1920, 170}, {0, 40}, Sprite{}, kStoryBand);
        // The band lets presses through to the step behind it, which already takes them.
        band.GetComponent<Image>()->raycastTarget = false;
        Text& line = kit::Label(band, "Line", art.line, 46, {0.5f, 0.5f}, {1700, 150}, {0, 0},
                                TextAlign::MiddleCenter, kStoryInk, true);
        line.wrap = true;
    }
    // The timer carries the animation's events to the manager. The clip's callbacks hold a
    // reference to it, which is sound because both components belong to this step.
    auto& timer = step.AddComponent<IntroTimer>();
    timer.introManager = &manager;
    auto& animator = step.AddComponent<Animator>();
    animator.useUnscaledTime = true;
    animator.alphaTarget = [&fade](float a) { fade.alpha = a; };
    AnimationClip clip{"Play", seconds, false, {}, {}, {}, {}};
    clip.Track(AnimatedProperty::Alpha, {{0, 0}, {kStoryFadeSeconds, 1}});
    if (offersSkip) clip.EventAt(kSkipOfferedAt, [&timer] { timer.EnableSkipButton(); });
    clip.onEnd = [&timer] { timer.NotifyEvent(); };
    animator.AddClip(std::move(clip));
    // Built hidden; the first step is turned on by `BuildStoryScenes` once the whole sequence
    // stands.
    step.SetActive(false);
    manager.scenes.push_back(&step);
    return step;
}

// The intro's step 12: the last picture dissolving into the title screen. It takes no presses
// and calls nothing; it is what the intro leaves showing.
GameObject& AddIntroDissolve(GameObject& parent, IntroManager& manager) {
    // The name continues the numbering of the twelve intro steps, 0 to 11, so it has to follow if
    // `IntroArt` grows or shrinks.
    GameObject& step = kit::Group(parent, "Step12", {0.5f, 0.5f}, {1920, 1080});
    auto& fade = step.AddComponent<CanvasGroup>();
    // With presses let through, the title screen can be used during the dissolve and afterwards,
    // when this step is still in place but fully transparent.
    fade.blocksRaycasts = false;
    // The same backdrop as the intro's last step, so the change of step leaves the picture
    // standing before it begins to fade.
    kit::Picture(step, "Backdrop", Sprite{"menu/loading_dusk"}, {0.5f, 0.5f}, {1920, 1080});
    step.AddComponent<IntroTimer>().introManager = &manager;
    auto& animator = step.AddComponent<Animator>();
    animator.useUnscaledTime = true;
    animator.alphaTarget = [&fade](float a) { fade.alpha = a; };
    AnimationClip clip{"Play", kDissolveSeconds, false, {}, {}, {}, {}};
    clip.Track(AnimatedProperty::Alpha, {{0, 1}, {kDissolveSeconds, 0}});
    animator.AddClip(std::move(clip));
    step.SetActive(false);
    manager.scenes.push_back(&step);
    return step;
}

// Hands the manager both the button and its caption, found as the child named "Text". The button
// starts hidden, since the skip is offered a second into the first step.
Button& AddSkipButton(GameObject& parent, IntroManager& manager) {
    Button& skip =
        kit::TextButton(parent, "SkipButton", "Skip", {1, 1}, {240, 90}, {-150, -70}, 36);
    manager.skipButton = &skip;
    manager.skipText = skip.gameObject().FindChild("Text");
    skip.gameObject().SetActive(false);
    return skip;
}

// Positions are from the canvas centre; the horizon of the story backdrops lies near y = -190.
std::vector<StoryStepArt> IntroArt() {
    // Twelve steps of 4 s make 48 s of story before the dissolve. In the march, the four figures
    // cover 800 units in the same 3.8 s, so they keep their spacing as a column.
    const char* night = "menu/story_night";
    const char* dusk = "menu/loading_dusk";
    return {
        {night, "Egypt, long ago. The desert sleeps under the stars.", {}},
        {night,
         "Deep inside the great pyramid rests a pharaoh, sealed away with his treasure.",
         {{"maps/sarcophagus", {160, 290}, {-120, -60}, {-120, -60}, 0, 3, 0.2f, 1},
          {"maps/treasure_pile", {240, 200}, {180, -140}, {180, -140}, 0.5f, 3, 0, 1}}},
        {night,
         "One night, grave robbers broke the seals of the tomb.",
         {{"maps/tomb_entrance", {420, 340}, {0, -120}, {0, -120}, 0, 1},
          {"maps/treasure_pile", {160, 130}, {60, -200}, {620, -220}, 0.4f, 3.5f}}},
        {night,
         "The curse awoke. The pharaoh's guards rose from their sarcophagi.",
         {{"maps/sarcophagus", {130, 240}, {-360, -120}, {-360, -120}, 0, 1},
          {"maps/sarcophagus", {130, 240}, {360, -120}, {360, -120}, 0, 1},
          {"enemies/scarred_mummy", {200, 200}, {-360, -330}, {-360, -90}, 0.4f, 3, 1, 1, 1, 1, 90},
          {"enemies/scarred_mummy",
           {200, 200},
           {360, -330},
           {360, -90},
           0.9f,
           3.4f,
           1,
           1,
           1,
           1,
           90},
          {"enemies/mummy_king", {260, 260}, {0, -300}, {0, -40}, 1.2f, 3.6f, 0, 1, 1, 1, 90}}},
        {night,
         "Mummies, skeletons and sand spirits poured out across the dunes.",
         {{"enemies/scarred_mummy", {170, 170}, {-1100, -200}, {-300, -200}, 0, 3.8f},
          {"enemies/skeleton", {170, 170}, {-1300, -230}, {-500, -230}, 0, 3.8f},
          {"enemies/sandman", {200, 200}, {-1500, -170}, {-700, -170}, 0, 3.8f, 0.8f, 0.8f},
          {"enemies/mint_mummy", {170, 170}, {-900, -240}, {-100, -240}, 0, 3.8f}}},
        {night,
         "Wagons of the dead rolled behind them, and a stone giant shook the ground.",
         {{"enemies/mummy_wagon", {280, 220}, {1200, -220}, {300, -220}, 0, 3.8f, 1, 1, 1, 1, 180},
          {"enemies/stone_man", {320, 320}, {-1200, -160}, {-350, -160}, 0, 3.8f}}},
        {night,
         "Even the old gods stirred: Anubis, Khnum and Sobek hunger for the living.",
         {{"enemies/anubis", {300, 300}, {-420, 20}, {-420, -40}, 0, 3, 0, 1, 0.6f, 1, -90},
          {"enemies/khnum", {300, 300}, {0, 60}, {0, 0}, 0.5f, 3.2f, 0, 1, 0.6f, 1, -90},
          {"enemies/sobek", {300, 300}, {420, 20}, {420, -40}, 1, 3.6f, 0, 1, 0.6f, 1, -90}}},
        {dusk,
         "The villages by the river stood first in their path.",
         {{"maps/house", {220, 200}, {-300, -230}, {-300, -230}, 0, 1},
          {"maps/hut", {180, 170}, {-60, -250}, {-60, -250}, 0, 1},
          {"maps/obelisk", {120, 300}, {260, -180}, {260, -180}, 0, 1},
          {"maps/well", {130, 130}, {480, -270}, {480, -270}, 0, 1}}},
        {dusk,
         "But the people would not run. They raised crossbows and catapults beside the road.",
         {{"towers/icon_crossbow",
           {220, 220},
           {-360, -260},
           {-360, -200},
           0.3f,
           1.3f,
           0,
           1,
           0.3f,
           1},
          {"towers/icon_catapult", {220, 220}, {0, -260}, {0, -200}, 1.0f, 2.0f, 0, 1, 0.3f, 1},
          {"towers/icon_slingshot",
           {220, 220},
           {360, -260},
           {360, -200},
           1.7f,
           2.7f,
           0,
           1,
           0.3f,
           1}}},
        {dusk,
         "Quarries paid for every tower, and camps kept the watch in good health.",
         {{"towers/icon_quarry", {240, 240}, {-260, -200}, {-260, -200}, 0.3f, 1.5f, 0, 1, 0.5f, 1},
          {"towers/icon_camp", {240, 240}, {260, -200}, {260, -200}, 1.0f, 2.2f, 0, 1, 0.5f, 1}}},
        {dusk,
         "A sandstorm at the right moment, an iron maiden on the road: every trick counts.",
         {{"towers/icon_sandstorm",
           {240, 240},
           {-260, -200},
           {-260, -200},
           0.3f,
           1.5f,
           0,
           1,
           0.5f,
           1},
          {"towers/icon_iron_maiden",
           {240, 240},
           {260, -200},
           {260, -200},
           1.0f,
           2.2f,
           0,
           1,
           0.5f,
           1}}},
        {dusk, "Now the watch on the dunes is yours. Hold the road until dawn.", {}},
    };
}

// Four steps of 5 s, 20 s in all. Here the figures fade from 1 to 0 while they sink; the golden
// skeleton, last to go, ends at 4.9 s, just inside its step.
std::vector<StoryStepArt> OutroArt() {
    const char* night = "menu/story_night";
    const char* dawn = "menu/story_dawn";
    return {
        {night,
         "The last of the old gods falls, and the curse is broken.",
         {{"enemies/sobek", {340, 340}, {0, 0}, {0, -260}, 0.5f, 4.5f, 1, 0, 1, 0.5f, -90}}},
        {night,
         "One by one, the dead sink back into the sand.",
         {{"enemies/scarred_mummy",
           {190, 190},
           {-400, -150},
           {-400, -330},
           0.3f,
           4,
           1,
           0,
           1,
           1,
           -90},
          {"enemies/skeleton", {190, 190}, {-130, -170}, {-130, -350}, 0.8f, 4.3f, 1, 0, 1, 1, -90},
          {"enemies/mint_mummy", {190, 190}, {140, -150}, {140, -330}, 1.3f, 4.6f, 1, 0, 1, 1, -90},
          {"enemies/golden_skeleton",
           {190, 190},
           {410, -170},
           {410, -350},
           1.8f,
           4.9f,
           1,
           0,
           1,
           1,
           -90}}},
        {dawn, "Dawn breaks over the pyramids for the first time in many nights.", {}},
        {dawn,
         "The watch rests. The dunes are quiet again. Thank you for playing!",
         {{"towers/icon_crossbow", {190, 190}, {-420, -250}, {-420, -250}, 0, 1},
          {"towers/icon_catapult", {190, 190}, {-140, -260}, {-140, -260}, 0, 1},
          {"towers/icon_camp", {190, 190}, {140, -260}, {140, -260}, 0, 1},
          {"maps/obelisk", {110, 280}, {430, -200}, {430, -200}, 0, 1}}},
    };
}

}  // namespace

void BuildStoryScenes(MainMenu& menu, Scene& scene) {
    GameObject& canvas = kit::CanvasRoot(scene, "StoryCanvas", kStoryCanvasOrder);

    // The intro: its steps stay when its manager's object (with the skip button) goes.
    GameObject& intro = kit::Group(canvas, "IntroObject", {0.5f, 0.5f}, {1920, 1080});
    GameObject& steps = kit::Group(intro, "IntroSteps", {0.5f, 0.5f}, {1920, 1080});
    // Made after the steps' group so that the skip button lies over the step pictures.
    GameObject& introHolder = kit::Group(intro, "IntroManager", {0.5f, 0.5f}, {1920, 1080});
    auto& introManager = introHolder.AddComponent<IntroManager>();
    introManager.mainMenu = &menu;
    const std::vector<StoryStepArt> introArt = IntroArt();
    // The art list can be a local: the callbacks built from it capture components, not its
    // entries.
    for (size_t i = 0; i < introArt.size(); ++i)
        AddStoryStep(steps, introManager, static_cast<int>(i), introArt[i], kIntroStepSeconds,
                     i == 0);
    // Must follow the loop, because the manager's list is in playing order and the dissolve comes
    // last.
    AddIntroDissolve(steps, introManager);
    AddSkipButton(introHolder, introManager);
    SetShown(introManager.scenes.front(), true);
    menu.introObject = &intro;

    // The ending: the manager sits on the sequence's own object, which it hides at the end.
    GameObject& outro = kit::Group(canvas, "OutroObject", {0.5f, 0.5f}, {1920, 1080});
    auto& outroManager = outro.AddComponent<IntroManager>();
    outroManager.outro = true;
    outroManager.mainMenu = &menu;
    const std::vector<StoryStepArt> outroArt = OutroArt();
    for (size_t i = 0; i < outroArt.size(); ++i)
        AddStoryStep(outro, outroManager, static_cast<int>(i), outroArt[i], kOutroStepSeconds,
                     i == 0);
    AddSkipButton(outro, outroManager);
    // Set while the ending is still being built: once the menu turns the outer object on, the
    // first picture is already showing.
    SetShown(outroManager.scenes.front(), true);
    menu.outroObject = &outro;
    outro.SetActive(false);

    // For a moment after the ending, the title's backdrop hides the logo while it restarts.
    GameObject& blocker = kit::Group(canvas, "OutroLogoBlocker", {0.5f, 0.5f}, {1920, 1080});
    kit::Picture(blocker, "Backdrop", Sprite{"menu/background"}, {0.5f, 0.5f}, {1920, 1080});
    outroManager.outroLogoBlocker = &blocker;
    blocker.SetActive(false);
}

}  // namespace dw
