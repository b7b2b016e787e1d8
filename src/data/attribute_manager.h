#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dw {

// The game's balance sheet: every price, damage, fire rate, speed, range, enemy health, slowdown
// factor, reward, starting value, boss timing and tower upgrade (name, description, cost, effect),
// read by field name wherever a value is needed. The class is never instantiated.
//
// Balance values are compile-time constants and never change while the game runs. Texts are
// `const std::string` so that callers can compare them, pass them as `const std::string&` and
// concatenate them with `+` without conversions; as inline variables they are constructed before
// any static of a file that includes this header, so reading them during start-up is safe.
//
// Only `difficulty` and `logoPlayed` are mutable: they carry the main menu's choices into a match
// and start afresh at every launch. Nothing here is saved to disk.
class AttributeManager {
  public:
    AttributeManager() = delete;

    // Tower base values: prices and damage in gold and hit points, fire rates in shots per
    // second, projectile speeds in world units per second, ranges as radii in world units.
    static constexpr int32_t crossbowBasePrice = 120;
    static constexpr int32_t crossbowBaseDamage = 1;
    static constexpr float crossbowFirerate = 0.78f;
    static constexpr float crossbowProjectileBaseSpeed = 14.0f;
    static constexpr float crossbowBaseRange = 1.9f;

    static constexpr int32_t meleeBasePrice = 270;
    static constexpr int32_t meleeBaseDamage = 1;
    static constexpr float meleeBaseRange = 1.28f;

    static constexpr int32_t quarryBasePrice = 250;

    // The slingshot's slime does no direct damage; it slows and, once upgraded, poisons.
    static constexpr int32_t slingshotBasePrice = 360;
    static constexpr int32_t slingshotBaseDamage = 0;
    static constexpr float slingshotFirerate = 0.8f;
    static constexpr float slingshotProjectileBaseSpeed = 12.0f;
    static constexpr float slingshotBaseRange = 1.57f;

    // Dealt at each flame contact and again at each one-second tick of the burn it starts.
    static constexpr int32_t flamethrowerBasePrice = 600;
    static constexpr int32_t flamethrowerBaseDamage = 1;
    static constexpr float flamethrowerFirerate = 0.7f;
    static constexpr float flamethrowerBaseRange = 2.0f;

    static constexpr int32_t catapultBasePrice = 640;
    static constexpr int32_t catapultBaseDamage = 3;
    static constexpr float catapultFirerate = 0.75f;
    static constexpr float catapultProjectileSpeed = 8.0f;
    static constexpr float catapultBaseRange = 1.6f;

    static constexpr int32_t campBasePrice = 700;
    static constexpr float campBaseRange = 3.3f;

    // The warship's arrows fly at the projectile default speed, so it has no speed field.
    static constexpr int32_t warshipBasePrice = 850;
    static constexpr int32_t warshipBaseDamage = 2;
    static constexpr float warshipFirerate = 1.25f;
    static constexpr float warshipBaseRange = 3.6f;

    static constexpr int32_t dualBlasterBasePrice = 1600;
    static constexpr int32_t dualBlasterBaseDamage = 15;
    static constexpr float dualBlasterFirerate = 0.2f;
    static constexpr float dualBlasterProjectileSpeed = 36.0f;
    static constexpr float dualBlasterBaseRange = 3.2f;

    static constexpr int32_t minigunBasePrice = 2400;
    static constexpr int32_t minigunBaseDamage = 1;
    static constexpr float minigunFirerate = 6.66f;
    static constexpr float minigunProjectileSpeed = 21.0f;
    static constexpr float minigunBaseRange = 2.85f;

    // Seconds the melee tower rests after a swing, its blades harmless, before it can spin again.
    static constexpr float meleeSwingCooldown = 0.85f;

    // Abilities: prices in gold, damage in hit points.
    static constexpr int32_t ironmaidenBasePrice = 25;
    static constexpr int32_t ironmaidenBaseDamage = 16;
    static constexpr int32_t sandstormEasyPrice = 120;
    static constexpr int32_t sandstormMediumPrice = 135;
    static constexpr int32_t sandstormHardPrice = 150;

