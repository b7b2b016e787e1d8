/*
 * Turns a loaded map into a playable scene: world objects with their colliders and tags first,
 * then two canvases of interface, then the content other builders add on top. The GameController
 * and UI components are created before everything else, because the builders hand what they make
 * to the match by storing references in those two objects. Some later steps find earlier objects
 * by name, such as "HUD", "Screens" and "Music", so both the names and the order of calls matter.
 * Registration keeps each map's data alive inside a closure, and the scene is built from that data
 * whenever the closure runs.
 */
#include "content/map_scene.h"

#include <cmath>

#include "content/chest_panel.h"
#include "content/developer_tools.h"
#include "content/enemy_prefabs.h"
#include "content/game_sounds.h"
#include "content/hud_layout.h"
#include "content/journal_book.h"
#include "content/layers.h"
#include "content/map_renderer.h"
#include "content/match_keys.h"
#include "content/next_round_preview.h"
#include "content/popup_content.h"
#include "content/road_markers.h"
#include "content/sandbox_panel.h"
#include "content/sandstorm_content.h"
#include "content/shown_with.h"
#include "content/survival_content.h"
#include "content/tower_hud.h"
#include "content/ui_kit.h"
#include "frontend/intro_manager.h"
#include "match/game_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera_adjuster.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/button_click.h"
#include "ui/ui.h"
#include "waves/round_controller.h"
#include "waves/round_info.h"

namespace dw {

namespace {

using kit::kInk;
using kit::kParchment;

using hud::kPlayCenterX;
using hud::kShopLeft;

// Covers a polyline with one turned box per segment and one circle per point. Boxes alone would
// leave a wedge open on the outer side of each bend; the circles fill it and round off both ends,
// so the area reaches half a width past the first and last point. With points (0,0) and (4,0) and
// width 2 it makes a 4 by 2 box centred on (2,0) and two circles of radius 1.
void AddRoadArea(GameObject& mapPath, const std::vector<Vector2>& road, float width) {
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        Vector2 a = road[i], b = road[i + 1], d = b - a;
        float len = d.Magnitude();
        // Two equal points in a row have no direction and would give a box of no length. Skipping
        // the box leaves no gap, as the circles below still cover the point.
        if (len <= 0) continue;
        auto& box = mapPath.AddComponent<BoxCollider2D>();
        box.offset = (a + b) / 2;
        box.size = {len, width};
        // The length lies along the box's own x axis, so the box is turned by the angle of the
        // segment: a step of (0,3) gives a length of 3 turned by 90 degrees.
        box.angle = std::atan2(d.y, d.x) * kRad2Deg;
    }
    for (Vector2 p : road) {
        auto& joint = mapPath.AddComponent<CircleCollider2D>();
        joint.offset = p;
        joint.radius = width / 2;
    }
}

// The object is not moved after it is created, so the polygon's points go into the collider just
// as the map gives them. The tag is what tells one kind of area from another.
GameObject& Area(Scene& scene, std::string name, std::string tag,
                 const std::vector<Vector2>& poly) {
    GameObject& o = scene.CreateObject(std::move(name));
    o.SetTag(std::move(tag));
    o.AddComponent<PolygonCollider2D>().points = poly;
    return o;
}

// Makes the picture only, without tag or collider; BuildWorld adds those to buildings afterwards.
// It finds the new object as the last one in the scene, so nothing else may be created here after
// `o`.
void Prop(Scene& scene, const MapPlaced& p, const std::string& name, int layerOrderBias) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(p.position);
    o.transform().SetRotation(Quaternion::AngleZ(p.rotation));
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = {p.sprite};
    sr.size = p.size;
    sr.sortingLayer = layers::kProps;
    sr.sortingOrder = MapPropSortingOrder(p, layerOrderBias);
}

// Slides an interface object between its shown height and a hidden one off the screen.
Animator& SlideAnimator(GameObject& o, float shownY, float hiddenY) {
    auto& anim = o.AddComponent<Animator>();
    // Runs on unscaled time, so the slide keeps its pace when the game's time is stopped or sped
    // up.
    anim.useUnscaledTime = true;
    AnimationClip hidden{"Hidden", 0.1f, false, {}, {}, {}, {}};
    // A single key: this clip does not move the object, it holds it at the hidden height.
    hidden.Track(AnimatedProperty::PositionY, {{0, hiddenY}});
    AnimationClip enter{"Enter", 0.35f, false, {}, {}, {}, {}};
    // Enter ends at the height where Exit begins and the other way round, so the two played in
    // turn join without a jump. For the information scroll that is a rise from -260 to 326 in 0.35
    // seconds and a slightly quicker way back.
    enter.Track(AnimatedProperty::PositionY, {{0, hiddenY}, {0.35f, shownY}});
    AnimationClip exit{"Exit", 0.3f, false, {}, {}, {}, {}};
    exit.Track(AnimatedProperty::PositionY, {{0, shownY}, {0.3f, hiddenY}});
    anim.AddClip(std::move(hidden));
    anim.AddClip(std::move(enter));
    anim.AddClip(std::move(exit));
    // The transitions name no clip to start from, only the clip to go to and the trigger: "enter"
    // and "exit" are the names the code that moves the object has to use.
    anim.AddTransition({"", "Enter", "enter", {}, false});
    anim.AddTransition({"", "Exit", "exit", {}, false});
    return anim;
}

