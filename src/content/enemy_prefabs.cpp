/*
 * Builds the template object of every enemy kind in code and hands the templates to the wave pools
 * and the interface. Each builder reads its kind's numbers from enemy_templates, adds the body
 * picture and the enemy component, and lets Common set the tag, immunities and collider. It then
 * attaches what the kind needs: sounds, breakable parts, flames, a health bar or effects. The
 * kBuilders table ties a type name to its builder and its interface picture. AllPrefabs turns that
 * table into one lasting list, and EnemyPrefab and AddEnemyPools give out pointers into it.
 */
#include "content/enemy_prefabs.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/enemy_sounds.h"
#include "content/layers.h"
#include "enemies/armored_mummy.h"
#include "enemies/dark_sandman.h"
#include "enemies/deity.h"
#include "enemies/enemy_templates.h"
#include "enemies/golden_skeleton.h"
#include "enemies/health_bar.h"
#include "enemies/ibis.h"
#include "enemies/mint_mummy.h"
#include "enemies/mummy_king.h"
#include "enemies/mummy_wagon.h"
#include "enemies/sandman.h"
#include "enemies/skeleton_wagon.h"
#include "enemies/sprite_piece.h"
#include "enemies/stone_man.h"
#include "enemies/undead_chariot.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "waves/object_pooler.h"

