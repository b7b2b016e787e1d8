/*
 * Holds the builders that turn an empty object into a tower or a projectile, and two static tables
 * that pair each builder with a name. A tower builder starts with CommonTower, adds its kind's
 * component disabled, hangs pictures, animators and firing points on the object, and then calls
 * Finish, which looks up what the first step made. Upgrade pictures are prepared here in advance,
 * hidden or as spare sprites, and handed to the component through its fields. The tables are
 * searched by name, by the builders too, and a name that is not in them gives null.
 */
#include "content/tower_prefabs.h"

#include <string>

#include "content/layers.h"
#include "content/tower_sounds.h"
#include "data/attribute_manager.h"
#include "data/tower_kinds.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "towers/camp.h"
#include "towers/camp_effect_handler.h"
#include "towers/catapult.h"
#include "towers/crossbow.h"
#include "towers/dual_blaster.h"
#include "towers/flame_collider.h"
#include "towers/flamethrower.h"
#include "towers/melee.h"
#include "towers/minigun.h"
#include "towers/place_tower.h"
#include "towers/projectile.h"
#include "towers/quarry.h"
#include "towers/slingshot.h"
#include "towers/warship.h"
#include "waves/object_pooler.h"

namespace dw {

namespace {

using AM = AttributeManager;

// Sizes in world units at scale 1.
constexpr float kTowerSize = 0.9f;      // base and top pictures
constexpr float kTowerRadius = 0.36f;   // the tower's collider
// Scaling by range x 0.4 makes the circle's radius the range itself: for a range of 3 the scale is
// 1.2 and the diameter 5 x 1.2 = 6.
constexpr float kRangeDiameter = 5.0f;  // the range circles; scaled by range x 0.4
constexpr float kFlameLength = 1.0f;    // the flame and its hit area, scaled to the range

// Drawing order inside one tower, on the towers' layer.
constexpr int kShadowOrder = -2, kAuraOrder = -1, kBaseOrder = 0, kTopOrder = 2;

constexpr Color kRangeColor = Color::Rgb(150, 255, 160, 235);
constexpr Color kInvalidRangeColor = Color::Rgb(255, 70, 55, 235);

Sprite Art(std::string_view name) {
    return Sprite{"towers/" + std::string(name)};
}

// Returns the new renderer so that callers can keep it in a field or change it further;
// BuildFlamethrower, for one, moves its pivot. Within a layer the higher `order` is drawn on top.
SpriteRenderer& Picture(GameObject& o, Sprite sprite, Vector2 size, int layer, int order,
                        Color color = Color::White()) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.size = size;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.color = color;
    return r;
}

GameObject& Child(GameObject& parent, std::string name, Vector3 local = {}) {
    GameObject& c = parent.CreateChild(std::move(name));
    c.transform().SetLocalPosition(local);
    return c;
}

// A picture of the tower's top, drawn over what lies below it.
GameObject& TopPicture(GameObject& parent, std::string name, std::string_view art, int order,
                       bool shown) {
    GameObject& o = Child(parent, std::move(name));
    Picture(o, Art(art), {kTowerSize, kTowerSize}, layers::kTowers, order);
    o.SetActive(shown);
    return o;
}

// One short clip that plays when `trigger` (or the flag `flag`) asks for it and returns to
// "Idle" at its end.
void ShotAnimation(Animator& a, AnimationClip shot, const char* trigger, const char* flag) {
    a.AddClip(AnimationClip{"Idle", 1, true, {}, {}, {}, {}});
    // The name is copied first, because the move on the next line leaves `shot` without a
    // dependable one.
    std::string name = shot.name;
    a.AddClip(std::move(shot));
    if (trigger) a.AddTransition({"Idle", name, trigger, {}, false});
    // A flag, unlike a trigger, stays set, so its user must clear it during the clip or the shot
    // would start again on each return to Idle. The last transition waits for the clip's end,
    // which these two do not.
    if (flag) a.AddTransition({"Idle", name, "", {{flag, true}}, false});
    a.AddTransition({name, "Idle", "", {}, true});
}

// What every tower template shares: tag, base picture, collider, placement, range circles,
// direction indicator and shadow. The kind component is added by the caller.
PlaceTower& CommonTower(GameObject& root, const char* towerType, std::string_view baseArt) {
    root.SetTag("placing");
    Picture(root, Art(baseArt), {kTowerSize, kTowerSize}, layers::kTowers, kBaseOrder);
    root.AddComponent<CircleCollider2D>().radius = kTowerRadius;
    auto& place = root.AddComponent<PlaceTower>();
    place.towerType = towerType;

    GameObject& shadow = Child(root, "shadow", {0.04f, -0.06f, 0});
    Picture(shadow, Art("tower_shadow"), {kTowerSize * 1.1f, kTowerSize * 0.8f}, layers::kTowers,
            kShadowOrder);

    // The child names "range" and "shadow" are looked up later, by Finish and BuildMinigun, so
    // they cannot be changed here alone.
    GameObject& range = Child(root, "range");
    Picture(range, Art("range_circle"), {kRangeDiameter, kRangeDiameter}, layers::kOverlay, 0,
            kRangeColor);
    range.SetActive(false);
    place.range = range;
    // A refused spot reads without its colour too: a broken rim and a cross over the tower.
    GameObject& invalid = Child(root, "invalidRange");
    Picture(invalid, Art("range_circle_dashed"), {kRangeDiameter, kRangeDiameter}, layers::kOverlay,
            0, kInvalidRangeColor);
    // The refusal circle and the cross stay active here while the plain range circle is hidden;
    // all three are handed to PlaceTower, so that it can switch them.
    place.invalidRange = invalid;
    GameObject& cross = Child(root, "invalidMark");
    Picture(cross, Art("placement_cross"), {kTowerSize * 0.8f, kTowerSize * 0.8f}, layers::kOverlay,
            2);
    place.invalidMark = cross;
    return place;
}

// Shadow-like pictures laid under a tower: an aura, a wake, a wider footprint.
GameObject& UnderPicture(GameObject& parent, std::string name, float size, Color color,
                         bool shown) {
    // The small offset goes the same way as the tower's own shadow, down and to the right. At
    // order -1 the picture lies over that shadow (-2) and under the base (0).
    GameObject& o = Child(parent, std::move(name), {0.03f, -0.05f, 0});
    Picture(o, Art("tower_shadow"), {kTowerSize * size, kTowerSize * size}, layers::kTowers,
            kAuraOrder, color);
    o.SetActive(shown);
    return o;
}

// A looping shake of the picture while `flag` is true (spinning barrels seen from above).
void ShakeWhile(Animator& a, const char* flag) {
    // The whole shake lasts 0.06 seconds: back by 0.025 at half time and home again, so the loop
    // joins without a jump. Neither transition waits for the clip's end, so the shaking stops as
    // soon as the flag falls.
    a.AddClip(AnimationClip{"Idle", 1, true, {}, {}, {}, {}});
    AnimationClip shake{"Shooting", 0.06f, true, {}, {}, {}, {}};
    shake.Track(AnimatedProperty::PositionX, {{0, 0}, {0.03f, -0.025f}, {0.06f, 0}});
    a.AddClip(std::move(shake));
    a.AddTransition({"Idle", "Shooting", "", {{flag, true}}, false});
    a.AddTransition({"Shooting", "Idle", "", {{flag, false}}, false});
}

// Call it after CommonTower and after the tower component is added: it searches the root for the
// range circle and the PlaceTower that CommonTower made. An empty `shot` leaves the shot sound as
// it was, which is how the camp and the quarry go without one. A tower whose kind is not found
// gets the camp effect handler too.
void Finish(GameObject& root, Tower& tower, std::string_view shot = {}) {
    if (!shot.empty()) tower.shotSound = TowerSound(shot);
    tower.range = root.FindChild("range");
    // The arrow lies 0.8 out along +x, the way an unturned tower faces. Its order of 1 puts it
    // over the range circles and below the refusal cross.
    GameObject& pointer = Child(root, "directionPointer", {0.8f, 0, 0});
    Picture(pointer, Sprite{"hud/arrow"}, {0.5f, 0.5f}, layers::kOverlay, 1);
    pointer.SetActive(false);
    tower.directionPointer = pointer;
    // The tower's creation step ran before the handler existed.
    if (const TowerKind* kind = tower.Kind(); !kind || kind->campEffects)
        tower.campEffectHandler = root.AddComponent<CampEffectHandler>();
    if (PlaceTower* place = root.GetComponent<PlaceTower>()) {
        place->placeSound = TowerSound("place_tower");
        place->invalidSound = TowerSound("invalid");
    }
}

void BuildCrossbow(GameObject& root) {
    CommonTower(root, "Crossbow", "crossbow_base");
    auto& tower = root.AddDisabledComponent<Crossbow>();
    // The bow is a child of its own so that it can turn above a base that stands still. What is
    // hung on it, the second path's pictures included, turns with it.
    GameObject& bow = Child(root, "Bow");
    tower.rotatingPart = bow;
    tower.bow = bow;
    // The bow's picture changes with the first path; the second path lays its bows over it.
    tower.stoneBase =
        Picture(bow, Art("crossbow_top"), {kTowerSize, kTowerSize}, layers::kTowers, kTopOrder);
    tower.upgrade2Base = Art("crossbow_top_p1u1");
    tower.shadowBase = Art("crossbow_top_p1u2");
    tower.u1s1 = TopPicture(bow, "u1s1", "crossbow_top_p2u1", kTopOrder + 1, false);
    tower.u2s1 = TopPicture(bow, "u2s1", "crossbow_top_p2u2", kTopOrder + 2, false);
    // Centred under the tower, without the offset UnderPicture would give it; at 0.9 x 1.35 =
    // 1.215 across it shows past the base all round.
    GameObject& aura = Child(root, "u3s1");
    Picture(aura, Art("tower_shadow"), {kTowerSize * 1.35f, kTowerSize * 1.35f}, layers::kTowers,
            kAuraOrder, Color::Rgb(90, 30, 140, 200));
    aura.SetActive(false);
    tower.u3s1 = aura;
    tower.arrow = ProjectilePrefab("Arrow");
    tower.arrowSprite = Art("arrow");
    tower.sutekhArrowSprite = Art("arrow_sutekh");
    AnimationClip recoil{"Shoot", 0.2f, false, {}, {}, {}, {}};
    recoil.Track(AnimatedProperty::PositionX, {{0, 0}, {0.05f, -0.06f}, {0.2f, 0}});
    auto& anim = bow.AddComponent<Animator>();
    // Clears the flag as the clip begins, so one request gives one recoil; left set, it would
    // start the clip again from Idle. The captured reference is to the same Animator that keeps
    // the clip.
    recoil.EventAt(0, [&anim] { anim.SetBool("shoot", false); });
    ShotAnimation(anim, std::move(recoil), nullptr, "shoot");
    Finish(root, tower, "crossbow_shot");
}

void BuildSlingshot(GameObject& root) {
    CommonTower(root, "Slingshot", "slingshot_base");
    auto& tower = root.AddDisabledComponent<Slingshot>();
    // The upgrade pictures, the circle and the bar all hang on `top`, so the pull squeezes them
    // together with it.
    GameObject& top = Child(root, "Slingshot");
    Picture(top, Art("slingshot_top"), {kTowerSize, kTowerSize}, layers::kTowers, kTopOrder);
    tower.u1s1 = TopPicture(top, "u1s1", "slingshot_top_p1u1", kTopOrder + 1, false);
    tower.u1s2 = TopPicture(top, "u1s2", "slingshot_top_p1u2", kTopOrder + 2, false);
    GameObject& circle = Child(top, "middleCircle");
    // Circle and bar begin with an empty sprite and draw nothing. Their pictures wait in
    // `poisonCircle` and `upgradedUpperWoodBar` for the tower to put in.
    tower.middleCircle =
        Picture(circle, Sprite{}, {kTowerSize, kTowerSize}, layers::kTowers, kTopOrder + 3);
    tower.poisonCircle = Art("slingshot_top_p2u1");
    GameObject& bar = Child(top, "upperWoodBar");
    tower.upperWoodBar =
        Picture(bar, Sprite{}, {kTowerSize, kTowerSize}, layers::kTowers, kTopOrder + 4);
    tower.upgradedUpperWoodBar = Art("slingshot_top_p2u2");
    tower.slingshotProjectile = ProjectilePrefab("Sticky");
    tower.slimeBallSprite = Art("slime_ball");
    tower.poisonBallSprite = Art("poison_ball");
    AnimationClip pull{"Shoot", 0.25f, false, {}, {}, {}, {}};
    pull.Track(AnimatedProperty::ScaleX, {{0, 1}, {0.08f, 0.86f}, {0.25f, 1}});
    ShotAnimation(top.AddComponent<Animator>(), std::move(pull), "shoot", nullptr);
    Finish(root, tower, "slingshot_shot");
}

void BuildCatapult(GameObject& root) {
    CommonTower(root, "Catapult", "catapult_base");
    auto& tower = root.AddDisabledComponent<Catapult>();
    GameObject& underside = Child(root, "underside", {0.03f, -0.05f, 0});
    Picture(underside, Art("tower_shadow"), {kTowerSize * 1.2f, kTowerSize * 0.9f}, layers::kTowers,
            kAuraOrder);
    tower.underside = underside;
    tower.u1s1 = TopPicture(root, "u1s1", "catapult_top_p1u1", kTopOrder + 1, false);
    tower.u2s1 = TopPicture(root, "u2s1", "catapult_top_p1u2", kTopOrder + 2, false);
    GameObject& wide = Child(root, "u3s1", {0.03f, -0.05f, 0});
    Picture(wide, Art("tower_shadow"), {kTowerSize * 1.45f, kTowerSize * 1.15f}, layers::kTowers,
            kAuraOrder);
    wide.SetActive(false);
    tower.u3s1 = wide;
    // The two arrays run in parallel: body i goes into the field that `slots[i]` points to. The
    // names come out as "catapult", "catapult2" and "catapult3", since the number is left off for
    // i = 0.
    const char* bodies[] = {"catapult_top", "catapult_top_p2u1", "catapult_top_p2u2"};
    Ref<GameObject>* slots[] = {&tower.catapult, &tower.catapult2, &tower.catapult3};
    for (int i = 0; i < 3; ++i) {
        // The heavier bodies of the second path are drawn over the first path's pictures.
        GameObject& body =
            TopPicture(root, "catapult" + std::string(i ? std::to_string(i + 1) : ""), bodies[i],
                       i == 0 ? kTopOrder : kTopOrder + 3, i == 0);
        // Each body has its own Animator and clip. The first path's pictures hang on the root and
        // so take no part in the kick.
        AnimationClip kick{"Shoot", 0.3f, false, {}, {}, {}, {}};
        kick.Track(AnimatedProperty::ScaleX, {{0, 1}, {0.07f, 0.82f}, {0.3f, 1}});
        ShotAnimation(body.AddComponent<Animator>(), std::move(kick), "shoot", nullptr);
        *slots[i] = body;
    }
    tower.projectileSpawnPoint = Child(root, "projectileSpawnPoint", {0.3f, 0, 0});
    tower.catapultProjectile = ProjectilePrefab("CatapultStone");
    tower.catapultU1Projectile = ProjectilePrefab("CatapultUpgrade1Stone");
    tower.catapultU2Projectile = ProjectilePrefab("CatapultUpgrade2Stone");
    Finish(root, tower, "catapult_shot");
}

void BuildFlamethrower(GameObject& root) {
    CommonTower(root, "Flamethrower", "flamethrower_base");
    auto& tower = root.AddDisabledComponent<Flamethrower>();
    TopPicture(root, "top", "flamethrower_top", kTopOrder, true);
    tower.u1s1 = TopPicture(root, "u1s1", "flamethrower_top_p1u1", kTopOrder + 1, false);
    tower.u2s1 = TopPicture(root, "u2s1", "flamethrower_top_p1u2", kTopOrder + 2, false);
    tower.u3s1 = TopPicture(root, "u3s1", "flamethrower_top_p2u1", kTopOrder + 3, false);
    tower.u4s1 = TopPicture(root, "u4s1", "flamethrower_top_p2u2", kTopOrder + 4, false);

    GameObject& flame = Child(root, "flame", {0.32f, 0, 0});
    auto& jet = Picture(flame, Art("flame"), {kFlameLength, 0.55f}, layers::kEffects, 0);
    // With the pivot in the middle of the left edge, stretching the flame lengthens it away from
    // the nozzle only. The hit area below gets the same start by an offset of half its length: 1.0
    // / 2 = 0.5, so it runs from 0 to 1.
    jet.pivot = {0, 0.5f};
    // The idle clip does not touch alpha, so the flame must start transparent or it would show
    // before the first burst.
    jet.color.a = 0;
    auto& anim = flame.AddComponent<Animator>();
    AnimationClip burst{"Flame", 0.4f, false, {}, {}, {}, {}};
    burst.Track(AnimatedProperty::Alpha, {{0, 0}, {0.05f, 1}, {0.25f, 1}, {0.4f, 0}});
    ShotAnimation(anim, std::move(burst), "flame", nullptr);
    tower.flame = flame;
    tower.flameLength = kFlameLength;

    GameObject& hitArea = Child(root, "flameCollider", {0.32f, 0, 0});
    auto& box = hitArea.AddComponent<BoxCollider2D>();
    box.size = {kFlameLength, 0.5f};
    box.offset = {kFlameLength / 2, 0};
    hitArea.AddComponent<FlameCollider>();
    hitArea.SetActive(false);
    tower.flameCollider = hitArea;

    tower.fireBall1Spawn = Child(root, "fireBall1Spawn", {0.3f, 0.24f, 0});
    tower.fireBall2Spawn = Child(root, "fireBall2Spawn", {0.3f, -0.24f, 0});
    tower.fireball = ProjectilePrefab("Fireball");
    Finish(root, tower, "flame_loop");
}

void BuildMelee(GameObject& root) {
    PlaceTower& place = CommonTower(root, "Melee", "melee_base");
    auto& tower = root.AddDisabledComponent<Melee>();
    // Its range circles are never resized to the range, so the template draws them at it.
    for (const Ref<GameObject>* circle : {&place.range, &place.invalidRange}) {
        // Scales the 5-wide circle to twice the base range; a range of 1 would give 1 x 2 / 5 =
        // 0.4, a circle 2 across.
        float s = AM::meleeBaseRange * 2 / kRangeDiameter;
        (*circle)->transform().SetLocalScale({s, s, s});
    }
    tower.ground = root;
    tower.shadowBase = Art("melee_base_p1u2");
    tower.shadowBlade = Art("melee_blades_p1u2");
    tower.u2s2 = UnderPicture(root, "u2s2", 1.4f, Color::Rgb(240, 190, 60, 170), false);
    // The blades turn with the centre: one turn per swing, clockwise to the right.
    GameObject& center = Child(root, "centerObject");
    auto& anim = center.AddComponent<Animator>();
    anim.AddClip(AnimationClip{"Idle", 1, true, {}, {}, {}, {}});
    // Makes a clip of one full turn. Because it ends where it began, neither the loop nor the step
    // back to Idle shows a jump; a negative angle turns clockwise.
    auto turn = [](const char* name, float seconds, bool loop, float degrees) {
        AnimationClip c{name, seconds, loop, {}, {}, {}, {}};
        c.Track(AnimatedProperty::RotationZ, {{0, 0}, {seconds, degrees}});
        return c;
    };
    anim.AddClip(turn("Spin", Melee::kSwingSeconds, false, -360));
    anim.AddClip(turn("SpinBackwards", Melee::kSwingSeconds, false, 360));
    anim.AddClip(turn("Spinning", 0.4f, true, -360));
    anim.AddClip(turn("SpinningBackwards", 0.4f, true, 360));
    // An empty source lets the two endless spins start from whichever clip is current, even in the
    // middle of a swing, while a single swing starts from Idle alone. Out of an endless spin this
    // list leads only to the other one, so clearing a flag does not by itself bring Idle back.
    anim.AddTransition({"", "Spinning", "", {{"spinning", true}}, false});
    anim.AddTransition({"", "SpinningBackwards", "", {{"spinningBackwards", true}}, false});
    anim.AddTransition({"Idle", "Spin", "spin", {}, false});
    anim.AddTransition({"Idle", "SpinBackwards", "spinBackwards", {}, false});
    anim.AddTransition({"Spin", "Idle", "", {}, true});
    anim.AddTransition({"SpinBackwards", "Idle", "", {}, true});
    tower.centerObject = center;
    // Each blade is the double-ended khopesh; the second lies across the first.
    auto makeBlade = [&](const char* name, float degrees, bool shown) -> GameObject& {
        GameObject& b = Child(center, name);
        b.transform().SetLocalRotation(Quaternion::AngleZ(degrees));
        Picture(b, Art("melee_blades"), {kTowerSize * 1.15f, kTowerSize * 1.15f}, layers::kTowers,
                kTopOrder);
        // A tower stands at least its collider and half a road (0.4 on every map) from the
        // road's middle, where the enemies walk: each blade end reaches that far, a little past
        // the picture, so that a tower beside the road cuts what passes it.
        auto& box = b.AddComponent<BoxCollider2D>();
        // 2 x (0.36 + 0.4) = 1.52 long, thus 0.76 to either side of the centre, against about 0.52
        // for the picture. One box serves both ends of the blade, and it is off while the blade is
        // hidden.
        box.size = {2 * (kTowerRadius + 0.4f), 0.22f};
        b.SetActive(shown);
        return b;
    };
    tower.blade = makeBlade("blade", 0, true);
    tower.blade2 = makeBlade("blade2", 90, false);
    // These two hang on the centre and turn with the blades, whereas `u2s2` above hangs on the
    // root and does not.
    tower.trails = TopPicture(center, "trails", "melee_blades_p1u1", kTopOrder + 1, false);
    tower.u2s1 = TopPicture(center, "u2s1", "melee_blades_p2u2", kTopOrder + 2, false);
    Finish(root, tower, "melee_spin");
}

void BuildMinigun(GameObject& root) {
    CommonTower(root, "Minigun", "minigun_base");
    auto& tower = root.AddDisabledComponent<Minigun>();
    // The housing recoils with every volley; the barrels shake while they spin.
    GameObject& gun = Child(root, "gun");
    // The barrels sit on the gun and both shake, so when they move in step their shifts add up:
    // 0.025 + 0.025 = 0.05 back. Each Animator has its own copy of the flag, which must therefore
    // be set on all of them.
    ShakeWhile(gun.AddComponent<Animator>(), "toggleShooting");
    tower.gun = gun;
    GameObject& barrels = TopPicture(gun, "barrels", "minigun_top", kTopOrder, true);
    ShakeWhile(barrels.AddComponent<Animator>(), "toggleShooting");
    tower.barrels = barrels;
    tower.under = root.FindChild("shadow");
    tower.u1s1 = TopPicture(gun, "u1s1", "minigun_top_p1u1", kTopOrder + 1, false);
    tower.u2s1 = TopPicture(gun, "u2s1", "minigun_top_p1u2", kTopOrder + 2, false);
    tower.u4s1 = UnderPicture(root, "u4s1", 1.35f, Color::Rgb(90, 30, 140, 200), false);
    tower.u3s1 = TopPicture(gun, "u3s1", "minigun_top_p2u1", kTopOrder + 3, false);
    GameObject& doubled = TopPicture(gun, "u5s1", "minigun_top_p2u2", kTopOrder + 4, false);
    ShakeWhile(doubled.AddComponent<Animator>(), "toggleShooting");
    tower.u5s1 = doubled;
    tower.minigunAnimator3 = doubled.GetComponent<Animator>();
    tower.u5s2 = UnderPicture(root, "u5s2", 1.3f, Color::Rgb(0, 0, 0, 150), false);
    // The second barrel set spins with the first; its picture is part of the doubled housing.
    GameObject& second = Child(doubled, "u5s3");
    ShakeWhile(second.AddComponent<Animator>(), "toggleShooting");
    // This set lies inside the doubled housing, and both start hidden, so it is active only once
    // the two have been switched on.
    second.SetActive(false);
    tower.u5s3 = second;
    tower.minigunAnimator4 = second.GetComponent<Animator>();
    // The firing points hang on the gun and so follow its movement; the second and third lie 0.12
    // to either side of the first.
    tower.projectileSpawn1 = Child(gun, "projectileSpawn1", {0.4f, 0, 0});
    tower.projectileSpawn2 = Child(gun, "projectileSpawn2", {0.4f, 0.12f, 0});
    tower.projectileSpawn3 = Child(gun, "projectileSpawn3", {0.4f, -0.12f, 0});
    tower.rockProjectile = ProjectilePrefab("rock");
    Finish(root, tower, "minigun_shot");
}

void BuildDualBlaster(GameObject& root) {
    CommonTower(root, "Dual Blaster", "dual_blaster_base");
    auto& tower = root.AddDisabledComponent<DualBlaster>();
    // A function rather than one shared clip, since ShotAnimation takes over the clip it is given
    // and the two Animators need one each.
    auto kick = [] {
        AnimationClip k{"Shoot", 0.35f, false, {}, {}, {}, {}};
        k.Track(AnimatedProperty::PositionX, {{0, 0}, {0.06f, -0.09f}, {0.35f, 0}});
        return k;
    };
    GameObject& body = TopPicture(root, "body", "dual_blaster_top", kTopOrder, true);
    auto& bodyAnim = body.AddComponent<Animator>();
    ShotAnimation(bodyAnim, kick(), "shoot", nullptr);
    tower.body = body;
    tower.animator = bodyAnim;
    tower.u1s1 = TopPicture(root, "u1s1", "dual_blaster_top_p1u1", kTopOrder + 1, false);
    tower.u2s1 = TopPicture(root, "u2s1", "dual_blaster_top_p1u2", kTopOrder + 2, false);
    tower.u3s1 = UnderPicture(root, "u3s1", 1.4f, Color::Rgb(230, 90, 30, 190), false);
    // The fire body is drawn above the plain body and the first path's pictures (order 5 against 2
    // to 4). It has its own Animator answering the same trigger name, so the tower can fire with
    // either body.
    GameObject& fireBody =
        TopPicture(root, "fireBody", "dual_blaster_top_p2u1", kTopOrder + 3, false);
    auto& fireAnim = fireBody.AddComponent<Animator>();
    ShotAnimation(fireAnim, kick(), "shoot", nullptr);
    tower.fireBody = fireBody;
    tower.fireBodyAnimator = fireAnim;
    tower.u4s1 = TopPicture(root, "u4s1", "dual_blaster_top_p2u2", kTopOrder + 4, false);
    tower.spikeSpawn1 = Child(root, "spikeSpawn1", {0.36f, 0.11f, 0});
    tower.spikeSpawn2 = Child(root, "spikeSpawn2", {0.36f, -0.11f, 0});
    tower.spikeProjectile = ProjectilePrefab("Spike");
    tower.spikeSprite = Art("laser_bolt");
    Finish(root, tower, "dual_blaster_shot");
}

void BuildWarship(GameObject& root) {
    CommonTower(root, "Warship", "warship_base");
    auto& tower = root.AddDisabledComponent<Warship>();
    tower.edge = UnderPicture(root, "edge", 1.25f, Color::Rgb(235, 250, 255, 170), true);
    GameObject& initial = TopPicture(root, "initialCrossbows", "warship_top", kTopOrder, true);
    GameObject& upgraded =
        TopPicture(root, "upgradedCrossbows", "warship_top_p2u2", kTopOrder + 1, false);
    tower.initialCrossbows = initial;
    tower.upgradedCrossbows = upgraded;
    tower.u1s1 = TopPicture(root, "u1s1", "warship_top_p1u1", kTopOrder + 2, false);
    tower.u2s1 = TopPicture(root, "u2s1", "warship_top_p1u2", kTopOrder + 3, false);
    tower.u2s2 = UnderPicture(root, "u2s2", 1.45f, Color::Rgb(60, 190, 175, 150), false);
    tower.u3s1 = TopPicture(root, "u3s1", "warship_top_p2u1", kTopOrder + 4, false);
    tower.u3s2 = UnderPicture(root, "u3s2", 1.3f, Color::Rgb(150, 100, 50, 150), false);
    // The crossbows' firing points over the pictures: three facing the prow, then six of which
    // the last three face astern.
    struct Bow {
        Vector3 at;
        float degrees;
    };
    const Bow bows[Warship::kBows] = {
        {{0.2f, 0, 0}, 0},         {{-0.13f, 0.14f, 0}, 0},    {{-0.13f, -0.14f, 0}, 0},
        {{0.23f, 0, 0}, 0},        {{0.06f, 0.14f, 0}, 0},     {{0.06f, -0.14f, 0}, 0},
        {{-0.08f, 0.14f, 0}, 180}, {{-0.08f, -0.14f, 0}, 180}, {{-0.24f, 0, 0}, 180},
    };
    for (int i = 0; i < Warship::kBows; ++i) {
        // A bow is a child of its group's picture and so is hidden along with it; switching the
        // two pictures switches the sets of bows. The table's order must therefore agree with
        // `Warship::kFirstGroup`.
        GameObject& group = i < Warship::kFirstGroup ? initial : upgraded;
        GameObject& b = Child(group, "bow" + std::to_string(i + 1), bows[i].at);
        b.transform().SetLocalRotation(Quaternion::AngleZ(bows[i].degrees));
        auto& anim = b.AddComponent<Animator>();
        // This clip has an event but no motion: the bows stand at places of their own, and a track
        // like the crossbow's, whose keys are positions around 0, would pull them away.
        AnimationClip recoil{"Shoot", 0.2f, false, {}, {}, {}, {}};
        recoil.EventAt(0, [&anim] { anim.SetBool("shoot", false); });
        ShotAnimation(anim, std::move(recoil), nullptr, "shoot");
        tower.bow[static_cast<size_t>(i)] = b;
        // The firing point lies 0.08 ahead in the bow's own direction. For the first bow that is x
        // = 0.2 + 0.08 = 0.28; for the last, turned by 180 degrees, it is -0.24 - 0.08 = -0.32.
        tower.rotatingPart[static_cast<size_t>(i)] =
            Child(b, "rotatingPart" + std::to_string(i + 1), {0.08f, 0, 0});
    }
    tower.arrow = ProjectilePrefab("Arrow");
    tower.arrowSprite = Art("ship_arrow");
    Finish(root, tower, "warship_shot");
}

// --- Projectiles ---------------------------------------------------------------------------
// Every projectile picture is square and drawn square, so its outline keeps one weight; the
// pictures are larger than the shots they show (an arrow's square holds the arrow along its
// middle) so that a dark edge and a pale core stay visible over sand, stone, grass and water.

Projectile& CommonProjectile(GameObject& root, std::string_view art, Vector2 size, float radius,
                             Color color = Color::White()) {
    auto& r = Picture(root, Art(art), size, layers::kProjectiles, 0, color);
    // The radius is much smaller than the picture, 0.07 for an arrow drawn 0.52 across, so the
    // shot's middle has to hit and not the margin of its square.
    root.AddComponent<CircleCollider2D>().radius = radius;
    auto& p = root.AddComponent<Projectile>();
    // The projectile keeps its renderer because one template serves several pictures: crossbow and
    // warship both shoot "Arrow" but carry their own arrow sprites.
    p.spriteRenderer = r;
    return p;
}

void BuildArrow(GameObject& root) {
    CommonProjectile(root, "arrow", {0.52f, 0.52f}, 0.07f);
}
void BuildSticky(GameObject& root) {
    CommonProjectile(root, "slime_ball", {0.27f, 0.27f}, 0.1f);
}
void BuildStone(GameObject& root) {
    CommonProjectile(root, "stone", {0.3f, 0.3f}, 0.12f);
}
void BuildBigStone(GameObject& root) {
    CommonProjectile(root, "big_stone", {0.38f, 0.38f}, 0.15f);
}
// Differs from the big stone by its tint alone; the separate template gives it a name and a pool
// of its own.
void BuildStunningStone(GameObject& root) {
    CommonProjectile(root, "big_stone", {0.38f, 0.38f}, 0.15f, Color::Rgb(150, 235, 230));
}

void BuildRock(GameObject& root) {
    CommonProjectile(root, "bullet", {0.26f, 0.26f}, 0.06f);
}
void BuildSpike(GameObject& root) {
    Projectile& p = CommonProjectile(root, "laser_bolt", {0.46f, 0.46f}, 0.08f);
    p.fireSpikeSprite = Art("laser_bolt_hot");
}

void BuildFireball(GameObject& root) {
    Projectile& p = CommonProjectile(root, "fireball", {0.32f, 0.32f}, 0.12f);
    p.fireballSprite = Art("fireball");
    auto& anim = root.AddComponent<Animator>();
    AnimationClip fly{"Fly", 1, true, {}, {}, {}, {}};
    // Single keys hold the scale at 1 and put the flying picture back. A pooled fireball needs
    // that when it is used again, since the blast leaves it at scale 2.6 with an empty picture.
    fly.Track(AnimatedProperty::ScaleX, {{0, 1}}).Track(AnimatedProperty::ScaleY, {{0, 1}});
    fly.SpriteAt(0, Art("fireball"));
    AnimationClip blast{"Explode", 0.45f, false, {}, {}, {}, {}};
    blast.Track(AnimatedProperty::ScaleX, {{0, 0.8f}, {0.12f, 2.4f}, {0.45f, 2.6f}});
    blast.Track(AnimatedProperty::ScaleY, {{0, 0.8f}, {0.12f, 2.4f}, {0.45f, 2.6f}});
    // The picture is emptied just before the end (0.44 of 0.45 seconds), as no transition leads
    // out of the blast and its last frame would otherwise stay in view.
    blast.SpriteAt(0, Art("fireball_blast")).SpriteAt(0.44f, Sprite{});
    // The blast strikes once, as the burst reaches its full size.
    blast.EventAt(0.12f, [&p] { p.SetEnemiesOnFireFromExplosion(); });
    anim.AddClip(std::move(fly));
    anim.AddClip(std::move(blast));
    anim.AddTransition({"Fly", "Explode", "Explode", {}, false});
    p.fireballAnimator = anim;
}

// The camp's base is the tent ring; each upgrade lays its whole picture over the ones before,
// the second path over the first. It never turns or shoots; its horn sounds when it is placed.
void BuildCamp(GameObject& root) {
    PlaceTower& place = CommonTower(root, "Camp", "camp_base");
    auto& tower = root.AddDisabledComponent<Camp>();
    // The tent is the root's own base picture, so setting `brokenTent` on this renderer replaces
    // the whole ring rather than covering it.
    tower.tentSpriteRenderer = root.GetComponent<SpriteRenderer>();
    tower.brokenTent = Art("camp_broken");
    tower.u1s1 = TopPicture(root, "u1s1", "camp_p1u1", kTopOrder, false);
    tower.u2s1 = TopPicture(root, "u2s1", "camp_p1u2", kTopOrder + 1, false);
    tower.u3s1 = TopPicture(root, "u3s1", "camp_p2u1", kTopOrder + 2, false);
    tower.u4s1 = TopPicture(root, "u4s1", "camp_p2u2", kTopOrder + 3, false);
    Finish(root, tower);
    // Has to follow Finish, which sets the usual placing sound and would overwrite the horn.
    place.placeSound = TowerSound("camp_horn");
}

// The quarry's base is the pit; its entrance, cart and cave roof are pictures laid over it that
// show nothing until an upgrade (or survival) gives them one, and its second-path decorations
// are whole pictures over those. Its range circles keep the footprint size of the template.
void BuildQuarry(GameObject& root) {
    PlaceTower& place = CommonTower(root, "Quarry", "quarry_base");
    auto& tower = root.AddDisabledComponent<Quarry>();
    for (const Ref<GameObject>* circle : {&place.range, &place.invalidRange}) {
        // 0.9 x 1.4 / 5 = 0.252, so the circles are 1.26 across, a little wider than the pit's
        // picture; no range enters into it.
        float s = kTowerSize * 1.4f / kRangeDiameter;
        (*circle)->transform().SetLocalScale({s, s, s});
    }
    tower.quarrySpriteRenderer = root.GetComponent<SpriteRenderer>();
    auto overlay = [&](const char* name, int order) -> SpriteRenderer& {
        GameObject& o = Child(root, name);
        return Picture(o, Sprite{}, {kTowerSize, kTowerSize}, layers::kTowers, order);
    };
    tower.quarryEntranceSpriteRenderer = overlay("entrance", kTopOrder);
    tower.cart = overlay("cart", kTopOrder + 1);
    tower.cave1 = overlay("cave1", kTopOrder + 2).gameObject();
    tower.quarryEntrance2 = Art("quarry_p1u1");
    tower.goldCart = Art("quarry_p1u2");
    tower.brokenQuarry = Art("quarry_broken");
    tower.brokenQuarryRoof = Art("quarry_broken_roof");
    tower.brokenQuarryEntrance2 = Art("quarry_broken_p1u1");
    tower.u3s1 = TopPicture(root, "u3s1", "quarry_p2u1", kTopOrder + 3, false);
    tower.u3s2 = UnderPicture(root, "u3s2", 1.3f, Color::Rgb(240, 200, 70, 170), false);
    tower.u4s1 = TopPicture(root, "u4s1", "quarry_p2u2", kTopOrder + 4, false);
    Finish(root, tower);
}

struct Template {
    Prefab prefab;
    int poolSize;
};

// The names are the keys by which the tower builders and AddProjectilePools find a shot, and they
// compare exactly, case included ("rock" is lower case). A new shot needs its entry here before
// ProjectilePrefab can return it.
const Template kProjectiles[] = {
    {{"Arrow", BuildArrow}, 60},
    {{"Sticky", BuildSticky}, 30},
    {{"CatapultStone", BuildStone}, 16},
    {{"CatapultUpgrade1Stone", BuildBigStone}, 16},
    {{"CatapultUpgrade2Stone", BuildStunningStone}, 16},
    {{"Fireball", BuildFireball}, 24},
    {{"rock", BuildRock}, 60},
    {{"Spike", BuildSpike}, 20},
};

// These names must equal the `towerType` of the kind table to the letter, down to the space in
// "Dual Blaster"; otherwise the kind counts as not built and gets no shop button.
const Prefab kTowers[] = {
    {"Crossbow", BuildCrossbow},
    {"Slingshot", BuildSlingshot},
    {"Catapult", BuildCatapult},
    {"Flamethrower", BuildFlamethrower},
    {"Melee", BuildMelee},
    {"Minigun", BuildMinigun},
    {"Dual Blaster", BuildDualBlaster},
    {"Warship", BuildWarship},
    {"Camp", BuildCamp},
    {"Quarry", BuildQuarry},
};

}  // namespace