    // Enemies: health in hit points, speeds in world units per second, slowdown multipliers as
    // factors on speed, death rewards in gold. A kind without its own multiplier uses the general
    // slime or sandstorm factor below; a kind without a death reward pays per point of damage.
    static constexpr int32_t scarredMummyHealth = 3;

    static constexpr int32_t mintMummyHealth = 7;
    static constexpr float mintMummyBaseSpeed = 1.8f;

    static constexpr int32_t armoredMummyHealth = 22;
    static constexpr float armoredMummyBaseSpeed = 1.5f;
    static constexpr int32_t armoredMummyDeathReward = 12;

    static constexpr int32_t skeletonHealth = 10;
    static constexpr float skeletonBaseSpeed = 4.6f;

    static constexpr int32_t goldenSkeletonHealth = 20;
    static constexpr float goldenSkeletonBaseSpeed = 5.0f;

    static constexpr int32_t mummyWagonHealth = 120;
    static constexpr float mummyWagonBaseSpeed = 0.78f;
    static constexpr float mummyWagonSlimeSlowDownMultiplier = 0.7f;
    static constexpr float mummyWagonSandstormSlowDownMultiplier = 0.7f;
    static constexpr int32_t mummyWagonDeathReward = 42;

    static constexpr int32_t skeletonWagonHealth = 148;
    static constexpr float skeletonWagonBaseSpeed = 2.25f;
    static constexpr float skeletonWagonSlimeSlowDownMultiplier = 0.7f;
    static constexpr float skeletonWagonSandstormSlowDownMultiplier = 0.8f;
    static constexpr int32_t skeletonWagonDeathReward = 50;

    static constexpr int32_t stoneManHealth = 1000;
    static constexpr float stonemanBaseSpeed = 1.07f;
    static constexpr float stonemanSlimeSlowDownMultiplier = 0.75f;
    static constexpr float stonemanSandstormSlowDownMultiplier = 0.8f;
    static constexpr int32_t stonemanDeathReward = 250;

    static constexpr int32_t sandmanHealth = 15;
    static constexpr float sandmanSpeed = 2.75f;
    static constexpr float sandmanSandstormSlowDownMultiplier = 0.75f;

    static constexpr int32_t darkSandmanHealth = 45;
    static constexpr float darkSandmanSpeed = 1.1f;

    static constexpr int32_t ibisHealth = 11;
    static constexpr float ibisSpeed = 2.95f;

    // The chariot ignores slime altogether.
    static constexpr int32_t undeadChariotHealth = 60;
    static constexpr float undeadChariotSpeed = 4.25f;
    static constexpr float undeadChariotSandstormSlowDownMultiplier = 0.75f;
    static constexpr int32_t undeadChariotDeathReward = 28;

    static constexpr int32_t mummyKingHealth = 4500;
    static constexpr float mummyKingSpeed = 0.77f;
    static constexpr float mummyKingSlimeSlowDownMultiplier = 0.7f;
    static constexpr int32_t mummyKingDeathReward = 1000;

    // The deities' health, speed and reward belong to their templates; these are shared by all.
    static constexpr float spiritSpeed = 3.5f;
    static constexpr float deitySlimeSlowDownMultiplier = 0.75f;
    static constexpr float deitySandstormSlowDownMultiplier = 0.75f;

    // Mummy King's curse cycle, in seconds.
    static constexpr float mummyKingHealingDuration = 3.0f;
    static constexpr float mummyKingCurseCooldown = 16.0f;
    static constexpr float mummyKingImmunityCurseLength = 6.0f;

    // Match set-up by difficulty: money and rewards in gold, health in points, sandstorm
    // durations in seconds. Stage 1 rewards apply below round 20, stage 2 to round 39, stage 3
    // from round 40 on. The starting health is also the ceiling of end-of-round regeneration.
    static constexpr int32_t easyStartingMoney = 440;
    static constexpr int32_t easyStartingHealth = 200;
    static constexpr int32_t easyRoundStage1WinReward = 175;
    static constexpr int32_t easyRoundStage2WinReward = 250;
    static constexpr int32_t easyRoundStage3WinReward = 350;
    static constexpr float easySandstormDuration = 20.0f;