namespace dw {

namespace {

namespace T = enemy_templates;

// Drawing order inside one enemy, all on the enemies' layer except the health bar.
constexpr int kBodyOrder = 0, kPartOrder = 1, kHeadOrder = 2, kAuraOrder = 3, kFlameOrder = 4;

// An empty name yields an empty sprite instead of the bare folder path; the Mummy King's head
// overlay relies on this to start with nothing drawn.
Sprite Art(std::string_view name) {
    return name.empty() ? Sprite{} : Sprite{"enemies/" + std::string(name)};
}

// A name for which EnemySound returns nothing is skipped, so a list holds no null clips but may be
// shorter than the names given, or even empty.
ClipList Clips(std::initializer_list<std::string_view> names) {
    ClipList list;
    for (std::string_view n : names)
        if (auto clip = EnemySound(n)) list.push_back(std::move(clip));
    return list;
}

// Adds a square picture centred on the object unless the caller moves the pivot afterwards. It can
// be called twice on one object, as Flames does, because every call adds a renderer of its own.
SpriteRenderer& Picture(GameObject& o, std::string_view sprite, float size, int order,
                        Color color = Color::White()) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Art(sprite);
    r.size = {size, size};
    r.sortingLayer = layers::kEnemies;
    r.sortingOrder = order;
    r.color = color;
    return r;
}

GameObject& Child(GameObject& parent, std::string name, Vector3 local) {
    GameObject& c = parent.CreateChild(std::move(name));
    c.transform().SetLocalPosition(local);
    return c;
}

// Root set-up shared by every kind: tag, kind name, immunities and the collider. `unit` is the
// object's scale: world sizes are divided by it.
void Common(GameObject& root, Enemy& e, const T::KindTemplate& k, float unit = 1) {
    root.SetTag("enemy");
    e.enemyType = std::string(k.enemyType);
    e.immuneToSlowDown = k.immuneToSlowDown;
    e.immuneToFlames = k.immuneToFlames;
    e.immuneToStorm = k.immuneToStorm;
    e.immuneToPoison = k.immuneToPoison;
    // A positive boxX chooses the box; otherwise the circle's radius is used. With a unit of 2, a
    // box 3 wide is stored as 1.5, and the object's scale brings it back to 3 in the world.
    if (k.boxX > 0) {
        auto& box = root.AddComponent<BoxCollider2D>();
        box.size = {k.boxX / unit, k.boxY / unit};
        e.enemyCollider = box;
    } else {
        auto& circle = root.AddComponent<CircleCollider2D>();
        circle.radius = k.radius / unit;
        e.enemyCollider = circle;
    }
}

// Flames on the head and the body, hidden until the enemy burns.
void Flames(GameObject& root, Enemy& e, float size, float unit = 1) {
    // One object carries both flames (shown and hidden together), which keeps the pools'
    // object count down.
    GameObject& fire = Child(root, "flames", {});
    // Both flames sit at the root's origin and are moved by their pivots alone. For size 1 the
    // head flame is 0.42 wide with its pivot at 0.5 - 0.667 = -0.167, outside the picture, which
    // puts its centre 0.28 ahead of the origin. The body flame's pivot of about 0.629 puts its
    // centre 0.08 behind it.
    SpriteRenderer& head = Picture(fire, "flame_head", 0.42f * size / unit, kFlameOrder);
    head.pivot = {0.5f - 0.28f / 0.42f, 0.5f};
    SpriteRenderer& body = Picture(fire, "flame_body", 0.62f * size / unit, kFlameOrder);
    body.pivot = {0.5f + 0.08f / 0.62f, 0.5f};
    fire.SetActive(false);
    // Both fields name the same object, so hiding either flame hides the other too.
    e.headFlame = fire;
    e.bodyFlame = fire;
}

// One breakable part: a strip of `sprite` over the body.
GameObject& Part(GameObject& root, const char* name, std::string_view sprite, float size,
                 FillMethod axis, bool fromFarEnd, float amount) {
    // The piece has the full size of the body picture and the same origin, so the strip it shows
    // lies exactly over the matching area of the body. Its order is one above the body's, which
    // lets it cover what is beneath.
    GameObject& o = Child(root, name, {});
    auto& piece = o.AddComponent<SpritePiece>();
    piece.sprite = Art(sprite);
    piece.size = {size, size};
    piece.sortingLayer = layers::kEnemies;
    piece.sortingOrder = kPartOrder;
    piece.axis = axis;
    piece.fromFarEnd = fromFarEnd;
    piece.amount = amount;
    return o;
}

// Head (the front strip), right hand (the strip on the enemy's right, -y) and left hand (+y).
struct Parts {
    GameObject *head, *rightHand, *leftHand;
};
// Cuts three strips from one picture. The head takes the front 53 percent of the width, the hands
// the lowest and the highest 38 percent of the height. The strips overlap at the front corners,
// while the middle 24 percent of the height behind the head strip is covered by none and shows the
// body picture.
Parts BreakableParts(GameObject& root, std::string_view sprite, float size) {
    return {&Part(root, "head", sprite, size, FillMethod::Horizontal, true, 0.53f),
            &Part(root, "rightHand", sprite, size, FillMethod::Vertical, false, 0.38f),
            &Part(root, "leftHand", sprite, size, FillMethod::Vertical, true, 0.38f)};
}

Ref<HealthBar> AddHealthBar(GameObject& root) {
    GameObject& bar = Child(root, "healthBar", {0, T::healthBarLift, 0});
    GameObject& back = Child(bar, "back", {});
    auto& backPicture = back.AddComponent<SpriteRenderer>();
    backPicture.sprite = Art("health_bar_back");
    backPicture.size = {T::healthBarWidth + 0.06f, T::healthBarHeight + 0.05f};
    backPicture.sortingLayer = layers::kEffects;
    // The green bar's origin is the right end of the bar, and its negative x scale turns the
    // picture to the left. For a width W the picture is W / 0.041 wide, so at scale -0.041 it
    // reaches from +W/2 to -W/2. The pivot at the picture's left edge keeps the right end fixed
    // when the scale changes.
    GameObject& green = Child(bar, "greenBar", {T::healthBarWidth / 2, 0, 0});
    green.transform().SetLocalScale({T::healthBarScale, 1, 1});
    auto& greenPicture = green.AddComponent<SpriteRenderer>();
    greenPicture.sprite = Art("health_bar_green");
    // Scaled by |-0.041| it spans the bar's width, growing leftwards from the bar's right end.
    greenPicture.size = {T::healthBarWidth / -T::healthBarScale, T::healthBarHeight};
    greenPicture.pivot = {0, 0.5f};
    greenPicture.sortingLayer = layers::kEffects;
    // One above the backing, which shares the layer and would otherwise compete with the green bar
    // for the same place.
    greenPicture.sortingOrder = 1;
    auto& healthBar = bar.AddComponent<HealthBar>();
    healthBar.greenBar = green;
    return healthBar;
}

// The result is dereferenced at once, so the name must be one that FindKind knows. Builders pass
// literals, which must be spelled as in the template table.
const T::KindTemplate& Kind(std::string_view type) {
    return *T::FindKind(type);
}

// ---- the kinds ----------------------------------------------------------------------------

void BuildScarredMummy(GameObject& root) {
    const auto& k = Kind("ScarredMummy");
    Picture(root, "scarred_mummy", k.pictureSize, kBodyOrder);
    // The plain Enemy class is enough here. Its sounds are the single clips meatHit and
    // damageSound, where most other kinds fill lists such as hits.
    auto& e = root.AddComponent<Enemy>();
    Common(root, e, k);
    e.meatHit = EnemySound("meat_hit");
    e.damageSound = EnemySound("mummy_death");
    Flames(root, e, k.pictureSize);
}

void BuildMintMummy(GameObject& root) {
    const auto& k = Kind("MintMummy");
    Picture(root, "mint_mummy", k.pictureSize, kBodyOrder);
    auto& e = root.AddComponent<MintMummy>();
    Common(root, e, k);
    e.hits = Clips({"meat_hit"});
    e.deathsound = EnemySound("mummy_death");
    Flames(root, e, k.pictureSize);
}

void BuildArmoredMummy(GameObject& root) {
    const auto& k = Kind("ArmoredMummy");
    // The body beneath is the mummy without armour; the three parts carry the plates.
    Picture(root, "armored_mummy_broken", k.pictureSize, kBodyOrder);
    auto& e = root.AddComponent<ArmoredMummy>();
    Common(root, e, k);
    e.hits = Clips({"armor_break", "meat_hit"});
    e.deathsound = EnemySound("mummy_death");
    // Two sets of sprites for the same three places: the bare ones come from the broken picture,
    // the armoured ones from the whole picture that the parts are first built with.
    e.head = e.rightHand = e.leftHand = Art("armored_mummy_broken");
    e.helmet = e.rightHandArmor = e.leftHandArmor = Art("armored_mummy");
    Parts parts = BreakableParts(root, "armored_mummy", k.pictureSize);
    e.headObject = parts.head;
    e.rightHandObject = parts.rightHand;
    e.leftHandObject = parts.leftHand;
    Flames(root, e, k.pictureSize);
}

// Shared by both skeletons. `whole` is cut into the three strips and `beneath` is the body under
// them; the two may be the same picture if the colour sets them apart. Kind_ must offer the hit
// list, the death sound and the three part objects that are filled here.
template <class Kind_>
void BuildSkeletonKind(GameObject& root, std::string_view type, std::string_view whole,
                       std::string_view beneath, Color beneathColor) {
    const auto& k = Kind(type);
    // A lost part shows the body beneath: the cracked golden skeleton, or a darkened skeleton.
    Picture(root, beneath, k.pictureSize, kBodyOrder, beneathColor);
    auto& e = root.AddComponent<Kind_>();
    Common(root, e, k);
    e.hits = Clips({"bone_hit"});
    e.deathsound = EnemySound("skeleton_death");
    Parts parts = BreakableParts(root, whole, k.pictureSize);
    e.headObject = parts.head;
    e.rightHandObject = parts.rightHand;
    e.leftHandObject = parts.leftHand;
    Flames(root, e, k.pictureSize);
}

void BuildSkeleton(GameObject& root) {
    // The same picture serves as whole and beneath, so the dark tint is all that makes a lost part
    // visible. Passing white here would hide the damage.
    BuildSkeletonKind<Skeleton>(root, "Skeleton", "skeleton", "skeleton",
                                Color::Rgb(96, 84, 74, 230));
}

void BuildGoldenSkeleton(GameObject& root) {
    BuildSkeletonKind<GoldenSkeleton>(root, "GoldenSkeleton", "golden_skeleton",
                                      "golden_skeleton_broken", Color::White());
}

// The wagons differ only in class, type name and picture. No death sound is set here, only the hit
// clip.
template <class Wagon>
void BuildWagon(GameObject& root, std::string_view type, std::string_view sprite) {
    const auto& k = Kind(type);
    Picture(root, sprite, k.pictureSize, kBodyOrder);
    auto& e = root.AddComponent<Wagon>();
    Common(root, e, k);
    e.hits = Clips({"wagon_break"});
    Flames(root, e, k.pictureSize);
}

void BuildMummyWagon(GameObject& root) {
    BuildWagon<MummyWagon>(root, "MummyWagon", "mummy_wagon");
}
void BuildSkeletonWagon(GameObject& root) {
    BuildWagon<SkeletonWagon>(root, "SkeletonWagon", "skeleton_wagon");
}

void BuildStoneMan(GameObject& root) {
    const auto& k = Kind("StoneMan");
    Picture(root, "stone_man", k.pictureSize, kBodyOrder);
    auto& e = root.AddComponent<StoneMan>();
    Common(root, e, k);
    e.hits = Clips({"stone_hit"});
    e.growls = Clips({"growl1", "growl2", "growl3"});
    e.deathSounds = Clips({"stone_death"});
    // No flames are added to this kind, so headFlame and bodyFlame keep their defaults; the sand
    // spirits are built the same way.
    e.healthBarComponent = AddHealthBar(root);
}

template <class Sand>
void BuildSand(GameObject& root, std::string_view type, std::string_view sprite) {
    const auto& k = Kind(type);
    Picture(root, sprite, k.pictureSize, kBodyOrder);
    auto& e = root.AddComponent<Sand>();
    Common(root, e, k);
    // Every sound of a sand spirit is one of its death sounds; the hit and death clips only
    // make it sound at all.
    e.deathSounds = Clips({"sand_hit", "sand_death"});
    e.meatHit = EnemySound("sand_hit");
    e.damageSound = EnemySound("sand_death");
}

void BuildSandman(GameObject& root) {
    BuildSand<Sandman>(root, "Sandman", "sandman");
}
void BuildDarkSandman(GameObject& root) {
    BuildSand<DarkSandman>(root, "DarkSandman", "dark_sandman");
}

void BuildIbis(GameObject& root) {
    const auto& k = Kind("Ibis");
    Picture(root, "ibis", k.pictureSize, kBodyOrder);
    auto& e = root.AddComponent<Ibis>();
    Common(root, e, k);
    e.hits = Clips({"ibis_hit"});
    Flames(root, e, k.pictureSize);
}

void BuildUndeadChariot(GameObject& root) {
    const auto& k = Kind("UndeadChariot");
    Picture(root, "undead_chariot", k.pictureSize, kBodyOrder);
    auto& e = root.AddComponent<UndeadChariot>();
    Common(root, e, k);
    e.hits = Clips({"wagon_break", "bone_hit"});
    e.deathSounds = Clips({"wagon_break"});
    // The gallop has a looping source of its own on the root, separate from the clips in the
    // lists, so it can run on while hits are heard.
    auto& gallop = root.AddComponent<AudioSource>();
    gallop.clip = EnemySound("chariot_gallop");
    gallop.loop = true;
    e.gallopingAudioSource = gallop;
    Flames(root, e, k.pictureSize);
}

void BuildMummyKing(GameObject& root) {
    const auto& k = Kind("MummyKing");
    const float size = k.pictureSize;
    Picture(root, "mummy_king", size, kBodyOrder);
    auto& e = root.AddComponent<MummyKing>();
    Common(root, e, k);
    e.growls = Clips({"growl1", "growl2", "growl3"});
    e.deathSounds = Clips({"king_death"});
    e.curseSound = EnemySound("king_curse");
    e.healSound = EnemySound("king_heal");
    // The head overlay: nothing over the normal head, the curse's glow or the healing glow.
    GameObject& head = Child(root, "head", {0.3f * size, 0, 0});
    // The empty name leaves the renderer without a picture, so the normal head in the body picture
    // shows through. The overlay lies 0.3 of the body size ahead of the centre, is half as large
    // as the body, and is drawn above it.
    e.mummyKingHeadSpriteRenderer = Picture(head, "", 0.5f * size, kHeadOrder);
    e.head1 = {};
    e.head2 = Art("mummy_king_curse");
    e.head3 = Art("mummy_king_heal");
    e.mummyKingHeadSpriteRenderer->sprite = e.head1;
    // Both curse auras use the same picture and order. The black one is a dark tint at 1.5 times
    // the body size, the purple one is untinted at 1.25 times. Both start hidden.
    GameObject& black = Child(root, "blackCurse", {});
    Picture(black, "mummy_king_curse", 1.5f * size, kAuraOrder, Color::Rgb(40, 16, 52, 200));
    black.SetActive(false);
    e.blackCurse = black;
    GameObject& purple = Child(root, "purpleCurse", {});
    Picture(purple, "mummy_king_curse", 1.25f * size, kAuraOrder);
    purple.SetActive(false);
    e.purpleCurse = purple;
    GameObject& healing = Child(root, "healing", {});
    auto& effect = healing.AddComponent<ParticleSystem>();
    // The effect stays idle until it is started. At 40 particles a second living 0.5 to 0.9
    // seconds, a steady run keeps roughly 20 to 36 alive; they shrink to 40 percent and fade out
    // in the same colour.
    effect.playOnAwake = false;
    effect.rateOverTime = 40;
    effect.startLifetime = {0.5f, 0.9f};
    effect.startSpeed = {0.4f, 0.9f};
    effect.startSize = {0.08f, 0.16f};
    effect.startColor = Color::Rgb(60, 220, 180, 230);
    effect.endColor = Color::Rgb(60, 220, 180, 0);
    effect.endSizeFactor = 0.4f;
    effect.sprite = Art("mummy_king_heal");
    effect.sortingLayer = layers::kEffects;
    e.particleSystem = effect;
    e.healthBarComponent = AddHealthBar(root);
    Flames(root, e, size);
}

// What sets one deity apart from another. Health, reward and speed are passed here because
// BuildDeity writes them into the component itself; collider, immunities and picture size still
// come from the kind's template.
struct DeityLook {
    std::string_view type, deity, spirit;
    int health, reward;
    float speed;
};

void BuildDeity(GameObject& root, const DeityLook& look) {
    const auto& k = Kind(look.type);
    // The root is scaled, and its children inherit that, so picture and collider sizes are divided
    // by the same unit to keep their world size. At a scale of 2, a picture meant to be 3 wide is
    // given 1.5. A new picture added under this root needs the same division.
    const float unit = T::deityScale;
    root.transform().SetLocalScale({unit, unit, 1});
    auto& e = root.AddComponent<Deity>();
    Common(root, e, k, unit);
    e.deityHealth = look.health;
    e.deathReward = look.reward;
    e.deitySpeed = look.speed;
    // Must follow Common, which adds the box, and does so only if the template's boxX is positive.
    e.boxCollider = root.GetComponent<BoxCollider2D>();
    GameObject& divine = Child(root, "deity", {});
    Picture(divine, look.deity, k.pictureSize / unit, kBodyOrder);
    e.deity = divine;
    // The second form waits hidden beside the first. It is a tenth larger, slightly transparent,
    // and shares the body's order, as the two are separate objects that can be switched in turn.
    GameObject& spirit = Child(root, "spirit", {});
    Picture(spirit, look.spirit, 1.1f * k.pictureSize / unit, kBodyOrder,
            Color::Rgb(255, 255, 255, 215));
    spirit.SetActive(false);
    e.spirit = spirit;
    e.transformationSound = EnemySound("deity_change");
    e.deityHits = Clips({"deity_hit"});
    e.deityGrowls = Clips({"growl1", "growl2", "growl3"});
    e.deathSounds = Clips({"king_death"});
    GameObject& puff = Child(root, "poof", {});
    auto& poof = puff.AddComponent<ParticleSystem>();
    poof.playOnAwake = false;
    // A single puff: with no steady rate and no loop, all 36 particles come from the burst. Each
    // lives at most 0.7 seconds, growing to 1.8 times its size while it fades.
    poof.looping = false;
    poof.duration = 0.1f;
    poof.rateOverTime = 0;
    poof.burst = 36;
    poof.startLifetime = {0.35f, 0.7f};
    poof.startSpeed = {1.2f, 2.6f};
    poof.startSize = {0.12f, 0.3f};
    poof.startColor = Color::Rgb(150, 240, 225, 230);
    poof.endColor = Color::Rgb(43, 181, 168, 0);
    poof.endSizeFactor = 1.8f;
    poof.sortingLayer = layers::kEffects;
    e.poof = poof;
    Flames(root, e, k.pictureSize, unit);
}

// A kind's template builder and its whole, unbroken picture (for the interface).
struct Entry {
    // The type is the key for both lookups below and also becomes the prefab's name. It has to
    // match the name that the builder passes to Kind.
    std::string_view type;
    void (*build)(GameObject&);
    std::string_view picture;
};

void BuildAnubis(GameObject& root) {
    BuildDeity(root, {"Anubis", "anubis", "spirit_anubis", T::anubisHealth, T::anubisDeathReward,
                      T::anubisSpeed});
}
void BuildKhnum(GameObject& root) {
    BuildDeity(root, {"Khnum", "khnum", "spirit_khnum", T::khnumHealth, T::khnumDeathReward,
                      T::khnumSpeed});
}
void BuildSobek(GameObject& root) {
    BuildDeity(root, {"Sobek", "sobek", "spirit_sobek", T::sobekHealth, T::sobekDeathReward,
                      T::sobekSpeed});
}

// The picture column is needed because a template's body can differ from the whole enemy: the
// armoured mummy's root shows the broken picture, while the interface gets the intact one. A new
// kind needs a row here before EnemyPrefab can find it.
constexpr Entry kBuilders[] = {
    {"ScarredMummy", BuildScarredMummy, "scarred_mummy"},
    {"MintMummy", BuildMintMummy, "mint_mummy"},
    {"ArmoredMummy", BuildArmoredMummy, "armored_mummy"},
    {"Skeleton", BuildSkeleton, "skeleton"},
    {"GoldenSkeleton", BuildGoldenSkeleton, "golden_skeleton"},
    {"MummyWagon", BuildMummyWagon, "mummy_wagon"},
    {"SkeletonWagon", BuildSkeletonWagon, "skeleton_wagon"},
    {"StoneMan", BuildStoneMan, "stone_man"},
    {"Sandman", BuildSandman, "sandman"},
    {"DarkSandman", BuildDarkSandman, "dark_sandman"},
    {"Ibis", BuildIbis, "ibis"},
    {"UndeadChariot", BuildUndeadChariot, "undead_chariot"},
    {"MummyKing", BuildMummyKing, "mummy_king"},
    {"Anubis", BuildAnubis, "anubis"},
    {"Khnum", BuildKhnum, "khnum"},
    {"Sobek", BuildSobek, "sobek"},
};

// Filled on the first call and never changed afterwards. This matters because EnemyPrefab gives
// out addresses of its elements, and a later push_back could move them.
const std::vector<Prefab>& AllPrefabs() {
    static const std::vector<Prefab> prefabs = [] {
        std::vector<Prefab> list;
        for (const Entry& entry : kBuilders) list.push_back({std::string(entry.type), entry.build});
        return list;
    }();
    return prefabs;
}

}  // namespace