// Creates everything that belongs to the map itself and stores in `gc` what the match needs of it.
// roadA must hold at least one point, since its front() is read without a test; roadB may be
// empty, and then neither "nodeB" nor gc.bNodes is set.
void BuildWorld(Scene& scene, const MapFile& map, GameController& gc) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.AddComponent<CameraAdjuster>();
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();

    GameObject& ground = scene.CreateObject("Map");
    auto& painter = ground.AddComponent<MapRenderer>();
    painter.Configure(map);
    painter.sortingLayer = layers::kGround;
    // The ground under the whole play area carries none of the tags placement looks for, so a
    // tower in hand always touches something and its spot is judged from the first step.
    auto& area = ground.AddComponent<BoxCollider2D>();
    // The edges need not lie evenly around zero, so the centre is the mean of each pair: edges at
    // -8 and 6 give a width of 14 and an offset of -1.
    area.size = {kPlayRight - kPlayLeft, kPlayTop - kPlayBottom};
    area.offset = {(kPlayLeft + kPlayRight) / 2, (kPlayBottom + kPlayTop) / 2};

    GameObject& mapPath = scene.CreateObject("mapPath");
    // Both roads put their colliders on the one "mapPath" object, so touching either road means
    // touching the same object.
    AddRoadArea(mapPath, map.roadA, map.roadWidth);
    if (!map.roadB.empty()) AddRoadArea(mapPath, map.roadB, map.roadWidth);

    for (size_t i = 0; i < map.water.size(); ++i)
        Area(scene, "water" + std::to_string(i), "water", map.water[i]);
    for (size_t i = 0; i < map.land.size(); ++i)
        Area(scene, "land" + std::to_string(i), "land", map.land[i]);

    for (size_t i = 0; i < map.buildings.size(); ++i) {
        const MapPlaced& b = map.buildings[i];
        std::string name = "building" + std::to_string(i);
        Prop(scene, b, name, 0);
        // Prop returns nothing, so the building is fetched as the object created last. This line
        // has to follow the call directly; an object created in between would get the tag and the
        // collider instead.
        GameObject& o = *scene.objects().back();
        o.SetTag("building");
        auto& box = o.AddComponent<BoxCollider2D>();
        // A map can give a building a hitbox of its own, for example when a tall picture should
        // block only the ground at its foot. Without one, the whole picture size blocks.
        box.size = b.hitbox.value_or(b.size);
    }
    // Blocking boxes without a picture. Their rotation goes on the collider itself, and the
    // transform is only moved, not turned.
    for (size_t i = 0; i < map.hitboxes.size(); ++i) {
        const MapPlaced& h = map.hitboxes[i];
        GameObject& o = scene.CreateObject("hitbox" + std::to_string(i));
        o.SetTag("hitbox");
        o.transform().SetPosition(h.position);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.size = h.size;
        box.angle = h.rotation;
    }
    // Decorations get neither tag nor collider, so they are purely for the eye. The bias of -1,
    // against 0 for buildings, goes into the sorting order that MapPropSortingOrder works out.
    for (size_t i = 0; i < map.decorations.size(); ++i)
        Prop(scene, map.decorations[i], "decoration" + std::to_string(i), -1);

    // Builds a parent with one child per road point, named node0, node1 and so on in the order of
    // the road. The children therefore keep the road's direction, from its first point to its
    // last.
    auto roadNodes = [&](const char* parentName, const std::vector<Vector2>& road) -> GameObject& {
        GameObject& parent = scene.CreateObject(parentName);
        for (size_t i = 0; i < road.size(); ++i)
            parent.CreateChild("node" + std::to_string(i)).transform().SetPosition(road[i]);
        return parent;
    };
    // The spawn object stands on the road's first point, the same place as the child node0 made on
    // the next line. The second road repeats the pair under names of its own.
    scene.CreateObject("node").transform().SetPosition(map.roadA.front());
    gc.aNodes = roadNodes("aNodes", map.roadA);
    if (!map.roadB.empty()) {
        scene.CreateObject("nodeB").transform().SetPosition(map.roadB.front());
        gc.bNodes = roadNodes("bNodes", map.roadB);
    }

    AddRoadMarkers(scene, map);

    GameObject& arrow = scene.CreateObject("roadDirectionPointer");
    arrow.transform().SetPosition(map.arrowPosition);
    arrow.transform().SetRotation(Quaternion::AngleZ(map.arrowAngle));
    auto& arrowSprite = arrow.AddComponent<SpriteRenderer>();
    arrowSprite.sprite = {"hud/arrow"};
    arrowSprite.size = {0.9f, 0.9f};
    arrowSprite.sortingLayer = layers::kOverlay;
    auto& pulse = arrow.AddComponent<Animator>();
    // A looping beat. Its first and last keys are both 1, so it starts over without a jump, and
    // the two scale tracks have the same keys, so the arrow keeps its shape. At 0.6 seconds its
    // 0.9 units have grown to about 1.06.
    AnimationClip beat{"Pulse", 1.2f, true, {}, {}, {}, {}};
    beat.Track(AnimatedProperty::ScaleX, {{0, 1}, {0.6f, 1.18f}, {1.2f, 1}});
    beat.Track(AnimatedProperty::ScaleY, {{0, 1}, {0.6f, 1.18f}, {1.2f, 1}});
    pulse.AddClip(std::move(beat));
    gc.mapRoadDirectionPointer = arrow;

    // BuildMapScene looks this object up by its name and hands its source to the UI, so renaming
    // it here means renaming it there.
    GameObject& music = scene.CreateObject("Music");
    auto& musicSource = music.AddComponent<AudioSource>();
    musicSource.clip = GameSound("music_theme");
    musicSource.loop = true;
    musicSource.playOnAwake = true;
    musicSource.volume = 0.35f;
    // Only the clip is handed over. No source is made for it here, unlike the theme above, which
    // gets one that loops and plays on awake.
    gc.finalBossMusic = GameSound("music_final_boss");
    GameObject& damage = scene.CreateObject("damageSound");
    damage.AddComponent<AudioSource>();
}

