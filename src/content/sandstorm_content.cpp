#include "content/sandstorm_content.h"

#include <string>

#include "content/game_sounds.h"
#include "content/hud_layout.h"
#include "content/layers.h"
#include "content/tower_hud.h"
#include "content/ui_kit.h"
#include "data/tower_kinds.h"
#include "match/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/sandstorm_button.h"
#include "ui/ui.h"

namespace dw {

namespace {

using hud::kShopLeft;

// An ochre haze, darker and redder than the sand of the maps, so that it reads over them.
constexpr Color kTint = Color::Rgb(186, 108, 38);
constexpr float kTintAlpha = 0.36f, kTintGustAlpha = 0.46f;
constexpr float kTintEnter = 1.2f, kTintExit = 5;

// The tint fades in whenever it is shown again, whatever state the last storm left it in.
class SandstormTint : public Component {
  public:
    Ref<Animator> animator;
    void OnEnable() override {
        if (Animator* a = animator.Get()) {
            a->ResetTrigger("Exit");
            a->Play("Enter");
        }
    }
};

void BuildTint(GameObject& hud, GameController& gc) {
    GameObject& tint =
        kit::Panel(hud, "SandstormColor", {0, 0}, {kShopLeft, 1080}, {0, 0}, Sprite{}, kTint);
    Image& image = *tint.GetComponent<Image>();
    image.raycastTarget = false;
    image.color.a = 0;
    // Under the rest of the interface: the status, the menus and the shop stay clear.
    tint.transform().SetAsFirstSibling();
    auto& anim = tint.AddComponent<Animator>();
    anim.alphaTarget = [&image](float a) { image.color.a = a; };
    AnimationClip enter{"Enter", kTintEnter, false, {}, {}, {}, {}};
    enter.Track(AnimatedProperty::Alpha, {{0, 0}, {kTintEnter, kTintAlpha}});
    // Gusts: the sand thickens and thins while the storm blows.
    AnimationClip blowing{"Blowing", 3.2f, true, {}, {}, {}, {}};
    blowing.Track(AnimatedProperty::Alpha,
                  {{0, kTintAlpha}, {1.6f, kTintGustAlpha}, {3.2f, kTintAlpha}});
    AnimationClip exit{"Exit", kTintExit, false, {}, {}, {}, {}};
    exit.Track(AnimatedProperty::Alpha, {{0, kTintAlpha}, {kTintExit, 0}});
    anim.AddClip(std::move(enter));
    anim.AddClip(std::move(blowing));
    anim.AddClip(std::move(exit));
    anim.AddTransition({"Enter", "Blowing", "", {}, true});
    anim.AddTransition({"", "Exit", "Exit", {}, false});
    tint.AddComponent<SandstormTint>().animator = anim;
    tint.SetActive(false);
    gc.sandstormColorAnimator = anim;
}

// Sand blown from the west across the whole map: a narrow fan from far left of the picture is
// nearly parallel and already about as tall as the map where it comes into view; the grains
// live until they have crossed it and end under the shop strip, so they fade only a little.
void BuildParticles(Scene& scene, GameController& gc) {
    GameObject& o = scene.CreateObject("SandstormParticles");
    o.transform().SetPosition({-26, 0, 0});
    o.transform().SetRotation(Quaternion::AngleZ(-90));  // up points east
    auto& sand = o.AddComponent<ParticleSystem>();
    sand.playOnAwake = false;
    sand.looping = true;
    sand.rateOverTime = 150;
    sand.maxParticles = 800;
    sand.spreadDegrees = 30;
    sand.startSpeed = {10, 13};
    sand.startLifetime = {2.9f, 3.5f};
    sand.startSize = {0.06f, 0.16f};
    sand.gravity = {0, -0.4f, 0};
    sand.startColor = Color::Rgb(255, 240, 204, 240);
    sand.endColor = Color::Rgb(240, 206, 150, 150);
    sand.endSizeFactor = 1.5f;
    sand.sortingLayer = layers::kEffects;
    gc.sandstormParticleSystem = sand;
}

void BuildButton(GameObject& shop, GameController& gc, UI& ui) {
    GameObject& cell = ShopCell(shop, kSandstormShopSlot, "SandstormShopItem");
    Button& button = kit::IconButton(cell, "SandstormButton", {"ui/sandstorm_button"}, {0.5f, 1},
                                     {kShopIcon, kShopIcon});
    // Unavailable, the picture greys and fades.
    button.colors.disabledColor = Color::Rgb(150, 140, 130, 150);
    ui.sandstormButton = button;
    ui.sandstormShopItem = cell;
    Image& spent = kit::Picture(button.gameObject(), "OutOfSandstormsIndicator",
                                {"ui/sandstorm_spent"}, {0.5f, 0.5f}, {kShopIcon, kShopIcon});
    spent.gameObject().SetActive(false);
    gc.outOfSandstormsIndicator = spent.gameObject();
    Image& clock = kit::Picture(button.gameObject(), "SandstormCooldownClock", {"ui/clock_face"},
                                {0.5f, 0.5f}, {kShopIcon - 10, kShopIcon - 10});
    clock.color = kit::kDim;
    clock.type = Image::Type::Filled;
    clock.fillMethod = FillMethod::Radial360;
    clock.fillAmount = 0;
    clock.gameObject().SetActive(false);
    ShopTexts(cell, ui.sandstormText, ui.freeSandstorms);

    auto& cooldown = button.gameObject().AddComponent<Animator>();
    auto& state = button.gameObject().AddComponent<SandstormButton>();
    cooldown.AddClip(AnimationClip{"Ready", 1, true, {}, {}, {}, {}});
    cooldown.AddClip(AnimationClip{"Cooldown", state.cooldownSeconds, false, {}, {}, {}, {}});
    cooldown.AddTransition({"Ready", "Cooldown", "ActivateCooldown", {}, false});
    cooldown.AddTransition({"Cooldown", "Ready", "", {}, true});
    gc.sandstormButtonAnimator = cooldown;
    state.gameController = gc;
    state.button = button;
    state.cooldownAnimator = cooldown;
    state.cooldownClock = clock;
}

}  // namespace

void BuildSandstorm(Scene& scene, GameController& gc, UI& ui) {
    BuildTint(*scene.Find("HUD"), gc);
    BuildParticles(scene, gc);
    BuildButton(*scene.Find("Shop"), gc, ui);
    if (AudioSource* wind = gc.sandstormSoundPlayer.Get()) {
        wind->clip = GameSound("sandstorm");
        wind->loop = true;
    }
}

}  // namespace dw