// Compares the exact name, including case, and returns null for an unknown one. A pointer it
// returns stays good until the program ends, so pools may keep it without owning it.
const Prefab* EnemyPrefab(std::string_view enemyType) {
    for (const Prefab& p : AllPrefabs())
        if (p.name == enemyType) return &p;
    return nullptr;
}

// An unknown type gives an empty sprite rather than an error.
Sprite EnemyPicture(std::string_view enemyType) {
    for (const Entry& entry : kBuilders)
        if (entry.type == enemyType) return Art(entry.picture);
    return {};
}

// Creates the pooler object and fills it in two ways: a named field for each kind, and the list of
// pools with their sizes. Both point to the same shared prefabs. A negative poolSize means that
// each kind uses its own size from the template table.
ObjectPooler& AddEnemyPools(Scene& scene, int poolSize) {
    GameObject& o = scene.CreateObject("ObjectPooler");
    auto& pooler = o.AddComponent<ObjectPooler>();
    pooler.stoneMan = EnemyPrefab("StoneMan");
    pooler.mummyKing = EnemyPrefab("MummyKing");
    pooler.scarredMummy = EnemyPrefab("ScarredMummy");
    pooler.mintMummy = EnemyPrefab("MintMummy");
    pooler.armoredMummy = EnemyPrefab("ArmoredMummy");
    pooler.ibis = EnemyPrefab("Ibis");
    pooler.sandman = EnemyPrefab("Sandman");
    pooler.darkSandman = EnemyPrefab("DarkSandman");
    pooler.skeleton = EnemyPrefab("Skeleton");
    pooler.goldenSkeleton = EnemyPrefab("GoldenSkeleton");
    pooler.mummyWagon = EnemyPrefab("MummyWagon");
    pooler.skeletonWagon = EnemyPrefab("SkeletonWagon");
    pooler.undeadChariot = EnemyPrefab("UndeadChariot");
    pooler.anubis = EnemyPrefab("Anubis");
    pooler.khnum = EnemyPrefab("Khnum");
    pooler.sobek = EnemyPrefab("Sobek");
    // The list follows the order of the template table, not that of kBuilders. With poolSize 5
    // every kind gets 5, and with -1 each gets its own k.poolSize. Zero counts as a real size and
    // is passed on as 0.
    for (const T::KindTemplate& k : T::kKinds)
        pooler.pools.push_back({std::string(k.enemyType), EnemyPrefab(k.enemyType),
                                poolSize >= 0 ? poolSize : k.poolSize});
    return pooler;
}

}  // namespace dw