// The round display at the top centre. In sandbox the match shrinks the round text, moves it
// and widens its margins so that it stands 160 units left of its rectangle's centre, and shows
// the two round buttons; the box then takes its wider form with the buttons either side of the
// text.
void BuildRoundBox(GameObject& hud, GameController& gc, UI& ui) {
    // The box hangs from the left edge of the canvas, so half its width of 300 is taken off the
    // centre of the play area to put it in the middle.
    GameObject& roundBox =
        kit::Group(hud, "RoundBox", {0, 1}, {300, 76}, {kPlayCenterX - 150, -14});
    GameObject& frame = kit::Panel(roundBox, "Frame", {0.5f, 0.5f}, {300, 76}, {});
    constexpr float kSandboxTextX = -160, kSandboxTextY = 12;
    // Centred where the match moves the text, 160 to the left. At 330 wide it reaches from -325 to
    // 5 around the centre of the round box. It starts hidden, as the plain frame is the one shown
    // outside the sandbox.
    GameObject& sandboxFrame = kit::Panel(roundBox, "SandboxFrame", {0.5f, 0.5f}, {330, 76},
                                          {kSandboxTextX, kSandboxTextY - 4});
    sandboxFrame.SetActive(false);
    Text& round = kit::Label(roundBox, "RoundText", "Round 1", 40, {0.5f, 0.5f}, {270, 60}, {},
                             TextAlign::MiddleCenter, kInk, true);
    // "Round 100" in the sandbox's narrower text area, "00:00:00" beside the survival clock.
    round.wrap = false;
    round.autoSize = true;
    round.fontSizeMin = 24;
    gc.roundText = round;
    gc.timeIcon = kit::Picture(roundBox, "TimeIcon", {"hud/clock"}, {0, 0.5f}, {50, 50}, {12, 0})
                      .gameObject();
    gc.timeIcon->SetActive(false);
    // `dx` is measured from the moved text, not from the box. The offsets of -128 and 128 put the
    // buttons at -288 and -32; at 56 wide each, they stay inside the wide frame and leave 200
    // units between them for the text.
    auto roundButton = [&](const char* name, Sprite icon, float dx) -> Button& {
        Button& b = kit::IconButton(roundBox, name, std::move(icon), {0.5f, 0.5f}, {56, 56},
                                    {kSandboxTextX + dx, kSandboxTextY - 4});
        b.gameObject().SetActive(false);
        return b;
    };
    Button& previous = roundButton("SandboxPreviousRoundButton", {"ui/icon_prev"}, -128);
    Button& next = roundButton("SandboxNextRoundButton", {"ui/icon_next"}, 128);
    // Press and release are passed on separately, because a click alone would not tell the match
    // how long a button is held. The listeners keep a reference to `gc`, so it must live as long
    // as the buttons do.
    previous.onPointerDown.AddListener([&gc] { gc.PreviousSandboxRoundPointerDown(); });
    previous.onPointerUp.AddListener([&gc] { gc.PreviousSandboxRoundPointerUp(); });
    next.onPointerDown.AddListener([&gc] { gc.NextSandboxRoundPointerDown(); });
    next.onPointerUp.AddListener([&gc] { gc.NextSandboxRoundPointerUp(); });
    ui.sandboxPreviousRoundButton = previous;
    ui.sandboxNextRoundButton = next;
    // The frames follow the next-round button alone: while it is shown the wide frame shows,
    // otherwise the plain one. The match therefore has to show and hide both round buttons
    // together, and need not know about the frames.
    auto& layout = roundBox.AddComponent<ShownWith>();
    layout.source = next.gameObject();
    layout.whileShown = sandboxFrame;
    layout.whileHidden = frame;
}