    static constexpr int32_t mediumStartingMoney = 400;
    static constexpr int32_t mediumStartingHealth = 150;
    static constexpr int32_t mediumRoundStage1WinReward = 150;
    static constexpr int32_t mediumRoundStage2WinReward = 190;
    static constexpr int32_t mediumRoundStage3WinReward = 250;
    static constexpr float mediumSandstormDuration = 17.5f;

    static constexpr int32_t hardStartingMoney = 360;
    static constexpr int32_t hardStartingHealth = 100;
    static constexpr int32_t hardRoundStage1WinReward = 125;
    static constexpr int32_t hardRoundStage2WinReward = 135;
    static constexpr int32_t hardRoundStage3WinReward = 150;
    static constexpr float hardSandstormDuration = 15.0f;

    // Survival mode: money in gold, health in points, income in gold per second of play.
    static constexpr int32_t survivalStartingMoney = 2500;
    static constexpr int32_t survivalStartingHealth = 100;
    static constexpr int32_t survivalMoneyPerSecond = 1;

    // General factors and limits: multipliers as factors, durations in seconds, counts of
    // enemies, prices in gold. While a sandstorm rages every round-script wait is preceded by an
    // extra wait of that wait divided by `sandstormSlowDownMultiplier`.
    static constexpr float campBaseRangeBuff = 1.15f;
    static constexpr float sandstormSlowDownMultiplier = 0.5f;
    static constexpr float slimeBallSlowDownMultiplier = 0.5f;
    static constexpr int32_t slimeBallSlowDownDuration = 7;
    static constexpr int32_t catapultHitLimit = 5;
    static constexpr float sellingMoneyMultiplier = 0.6f;
    static constexpr int32_t treasureRollPrice = 100;

    // Fixed interface texts: the panel of a completed path, the panel of an upgrade that survival
    // forbids, and the scroll shown at the start of a survival match.
    static inline const std::string fully_upgraded_name = "Fully Upgraded";
    static inline const std::string fully_upgraded_description = "";
    static inline const std::string unupgradeable_title = "Upgrade unavailable";
    static inline const std::string unupgradeable_description =
        "This upgrade is unavailable in Survival";
    static inline const std::string survival_info_scroll_message =
        "The horde of enemies never ends! Hold on with your defense for as long as you can!";

    // Tower upgrades, by tower, path (P1, P2) and upgrade (U1 bought first, U2 second): title,
    // panel text, cost in gold, and effect values in the units of the base values above. An
    // effect replaces the tower's value unless it is called a factor.
    static inline const std::string crossbow_P1U1_name = "Longer range";
    static inline const std::string crossbow_P1U1_description = "Increase range by 45%";
    static constexpr int32_t crossbow_P1U1_cost = 100;
    static constexpr float crossbow_P1U1_range = 2.75f;
    static inline const std::string crossbow_P1U2_name = "Arrow of Sutekh";
    static inline const std::string crossbow_P1U2_description =
        "With this dark power you can hit all Sandmen";
    static constexpr int32_t crossbow_P1U2_cost = 900;
    static inline const std::string crossbow_P2U1_name = "Faster shooting";
    static inline const std::string crossbow_P2U1_description = "Bump up that firerate by 60%";
    static constexpr int32_t crossbow_P2U1_cost = 160;
    static constexpr float crossbow_P2U1_firerate = 1.25f;
    static inline const std::string crossbow_P2U2_name = "Warrior's Crossbow";
    static inline const std::string crossbow_P2U2_description =
        "The ultimate Crossbow that does 2 damage and shoots a lot faster";
    static constexpr int32_t crossbow_P2U2_cost = 325;
    static constexpr float crossbow_P2U2_firerate = 1.5f;
    static constexpr float crossbow_P2U2_projectile_speed = 17.5f;
    static constexpr int32_t crossbow_P2U2_damage = 2;