// The pointer goes into the static table, so it stays valid for the whole run and must not be
// deleted. An unknown tag gives null.
const Prefab* ProjectilePrefab(std::string_view tag) {
    for (const Template& t : kProjectiles)
        if (t.prefab.name == tag) return &t.prefab;
    return nullptr;
}

// Null is an expected answer here: BuildShop and BuiltTowerKinds use it to leave out kinds without
// a template.
const Prefab* TowerPrefab(std::string_view towerType) {
    for (const Prefab& p : kTowers)
        if (p.name == towerType) return &p;
    return nullptr;
}

const std::vector<std::string_view>& BuiltTowerKinds() {
    // Filled on the first call and kept; the order is that of the kind table and not of `kTowers`.
    // The list holds views, so the names themselves are not copied.
    static const std::vector<std::string_view> kinds = [] {
        std::vector<std::string_view> built;
        for (const TowerKind& kind : TowerKinds())
            if (TowerPrefab(kind.towerType)) built.push_back(kind.towerType);
        return built;
    }();
    return kinds;
}

// A `poolSize` of 0 or more is used for every pool, a negative one leaves each its own: 5 makes
// all of them 5, -1 gives arrows 60 and stones 16. Pools are appended, so a second call on the
// same pooler would enter them twice.
void AddProjectilePools(ObjectPooler& pooler, int poolSize) {
    for (const Template& t : kProjectiles)
        pooler.pools.push_back({t.prefab.name, &t.prefab, poolSize >= 0 ? poolSize : t.poolSize});
    // These fields point at the very templates entered as pools above. An entry renamed in the
    // table must be renamed here too, or its field becomes null.
    pooler.arrow = ProjectilePrefab("Arrow");
    pooler.slingshotProjectile = ProjectilePrefab("Sticky");
    pooler.catapultStone = ProjectilePrefab("CatapultStone");
    pooler.catapultBigStone = ProjectilePrefab("CatapultUpgrade1Stone");
    pooler.catapultStunningStone = ProjectilePrefab("CatapultUpgrade2Stone");
    pooler.fireball = ProjectilePrefab("Fireball");
    pooler.minigunProjectile = ProjectilePrefab("rock");
    pooler.dualBlasterSpike = ProjectilePrefab("Spike");
}

}  // namespace dw