// Builds the HUD canvas at order 0 and the Screens canvas at order 10, so menus and end screens
// lie over the match display. Panels that are not wanted at the start are built in full and then
// switched off, which lets `ui` and `gc` hold references to them from the first frame.
void BuildInterface(Scene& scene, GameController& gc, UI& ui) {
    GameObject& hud = kit::CanvasRoot(scene, "HUD", 0);

    // Status: health, money and the round, top left and top centre of the play area.
    GameObject& status = kit::Panel(hud, "StatusBar", {0, 1}, {470, 86}, {14, -12});
    // The heart is the sandbox's invulnerability switch; the match makes it interactable only
    // there, and elsewhere it looks like the plain picture it is.
    Button& heart =
        kit::IconButton(status, "HeartIcon", {"hud/heart"}, {0, 0.5f}, {58, 58}, {18, 0});
    heart.colors.disabledColor = Color::White();
    ui.sandboxGodModeButton = heart;
    gc.healthText = kit::Label(status, "HealthText", "0", 40, {0, 0.5f}, {120, 60}, {84, 0},
                               TextAlign::MiddleLeft, kInk, true);
    kit::Picture(status, "CoinIcon", {"hud/coin"}, {0, 0.5f}, {58, 58}, {212, 0});
    gc.moneyText = kit::Label(status, "MoneyText", "0", 40, {0, 0.5f}, {180, 60}, {278, 0},
                              TextAlign::MiddleLeft, kInk, true);
    // The sandbox's million and long campaign savings shrink to fit rather than spill out.
    for (Text* t : {gc.healthText.Get(), gc.moneyText.Get()}) {
        t->wrap = false;
        t->autoSize = true;
        t->fontSizeMin = 24;
    }
    BuildRoundBox(hud, gc, ui);
    // The button is 84 wide and starts 100 left of the shop, which leaves a gap of 16. The journal
    // button below it sits 92 lower, so 8 units stay free between the two.
    ui.optionsButton = kit::IconButton(hud, "OptionsButton", {"ui/icon_pause"}, {0, 1}, {84, 84},
                                       {kShopLeft - 100, -12});
    ui.journalButton = kit::IconButton(hud, "JournalButton", {"ui/icon_journal"}, {0, 1}, {84, 84},
                                       {kShopLeft - 100, -104});

    // The shop strip on the right edge.
    GameObject& shop = kit::Panel(hud, "Shop", {1, 0}, {1920 - kShopLeft, 1080}, {}, {"ui/panel"});
    ui.buyMenuText = kit::Label(shop, "BuyMenuText", "Towers", 40, {0.5f, 1}, {200, 70}, {0, -16},
                                TextAlign::MiddleCenter, kInk, true);
    ui.startRoundButton =
        kit::IconButton(shop, "StartRoundButton", {"ui/icon_play"}, {0.5f, 0}, {160, 160}, {0, 24});
    // The button is built with the play icon; this and the three speed icons are only stored in
    // `ui` here, so that its picture can be changed during the match.
    ui.startRoundButtonSprite = {"ui/icon_play"};
    ui.speedup1xButtonSprite = {"ui/icon_speed1"};
    ui.speedup2xButtonSprite = {"ui/icon_speed2"};
    ui.speedup3xButtonSprite = {"ui/icon_speed3"};
    ui.autoPlayButton =
        kit::TextButton(shop, "AutoPlayButton", "Auto", {0.5f, 0}, {170, 64}, {0, 200}, 30);
    BuildTowerInterface(scene, gc, ui, hud, shop);

    // The round-information scroll, sliding in from below the play area to just above the tower
    // menu, so that both can be read at once.
    constexpr float kScrollY = 326;
    GameObject& scroll = kit::Panel(hud, "InfoScroll", {0, 0}, {940, 150},
                                    {kPlayCenterX - 470, kScrollY}, {"ui/panel"}, kParchment);
    // The text is moved 30 to the left to stay clear of the closing button in the panel's upper
    // right corner.
    ui.infoScrollText = kit::Label(scroll, "InfoScrollText", "", 32, {0.5f, 0.5f}, {820, 120},
                                   {-30, 0}, TextAlign::MiddleCenter, kInk);
    ui.closeInfoScrollButton = kit::IconButton(scroll, "CloseInfoScrollButton", {"ui/icon_close"},
                                               {1, 1}, {56, 56}, {-10, -10});
    // The shown height is the same constant the panel is laid out with, so the slide ends exactly
    // at its place. At -260 the top of the 150 high panel lies at -110, fully below the edge of
    // the screen.
    ui.infoScrollAnimator = SlideAnimator(scroll, kScrollY, -260);
    // A hint never keeps a tap from the tower under it (the tap closes the hint): only its
    // closing button takes the pointer.
    for (Graphic* g : scroll.GetComponentsInChildren<Graphic>(true))
        if (!g->transform().IsChildOf(ui.closeInfoScrollButton->transform()) &&
            &g->gameObject() != &ui.closeInfoScrollButton->gameObject())
            g->raycastTarget = false;

    BuildChestPanel(hud, gc, ui, kShopLeft);

    BuildSandboxEnemyPanel(hud, gc, ui, kShopLeft);

    GameObject& screens = kit::CanvasRoot(scene, "Screens", 10);

    // The first match's tutorial: three steps over the top of the play area, until "Got it".
    GameObject& tutorial = kit::Panel(screens, "Tutorial", {0, 1}, {1060, 370},
                                      {kPlayCenterX - 530, -110}, {"ui/panel"}, kParchment);
    kit::Label(tutorial, "Title", "How to play", 40, {0.5f, 1}, {700, 56}, {0, -22},
               TextAlign::MiddleCenter, kInk, true);
    // Builds the same three steps under the given name, once for each text object the UI refers
    // to. Both groups lie on the same spot, so only one of them can sensibly be shown at a time.
    auto steps = [&](const char* name) {
        GameObject& group = kit::Group(tutorial, name, {0.5f, 1}, {980, 190}, {0, -84});
        const char* lines[] = {"Drag a tower from the shop onto the sand beside the road",
                               "Tap a tower to upgrade or sell it",
                               "Press play to send the first wave"};
        // The rows are 60 high and 64 apart, at 0, -64 and -128, so they end at -188 and just fit
        // the group's height of 190.
        for (int i = 0; i < 3; ++i) {
            GameObject& row = kit::Group(group, "Step" + std::to_string(i + 1), {0, 1}, {980, 60},
                                         {0, -i * 64.0f});
            kit::Label(row, "Number", std::to_string(i + 1), 32, {0, 0.5f}, {44, 44}, {4, 0},
                       TextAlign::MiddleCenter, kit::kBronze, true);
            kit::Label(row, "Text", lines[i], 30, {0, 0.5f}, {920, 56}, {58, 0},
                       TextAlign::MiddleLeft);
        }
        // Already inactive when the pointer pass further down runs, which is why that pass asks
        // for inactive children as well. Otherwise these texts would keep taking taps once they
        // are shown.
        group.SetActive(false);
        return Ref<GameObject>(group);
    };
    ui.tutPcText = steps("TutPcText");
    ui.tutMobileText = steps("TutMobileText");
    ui.closeTutorialButton =
        kit::TextButton(tutorial, "GotItButton", "Got it", {0.5f, 0}, {220, 64}, {0, 18}, 30);
    // The player follows the steps with the panel up: only its button takes the pointer.
    for (Graphic* g : tutorial.GetComponentsInChildren<Graphic>(true))
        if (&g->gameObject() != &ui.closeTutorialButton->gameObject() &&
            !g->transform().IsChildOf(ui.closeTutorialButton->transform()))
            g->raycastTarget = false;
    tutorial.SetActive(false);
    gc.tutorialObject = tutorial;

    // Pause menu.
    ui.optionsMenuBackround = kit::Backdrop(screens, "OptionsMenuBackround");
    // The backdrop is a sibling of the menu panel and not its parent, so the two have to be shown
    // and hidden separately. The restart prompt below is built the same way.
    ui.optionsMenuBackround->gameObject().SetActive(false);
    GameObject& options = kit::Panel(screens, "OptionsMenu", {0.5f, 0.5f}, {760, 1010}, {});
    ui.optionsMenu = options;
    kit::Label(options, "Title", "Paused", 64, {0.5f, 1}, {600, 90}, {0, -36},
               TextAlign::MiddleCenter, kInk, true);
    ui.mapText = kit::Label(options, "MapText", "", 44, {0.5f, 1}, {600, 60}, {0, -126});
    ui.difficultyText =
        kit::Label(options, "DifficultyText", "", 34, {0.5f, 1}, {640, 50}, {0, -182});
    // One row of the menu: the label at x 56 and the button at x 250, both at the height `top`.
    // The given name becomes part of both object names, so "Music" yields "MusicLabel" and
    // "MusicToggleButton".
    auto optionRow = [&](const char* name, const char* label, float top, Sprite icon) -> Button& {
        kit::Label(options, std::string(name) + "Label", label, 34, {0, 1}, {190, 64}, {56, top},
                   TextAlign::MiddleLeft, kInk, true);
        return kit::IconButton(options, std::string(name) + "ToggleButton", std::move(icon), {0, 1},
                               {64, 64}, {250, top});
    };
    ui.musicIcon = {"ui/icon_music_on"};
    ui.muteMusicIcon = {"ui/icon_music_off"};
    ui.soundIcon = {"ui/icon_sound_on"};
    ui.muteSoundIcon = {"ui/icon_sound_off"};
    ui.musicToggleButton = optionRow("Music", "Music", -262, ui.musicIcon);
    // The slider is 44 high and its row 64, so it starts 10 lower to share the row's middle: -272
    // - 22 and -262 - 32 both give -294. The sound slider is placed by the same sum.
    ui.musicVolumeSlider =
        kit::MakeSlider(options, "MusicVolumeSlider", {0, 1}, {360, 44}, {344, -272});
    ui.soundToggleButton = optionRow("Sound", "Sounds", -342, ui.soundIcon);
    ui.soundVolumeSlider =
        kit::MakeSlider(options, "SoundVolumeSlider", {0, 1}, {360, 44}, {344, -352});
    ui.roundInfoButtonOn = {"ui/toggle_off"};  // shown while the hints are off: turns them on
    ui.roundInfoButtonOff = {"ui/toggle_on"};
    // The row starts with the switched-on picture, which is the one in roundInfoButtonOff: the two
    // fields are named after what a press does, not after the state they show.
    ui.toggleRoundInfoButton = optionRow("RoundInfo", "Hints", -422, ui.roundInfoButtonOff);
    // Its switch lines up with the pop-up switches below it.
    ui.toggleRoundInfoButton->gameObject().GetComponent<RectTransform>()->anchoredPosition.x = 425;
    // The three buttons stand on the panel's lower edge at 250, 152 and 54. With a height of 84
    // that leaves 14 between them; a fourth would have to go above, where the switches are.
    ui.closeOptionsButton =
        kit::TextButton(options, "ContinueButton", "Continue", {0.5f, 0}, {400, 84}, {0, 250});
    ui.restartLevel =
        kit::TextButton(options, "RestartButton", "Restart", {0.5f, 0}, {400, 84}, {0, 152});
    ui.pauseReturnToMainMenu =
        kit::TextButton(options, "MainMenuButton", "Main menu", {0.5f, 0}, {400, 84}, {0, 54});
    options.SetActive(false);
    BuildSandboxGuide(screens, options, gc, ui);

    // Restart prompt.
    ui.restartMapIgnore = kit::Backdrop(screens, "RestartMapIgnore");
    ui.restartMapIgnore->gameObject().SetActive(false);
    GameObject& prompt = kit::Panel(screens, "RestartMapPrompt", {0.5f, 0.5f}, {760, 360}, {});
    ui.restartMapPrompt = prompt;
    kit::Label(prompt, "Question", "Restart this map?\nThe match in progress will be lost.", 36,
               {0.5f, 1}, {680, 150}, {0, -40});
    // The two buttons hang from opposite corners with mirrored offsets. In a panel 760 wide, two
    // margins of 60 and two buttons of 300 leave 40 between them.
    ui.restartMapYes = kit::TextButton(prompt, "Yes", "Restart", {0, 0}, {300, 84}, {60, 50});
    ui.restartMapNo = kit::TextButton(prompt, "No", "Back", {1, 0}, {300, 84}, {-60, 50});
    prompt.SetActive(false);

    // Victory screen.
    GameObject& win = kit::Group(screens, "WinningScreen", {0.5f, 0.5f}, {1920, 1080});
    ui.winningScreen = win;
    // Here the dimming is a child of the screen, so switching `win` on or off takes it along. The
    // defeat screen keeps its dimming as a separate object.
    kit::Cover(win, "Dim", kit::kDim);
    GameObject& winPanel = kit::Panel(win, "Panel", {0.5f, 0.5f}, {860, 640}, {});
    ui.winScreenOrnaments =
        kit::Picture(winPanel, "Ornaments", {"hud/coin"}, {0.5f, 1}, {90, 90}, {0, -20})
            .gameObject();
    kit::Label(winPanel, "Header", "Victory!", 72, {0.5f, 1}, {700, 100}, {0, -110},
               TextAlign::MiddleCenter, kit::kBronze, true);
    ui.winningScreenDifficultyText =
        kit::Label(winPanel, "DifficultyText", "", 36, {0.5f, 1}, {760, 56}, {0, -215});
    ui.winningScreenScoreText =
        kit::Label(winPanel, "ScoreText", "", 44, {0.5f, 1}, {600, 120}, {0, -290});
    // Lies on the same spot as the score text, so the two must not be shown together. The score is
    // active at first and this one hidden.
    ui.challengeCompleteText = kit::Label(winPanel, "ChallengeCompleteText", "Challenge complete!",
                                          44, {0.5f, 1}, {700, 120}, {0, -290})
                                   .gameObject();
    ui.challengeCompleteText->SetActive(false);
    // The difficulty the map was won at, named, so that its marks are not read as health.
    auto marks = [&](const char* name, int count) {
        // The three rows share one place and all start hidden, so showing one is enough to name
        // the difficulty. Showing a second would draw over the first.
        GameObject& row = kit::Group(winPanel, name, {0.5f, 1}, {420, 60}, {0, -420});
        kit::Label(row, "Label", "Difficulty", 32, {0, 0.5f}, {200, 56}, {0, 0},
                   TextAlign::MiddleRight, kInk);
        // The marks stand at 226, 286 and 346, just right of the label's 200 units. Each is 50
        // wide, so even the third ends at 396, inside the row's 420.
        for (int i = 0; i < count; ++i)
            kit::Picture(row, "Head", {"hud/difficulty_skull"}, {0, 0.5f}, {50, 50},
                         {226 + i * 60.0f, 0});
        row.SetActive(false);
        return Ref<GameObject>(row);
    };
    ui.easyHeads = marks("EasyHeads", 1);
    ui.mediumHeads = marks("MediumHeads", 2);
    ui.hardHeads = marks("HardHeads", 3);
    // These groups hold no picture, so nothing appears for them whether they are active or not.
    // They give the references in `ui` a real object to point to.
    ui.ankh1 = kit::Group(winPanel, "Ankh1", {0, 1}, {10, 10});
    ui.ankh2 = kit::Group(winPanel, "Ankh2", {1, 1}, {10, 10});
    ui.ankh2->SetActive(false);
    ui.goldenSkulls = kit::Group(winPanel, "GoldenSkulls", {0.5f, 0}, {10, 10});
    ui.greySkulls = kit::Group(winPanel, "GreySkulls", {0.5f, 0}, {10, 10});
    ui.goldenSkulls->SetActive(false);
    ui.greySkulls->SetActive(false);
    // Left, centre and right anchors spread the three buttons over the panel's 860 units: 40 to
    // 280, 310 to 550 and 580 to 820, with gaps of 30.
    ui.freePlayButton =
        kit::TextButton(winPanel, "FreePlayButton", "Free play", {0, 0}, {240, 84}, {40, 50});
    ui.winningScreenRestartButton =
        kit::TextButton(winPanel, "RestartButton", "Restart", {0.5f, 0}, {240, 84}, {0, 50});
    ui.exitButton =
        kit::TextButton(winPanel, "ExitButton", "Main menu", {1, 0}, {240, 84}, {-40, 50});
    win.SetActive(false);

    // Defeat screen.
    GameObject& failBack = kit::Cover(screens, "FailBackround", Color::Rgb(40, 8, 4, 170));
    ui.failBackround = failBack;
    failBack.SetActive(false);
    // Sized to what it holds: the header, the map and mode, the score and, in survival (where
    // the texts above move up), the best time.
    GameObject& fail = kit::Panel(screens, "FailMenu", {0.5f, 0.5f}, {860, 520}, {});
    ui.failMenu = fail;
    ui.losingScreenHeaderText =
        kit::Label(fail, "Header", "Defeat", 72, {0.5f, 1}, {700, 100}, {0, -50},
                   TextAlign::MiddleCenter, Color::Rgb(150, 40, 24), true);
    ui.losingScreenDifficultyText =
        kit::Label(fail, "DifficultyText", "", 36, {0.5f, 1}, {760, 56}, {0, -160});
    ui.losingScreenScoreText =
        kit::Label(fail, "ScoreText", "", 44, {0.5f, 1}, {600, 120}, {0, -240});
    // The score's box reaches from -240 down to -360, so this line at -300 would lie across it.
    // That is why it stays hidden until the texts above have been moved up.
    ui.losingScreenBestTimeText =
        kit::Label(fail, "BestTimeText", "", 34, {0.5f, 1}, {700, 56}, {0, -300});
    ui.losingScreenBestTimeText->gameObject().SetActive(false);
    // Takes the same place as the score text, as on the victory screen, so one of the two has to
    // be hidden when the other is shown.
    ui.challengeFailedText = kit::Label(fail, "ChallengeFailedText", "Challenge failed", 44,
                                        {0.5f, 1}, {700, 120}, {0, -240})
                                 .gameObject();
    ui.challengeFailedText->SetActive(false);
    ui.failRestart =
        kit::TextButton(fail, "RestartButton", "Try again", {0, 0}, {300, 84}, {70, 40});
    ui.failMainMenu =
        kit::TextButton(fail, "MainMenuButton", "Main menu", {1, 0}, {300, 84}, {-70, 40});
    fail.SetActive(false);
}

}  // namespace