    static inline const std::string catapult_P1U1_name = "Good Enough Range";
    static inline const std::string catapult_P1U1_description =
        "31% more range so you can hit something";
    static constexpr int32_t catapult_P1U1_cost = 250;
    static constexpr float catapult_P1U1_range = 2.1f;
    static inline const std::string catapult_P1U2_name = "Super Range";
    static inline const std::string catapult_P1U2_description =
        "Don't miss anything with a 29% range boost";
    static constexpr int32_t catapult_P1U2_cost = 280;
    static constexpr float catapult_P1U2_range = 2.7f;
    static inline const std::string catapult_P2U1_name = "Bigger Catapult";
    static inline const std::string catapult_P2U1_description =
        "Hit up to 7 enemies with bigger stones and damage";
    static constexpr int32_t catapult_P2U1_cost = 750;
    static constexpr int32_t catapult_P2U1_damage = 5;
    static constexpr int32_t catapult_P2U1_hit_limit = 7;
    static inline const std::string catapult_P2U2_name = "Stunning Stone";
    static inline const std::string catapult_P2U2_description =
        "Hitting wagons will stun them for a short period";
    static constexpr int32_t catapult_P2U2_cost = 1100;
    static constexpr float catapult_P2U2_stun_period = 0.2f;

    static inline const std::string warship_P1U1_name = "Mega Range";
    static inline const std::string warship_P1U1_description = "Increase range by 14%";
    static constexpr int32_t warship_P1U1_cost = 240;
    static constexpr float warship_P1U1_range = 4.1f;
    static inline const std::string warship_P1U2_name = "Sine qua non range";
    static inline const std::string warship_P1U2_description =
        "17% range boost gives you the biggest range in the game";
    static constexpr int32_t warship_P1U2_cost = 340;
    static constexpr float warship_P1U2_range = 4.8f;
    static inline const std::string warship_P2U1_name = "Raining Arrows";
    static inline const std::string warship_P2U1_description = "Increase firerate by 36%";
    static constexpr int32_t warship_P2U1_cost = 525;
    static constexpr float warship_P2U1_firerate = 1.7f;
    static inline const std::string warship_P2U2_name = "Two-way dueling";
    static inline const std::string warship_P2U2_description =
        "Add some more crossbows and shoot what's behind the boat";
    static constexpr int32_t warship_P2U2_cost = 1500;

    static inline const std::string minigun_P1U1_name = "Ruthless Radius";
    static inline const std::string minigun_P1U1_description = "Increase your range by a third";
    static constexpr int32_t minigun_P1U1_cost = 850;
    static constexpr float minigun_P1U1_range = 3.8f;
    static inline const std::string minigun_P1U2_name = "Exorbitant Range";
    static inline const std::string minigun_P1U2_description =
        "Become the all-seeing destroyer and increase your range by 18%";
    static constexpr int32_t minigun_P1U2_cost = 1300;
    static constexpr float minigun_P1U2_range = 4.5f;
    static inline const std::string minigun_P2U1_name = "Faster Shooting";
    static inline const std::string minigun_P2U1_description =
        "Spray all enemies with a whopping 28% faster firing speed";
    static constexpr int32_t minigun_P2U1_cost = 750;
    static constexpr float minigun_P2U1_firerate = 8.5f;
    static inline const std::string minigun_P2U2_name = "The Grisly Gatling";
    static inline const std::string minigun_P2U2_description =
        "Double the amount of barrels and further increase firerate by 18%";
    static constexpr int32_t minigun_P2U2_cost = 6000;
    static constexpr float minigun_P2U2_firerate = 10.0f;

    static inline const std::string dualBlaster_P1U1_name = "Longer range";
    static inline const std::string dualBlaster_P1U1_description = "Increase range by 25%";
    static constexpr int32_t dualBlaster_P1U1_cost = 470;
    static constexpr float dualBlaster_P1U1_range = 4.0f;
    static inline const std::string dualBlaster_P1U2_name = "Nimble Loader";
    static inline const std::string dualBlaster_P1U2_description =
        "Tighten those cords and increase firerate by 12.5%";
    static constexpr int32_t dualBlaster_P1U2_cost = 700;
    static constexpr float dualBlaster_P1U2_firerate = 0.225f;
    static inline const std::string dualBlaster_P2U1_name = "Scorching Shell";
    static inline const std::string dualBlaster_P2U1_description =
        "Hot projectiles will set enemies on fire";
    static constexpr int32_t dualBlaster_P2U1_cost = 450;
    static constexpr int32_t dualBlaster_P2U1_flame_duration = 7;  // burn ticks
    static constexpr int32_t dualBlaster_P2U1_flame_damagePerSecond = 1;
    static inline const std::string dualBlaster_P2U2_name = "FBJ Ammunition";
    static inline const std::string dualBlaster_P2U2_description =
        "Do 67% more damage with Full Bronze Jacket";
    static constexpr int32_t dualBlaster_P2U2_cost = 1250;
    static constexpr int32_t dualBlaster_P2U2_damage = 25;

    static inline const std::string slingshot_P1U1_name = "Speedy Slinger";
    static inline const std::string slingshot_P1U1_description =
        "Miss less with 20% faster firerate and projectile speed";
    static constexpr int32_t slingshot_P1U1_cost = 170;
    static constexpr float slingshot_P1U1_projectile_speed = 14.4f;
    static constexpr float slingshot_P1U1_firerate = 0.96f;
    static inline const std::string slingshot_P1U2_name = "Faraway Flinger";
    static inline const std::string slingshot_P1U2_description =
        "46% more range. Much better for hitting skeletons";
    static constexpr int32_t slingshot_P1U2_cost = 200;
    static constexpr float slingshot_P1U2_range = 2.3f;
    static inline const std::string slingshot_P2U1_name = "Poison Shot";
    static inline const std::string slingshot_P2U1_description =
        "Keep out of reach of mummies and skeletons!";
    static constexpr int32_t slingshot_P2U1_cost = 470;
    static constexpr int32_t slingshot_P2U1_poison_ticks = 3;
    // Damage per poison tick, also after the second upgrade of this path.
    static constexpr int32_t slingshot_P2U1_poison_damagePerSecond = 1;
    static inline const std::string slingshot_P2U2_name = "Tenacious Slimeshot";
    static inline const std::string slingshot_P2U2_description =
        "Enemies slow down more and the effects stay longer";
    static constexpr int32_t slingshot_P2U2_cost = 700;
    static constexpr int32_t slingshot_P2U2_poison_ticks = 5;
    static constexpr float slingshot_P2U2_extra_slowdown = 0.8f;  // factor on the slime slowdown
    static constexpr int32_t slingshot_P2U2_extra_slowdown_duration = 3;

    static inline const std::string melee_P1U1_name = "Infinite swing";
    static inline const std::string melee_P1U1_description = "Spin infinitely without cooldowns";
    static constexpr int32_t melee_P1U1_cost = 370;
    static inline const std::string melee_P1U2_name = "Shadow swing";
    static inline const std::string melee_P1U2_description =
        "Catch the shadows and hit every kind of Sandman";
    static constexpr int32_t melee_P1U2_cost = 420;
    static inline const std::string melee_P2U1_name = "Double edge";
    static inline const std::string melee_P2U1_description =
        "A devastating weapon for anyone crazy enough to use it";
    static constexpr int32_t melee_P2U1_cost = 1360;
    static inline const std::string melee_P2U2_name = "Big Boss Breaker";
    static inline const std::string melee_P2U2_description =
        "Chariots, Wagons, Stonemen and Mummy Kings take triple damage";
    static constexpr int32_t melee_P2U2_cost = 1500;
    // Blade damage against chariots, wagons, stone men and the Mummy King.
    static constexpr int32_t melee_P2U2_special_damage = 3;

    static inline const std::string flamethrower_P1U1_name = "Longer flames";
    static inline const std::string flamethrower_P1U1_description =
        "Destroy all enemies with a fiery 45% increase in range";
    static constexpr int32_t flamethrower_P1U1_cost = 300;
    // The game's own spelling of this field; callers use it as written.
    static constexpr float flamethorwer_P1U1_range = 2.9f;
    static inline const std::string flamethrower_P1U2_name = "Super Incinerator";
    static inline const std::string flamethrower_P1U2_description =
        "21% faster firerate to roast all the mummies";
    static constexpr int32_t flamethrower_P1U2_cost = 430;
    static constexpr float flamethrower_P1U2_firerate = 0.85f;
    static inline const std::string flamethrower_P2U1_name = "Inferno";
    static inline const std::string flamethrower_P2U1_description =
        "Enemies on fire take double damage from their flames";
    static constexpr int32_t flamethrower_P2U1_cost = 650;
    static constexpr int32_t flamethrower_P2U1_upgraded_flame_damage = 2;  // per burn tick
    static inline const std::string flamethrower_P2U2_name = "Fireball Frenzy";
    static inline const std::string flamethrower_P2U2_description =
        "Add two savage fireball cannons. On impact, the fireballs explode, delivering 4 damage "
        "and setting the enemies on fire";
    static constexpr int32_t flamethrower_P2U2_cost = 1900;
    static constexpr int32_t flamethrower_P2U2_fireball_damage = 4;
    static constexpr int32_t flamethrower_P2U2_fireball_flame_duration = 7;  // burn ticks
    static constexpr int32_t flamethrower_P2U2_fireball_flame_damagePerSecond = 2;
    static constexpr float flamethrower_P2U2_fireball_explosion_radius = 0.33f;