// The components on "MainController" come first, since each builder after them writes into `gc` or
// `ui`. BuildWorld and BuildInterface follow, because the remaining steps use what those two leave
// behind.
void BuildMapScene(Scene& scene, const MapFile& map) {
    GameObject& main = scene.CreateObject("MainController");
    auto& ui = main.AddComponent<UI>();
    auto& roundInfo = main.AddComponent<RoundInfo>();
    auto& rounds = main.AddComponent<RoundController>();
    rounds.roundInfo = roundInfo;
    auto& table = main.AddComponent<Challenges>();
    table.challenges = map.challenges;
    auto& gc = main.AddComponent<GameController>();
    gc.challenges = table;
    BuildWorld(scene, map, gc);
    BuildInterface(scene, gc, ui);
    BuildDeveloperTools(scene, gc, ui);
    // Find is dereferenced without a test here and on the next line, and so is ui.optionsMenu. All
    // three exist only once BuildInterface has run.
    BuildNextRoundPreview(*scene.Find("HUD"), gc, rounds);
    BuildPopups(main, *scene.Find("HUD"), *ui.optionsMenu);
    // Relies on BuildWorld having made the "Music" object; this too is read without a test for
    // null.
    ui.musicController = scene.Find("Music")->GetComponent<AudioSource>();
    GameObject& effects = scene.CreateObject("SoundPlayer");
    // Two sources on one object, so the sandstorm's sound can be started, stopped or set in volume
    // without touching the match's other sounds.
    gc.soundPlayer = effects.AddComponent<AudioSource>();
    gc.sandstormSoundPlayer = effects.AddComponent<AudioSource>();
    BuildSandstorm(scene, gc, ui);
    BuildSurvival(scene, gc);
    BuildMatchKeys(scene, gc, ui);
    gc.moneySound = GameSound("money");
    gc.victorySound = GameSound("victory");
    gc.defeatSound = GameSound("defeat");
    gc.pageSounds = {GameSound("page1"), GameSound("page2"), GameSound("page3")};
    // Needs gc.soundPlayer, so it cannot move above the creation of "SoundPlayer". It also belongs
    // before the loop below: a button added to either canvas after that loop gets no click sound.
    BuildMatchJournal(scene, ui, gc.soundPlayer.Get());
    // Every interface button clicks, except those with sounds of their own (selling, upgrades,
    // refusals) and the backdrops that only catch stray presses around a panel.
    for (const char* canvas : {"HUD", "Screens"})
        for (Button* b : scene.Find(canvas)->GetComponentsInChildren<Button>(true)) {
            // Buttons are told apart by address, so the references in `ui` must be set by now. One
            // that is still empty gives null, matches no button and so excludes nothing.
            if (b == ui.sellButton.Get() || b == ui.firstUpgradeButton.Get() ||
                b == ui.secondUpgradeButton.Get() || b == ui.optionsMenuBackround.Get() ||
                b == ui.restartMapIgnore.Get())
                continue;
            // Each button gets a component of its own, but all of them play through the match's
            // shared sound source. Inactive buttons are included, so menus that open later click
            // as well.
            auto& click = b->gameObject().AddComponent<ButtonClick>();
            click.soundPlayer = gc.soundPlayer;
            click.sounds = ButtonClickSounds();
        }
    AddEnemyPools(scene);
    AddTowerContent(scene, gc);
    // Winning the last map of the journey carries this object to the main menu, which then
    // plays the ending.
    if (map.name == kFinalMapName) gc.outroNotifier = &scene.CreateObject("OutroNotifier");
}

// A map that fails does not stop the loop, so the other maps stay playable.
bool RegisterMapScenes(std::string* error) {
    bool all = true;
    for (const std::string& name : ShippedMapNames()) {
        std::string why;
        auto map = LoadMapFile(name, &why);
        if (!map) {
            // `all` is still true only at the first failure, so later ones cannot overwrite its
            // message. The caller may pass null when it does not want the text.
            if (all && error) *error = why;
            all = false;
            continue;
        }
        // The closure outlives this loop, so it shares ownership of the map's data instead of
        // referring to a local. The file is read only here; building the scene again reuses the
        // same data and does not see changes made to the file since.
        auto shared = std::make_shared<MapFile>(std::move(*map));
        Engine::RegisterScene(name, [shared](Scene& scene) { BuildMapScene(scene, *shared); });
    }
    return all;
}

}  // namespace dw