    static inline const std::string camp_P1U1_name = "Weapons training";
    static inline const std::string camp_P1U1_description =
        "Increases firerate of affected towers by 15%";
    static constexpr int32_t camp_P1U1_cost = 530;
    static constexpr float camp_P1U1_firerate_buff = 1.15f;  // factor on affected towers
    static inline const std::string camp_P1U2_name = "Farther reach";
    static inline const std::string camp_P1U2_description =
        "Amend Camp's vision and expand its range by 20%";
    static constexpr int32_t camp_P1U2_cost = 490;
    static constexpr float camp_P1U2_range = 3.96f;
    static inline const std::string camp_P2U1_name = "Stone crafting";
    static inline const std::string camp_P2U1_description = "Allows you to buy more Iron Maidens";
    static constexpr int32_t camp_P2U1_cost = 240;
    static inline const std::string camp_P2U2_name = "Health Regeneration";
    static inline const std::string camp_P2U2_description =
        "Resupply and rebuild to regenerate 2 health per round";
    static constexpr int32_t camp_P2U2_cost = 660;

    // Quarry payouts are 1 gold each, `moneyDelay` seconds apart (2 s before any path-1 upgrade).
    static inline const std::string quarry_P1U1_name = "Double money";
    static inline const std::string quarry_P1U1_description =
        "Double the money Quarry makes during a round";
    static constexpr int32_t quarry_P1U1_cost = 350;
    static constexpr float quarry_P1U1_moneyDelay = 1.0f;
    static inline const std::string quarry_P1U2_name = "Money Land";
    static inline const std::string quarry_P1U2_description =
        "Mine with a blazing fury, double the money per second and pump round rewards up by 50 "
        "gold";
    static constexpr int32_t quarry_P1U2_cost = 1750;
    static constexpr float quarry_P1U2_moneyDelay = 0.5f;
    static constexpr int32_t quarry_P1U2_extra_round_win_reward = 50;
    static inline const std::string quarry_P2U1_name = "Gold Foundation";
    static inline const std::string quarry_P2U1_description =
        "Gain 30 extra gold after every round";
    static constexpr int32_t quarry_P2U1_cost = 370;
    static constexpr int32_t quarry_P2U1_extra_round_win_reward = 30;
    static inline const std::string quarry_P2U2_name = "Treasure mining";
    static inline const std::string quarry_P2U2_description =
        "You might find treasures in the mine. You can find almost anything inside them";
    static constexpr int32_t quarry_P2U2_cost = 320;
    // Exclusive upper bound of the treasure draw: a whole number from 1 to 10 is drawn and 1
    // finds a treasure, so the chance is 1 in 10.
    static constexpr int32_t quarry_P2U2_denominator = 11;

    // Application-wide variables, written only by the main menu (and `difficulty` also by the
    // in-match restart). `difficulty` is "easy", "medium" or "hard"; the match reads "" as
    // "easy". `logoPlayed` becomes true once the main menu has played its opening logo.
    static inline std::string difficulty = "";
    static inline bool logoPlayed = false;

    // The texts and price of one tower upgrade, as the upgrade panel shows them.
    struct Upgrade {
        const std::string& name;
        const std::string& description;
        int32_t cost;
    };

    // The upgrade `upgrade` (1 is bought first, 2 second) of path `path` (1 or 2) of the tower
    // kind `towerType` ("Crossbow", "Dual Blaster", ...), or nullptr for any other kind, path or
    // upgrade number. The result lives as long as the program.
    static const Upgrade* FindUpgrade(std::string_view towerType, int path, int upgrade);
};

}  // namespace dw
