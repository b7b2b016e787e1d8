#pragma once
// The one controller of a match, on the scene object "MainController" with the interface `UI`
// and the `RoundController`. It owns the numbers and flags of the match: mode, difficulty,
// money, health, round, free items, lifetime statistics, the abilities and the facts of the map
// (its name, water, the two roads). Money and health change only through GiveMoney,
// DecreaseMoney and DealDamage; every spawn goes through SpawnEnemy.
//
// Its code is split by concern: game_controller.cpp (creation, start-up, input, focus, the
// seconds counter), economy.cpp (money, health, score, statistics), round_flow.cpp (play button,
// rounds, victory, defeat, music), and the later subsystems' files.

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tower_kinds.h"
#include "match/challenge.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class UI;
class RoundController;
class ProgressHandler;
class Text;
class InputField;
class AudioSource;
class AudioClip;
class Animator;
class ParticleSystem;
class Quarry;
class Tower;
class Challenges;
class AIController;
class SurvivalSpawner;
struct MapProgressData;
struct TowerData;

class GameController : public Component {
  public:
    // Mode of play.
    bool ai = false;
    bool sandbox = false;
    bool survival = false;
    bool survivalStarted = false;
    bool challengeActivated = false;
    int challengeId = -1;
    std::optional<Challenge> challenge;
    std::string challengeRound;
    bool freeplay = false;
    bool android = false;
    bool godMode = false;
    bool autoPlay = false;
    std::string difficulty = "easy";

    // Economy and score.
    int money = 0;
    int health = 0;
    int totalHealthLost = 0;
    int currentRunsHighScore = 0;
    int sandstormPrice = 0;
    int treasuresFound = 0;
    int ironMaidenDamage = 0;
    // Free towers by kind (the kind table's `id`), under their own names as well.
    std::array<int, kTowerKindCount> freeTowers{};
    int& freeCrossbows = freeTowers[static_cast<size_t>(TowerKindId::Crossbow)];
    int& freeCatapults = freeTowers[static_cast<size_t>(TowerKindId::Catapult)];
    int& freeMelees = freeTowers[static_cast<size_t>(TowerKindId::Melee)];
    int& freeQuarries = freeTowers[static_cast<size_t>(TowerKindId::Quarry)];
    int& freeFlamethrowers = freeTowers[static_cast<size_t>(TowerKindId::Flamethrower)];
    int& freeMiniguns = freeTowers[static_cast<size_t>(TowerKindId::Minigun)];
    int& freeDualBlasters = freeTowers[static_cast<size_t>(TowerKindId::DualBlaster)];
    int& freeSlingshots = freeTowers[static_cast<size_t>(TowerKindId::Slingshot)];
    int& freeWarships = freeTowers[static_cast<size_t>(TowerKindId::Warship)];
    int& freeCamps = freeTowers[static_cast<size_t>(TowerKindId::Camp)];
    int freeSandstorms = 0, freeIronMaidens = 0;

    // Lifetime statistics, loaded from and saved to the statistics file.
    int enemiesKilled = 0, damageDealt = 0, totalMoneyEarned = 0, totalMoneySpent = 0,
        mapsCompleted = 0, timesFailed = 0, sandstormsUsed = 0, ironMaidensUsed = 0;
    int secondsPlayed = 0;
    float survivalTimePlayed = 0;

    // Round and match state.
    int roundNumber = 0;
    bool roundInProgress = false;
    bool failed = false;
    bool won = false;
    bool mapFinished = false;
    int timeScale = 1;
    float fpsCount = 0;

    // Abilities.
    bool storm = false;
    bool stormInProgress = false;
    bool sandstormCooldown = false;
    int sandstormsBought = 0;
    int ironMaidensBought = 0;
    int campIronMaidenUpgrades = 0;
    int campHealthUpgrades = 0;

    // Road and map.
    Ref<GameObject> aNodes, bNodes;
    std::deque<Vector3> nodePositionsa, nodePositionsb;
    bool alternatingMap = false;
    bool alternating = false;
    Vector3 spawnPoint, spawnPoint2, spawnA, spawnB;
    float angleA = 0, angleB = 0;
    Ref<GameObject> mapRoadDirectionPointer;

    // Survival and sandbox.
    float survivalTime = 0;
    float survivalTimeRecord = 0;
    bool survivalNewBestTime = false;
    Ref<SurvivalSpawner> survivalSpawner;
    bool nextSandboxRound = false, previousSandboxRound = false;
    RoutineHandle sandboxRoundRoutine;  // the running round change while a round button is held
    float healthTextFontSize = 0;       // the health text's size before "\u221e" replaced it
    Ref<InputField> enemyAmountInputField, enemySpawnDurationInputField;

    // Placement flags.
    bool placingTower = false, treasureIsRolling = false, initiateCancelBuying = false,
         mouseOnCancelBuyingZone = false;
    Ref<GameObject> cancelModifyingTrigger;

    // Other references.
    Ref<UI> ui;
    Ref<RoundController> roundController;
    Ref<ProgressHandler> progressHandler;
    Ref<Challenges> challenges;
    Ref<AIController> aiController;
    std::vector<Ref<Quarry>> quarryList;
    Ref<GameObject> debugTools;
    const Prefab* aiObject = nullptr;
    // The template of each tower kind by the kind table's `id` (none for a kind not built).
    std::array<const Prefab*, kTowerKindCount> towerTemplates{};
    const Prefab* ironMaiden = nullptr;
    Ref<Text> healthText, moneyText, roundText, multiTouchIndicator;
    Ref<Animator> roundTextAnimator;
    Ref<GameObject> timeIcon, outOfSandstormsIndicator, outOfIronMaidensIndicator, tutorialObject,
        outroNotifier;
    Ref<GameObject> musicObject;
    Ref<AudioSource> musicSource, soundPlayer, sandstormSoundPlayer;
    std::shared_ptr<const AudioClip> finalBossMusic, savedMusic, moneySound, victorySound,
        defeatSound;
    std::vector<std::shared_ptr<const AudioClip>> pageSounds;
    Ref<ParticleSystem> sandstormParticleSystem;
    Ref<Animator> sandstormColorAnimator, sandstormButtonAnimator;

    // What the match scripts and tests read: every spawn request so far.
    int spawnRequests = 0;

    // Entry moments.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // Match controller and start-up.
    std::string GetMapName() const;
    bool IsCurrentMapWaterMap() const;
    static bool IsWaterMap(std::string_view mapName);
    static bool IsAlternatingMap(std::string_view mapName);
    void InitiateDifficulty();
    void InitiateSandstormPrice(const std::optional<std::string>& difficulty);
    void InitiateSurvivalSettings();
    void InitiateSandboxSettings();
    void PrepareNodeQueues();
    void SetTimeScale(int timeScale);
    int GetTimeScale() const { return timeScale; }
    int GetMoney() const { return money; }
    int GetSandstormPrice() const { return sandstormPrice; }
    const std::string& GetDifficulty() const { return difficulty; }
    UI* GetUI() const { return ui.Get(); }
    ProgressHandler* GetProgressHandler() const { return progressHandler.Get(); }
    bool IsFailed() const { return failed; }
    bool IsWon() const { return won; }
    bool IsRoundInProgress() const { return roundInProgress; }
    int GetCurrentRunsHighScore() const { return currentRunsHighScore; }
    bool GetAutoPlayStatus() const { return autoPlay; }
    void SetDifficulty(std::string d) { difficulty = std::move(d); }
    void SetRoundInProgress(bool v) { roundInProgress = v; }
    void SetGodMode(bool v) { godMode = v; }
    bool IsDebugMenuActive() const;
    void SetDebugMenuActive(bool active);
    void ToggleDebugMenu();
    void DisableStartRoundButton();
    void EnableStartRoundButton();
    void UpdateMeleeMenu();
    void PlayRandomPageSound();
    void SetSoundEffectVolume(float volume);
    float GetSoundEffectVolume() const;
    void HandleInputFieldDecimalComma(const std::string& ignored);
    // The sandbox duration text after the decimal-comma rule: at most one comma survives.
    static std::string DecimalCommaText(std::string text);
    std::string indicator() const;

    // Money, health and score.
    void GiveMoney(int amount, bool incrementTotalMoney);
    bool DecreaseMoney(int amount);
    void DealDamage(int damage);
    int GetMapScore();
    void GiveRoundWinReward();
    // Takes one free tower of the kind when there is one; false otherwise (and for a string that
    // is no kind).
    bool GetFreeTower(const std::string& towerType);
    // The free counter of a kind.
    int& FreeTowers(const TowerKind& kind) { return freeTowers[kind.index()]; }
    int FreeTowers(const TowerKind& kind) const { return freeTowers[kind.index()]; }
    void LoadStats();
    void SaveStats();

    // Round flow, victory and defeat.
    void PlayButtonClick();
    void StartRound(const std::optional<std::string>& roundDefinition = std::nullopt);
    void RoundEnd();
    void Win();
    void SetRoundNumber(int n);
    void TurnOnFinalBossMusic();
    void TurnBackRegularMusic();
    Routine PlayVictorySound();
    Routine PlayDefeatSound();
    void DisplayRoundInfo(const std::string& text);
    void DisplayFreeplayRoundInfo();
    bool ToggleAndReturnAutoplayStatus();

    // Spawning (waves/enemy_spawning.cpp). Puts an enemy of that kind on the road: taken from
    // its pool, reset, at the start of road a or b (in turn on two-road maps), in the sandstorm
    // if one rages. Every non-empty request is counted in `spawnRequests`; an unknown kind
    // spawns nothing.
    void SpawnEnemy(const std::string& enemyName);
    // Developer use: 100 Golden Skeletons, then 100 Skeleton Wagons and Stone Men, 0.01 s apart.
    Routine InitiateMassAttack();

    // The sandstorm (match/sandstorm.cpp). One storm slows every enemy on the road, and every
    // enemy spawned while it blows, by its kind's factor, and stretches the round script's
    // waits, for the difficulty's duration. Outside survival one may be used per round; in
    // survival one may be bought a minute after the last paid one. Free sandstorms are used
    // before money.
    // Whether a storm may be started now: never between rounds nor before the survival horde;
    // in survival (or while a cool-down runs) whenever no cool-down runs; otherwise when none
    // blows and none was used this round.
    bool SandstormAvailable() const;
    // The sandstorm button: a free storm, else one paid at `sandstormPrice`; refused silently
    // when none is available or it cannot be paid.
    void BuySandstorm();
    // In survival only: the button's cool-down and the 60 s until the next storm may be bought.
    void SurvivalSandstorm();
    Routine SandstormCooldown();
    // The course of one storm: the sound, the tint's exit 5 s before the end, the end.
    Routine SandStormTimer();
    // Stops the particles, fades the storm's sound out and restores the sound volume.
    Routine SandstormSoundFadeToBlack(float waitBeforeFading);
    void DisableSandstormColor();
    // Seconds a storm blows at the match's difficulty (any other than easy or medium: hard's).
    float GetSandstormDuration() const;

    // Iron maidens.
    // Iron maidens allowed per round: five, and two more for each camp trained for them.
    int IronMaidensAvailableToBuy() const { return 5 + 2 * campIronMaidenUpgrades; }
    // Match save and resume: a snapshot after every round, the match rebuilt from it.
    void LoadGameData();
    void Save();
    bool SaveSurvivalScore();
    MapProgressData Snapshot() const;
    void LoadTowers(const MapProgressData& snapshot);
    void SpawnTower(const TowerData& towerData, Vector3 coordinates);
    // The template of a kind string, or nullptr for a string that is no kind or a kind not built.
    const Prefab* TowerTemplate(std::string_view towerType) const;
    // Challenges (match/challenges.cpp).
    // Sets the match up as challenge `id` of the scene's table: its money, round, free items and
    // shop, one point of health, "Challenge: " + name in the round display, its description in
    // the information scroll, the automatic start. An id the table lacks plays the campaign
    // (`challengeId` becomes -1).
    void InitiateChallengeSettings(int id);
    // The free counters := the challenge's members (a negative one counts as none free).
    void UpdateChallengeFreeTowers(const Challenge& challenge);
    // The automatic start: the play button, unless the round was started or the match is over.
    void ChallengeAutoStart();
    // Records challenge `id` as won in the map's record (a new record holding only the id when
    // the map has none) and stores it. Outside a challenge nothing happens.
    void SaveChallenge(int id);
    // Survival (match/survival.cpp). The clock runs in game time from the play button to the
    // defeat and shows in the round text; five seconds before the map's best time (when that is
    // above 5 s) the round text counts down to it, once per match.
    void UpdateSurvivalTimer();
    // Minutes (wrapping at 60), seconds and hundredths, two digits each: 75.678 s reads
    // 01:15:67. The time is first rounded to the whole millisecond, halves away from zero; the
    // hundredths are then truncated.
    std::string GetSurvivalTimerString(float seconds) const;
    // The play button in survival: the horde, its income and the clock start, once per match.
    void StartSurvival();
    // Pays `survivalMoneyPerSecond` every second of game time until the scene ends.
    Routine SurvivalMoneyTimer();
    // The end of the record countdown: the new best time is announced in the information scroll.
    void AnnounceNewBestTime();
    // Developer aids, inside the development editor only (--editor) and in survival: a snapshot
    // of the match stored as the map name + "_survival" with the time survived, and its replay
    // at 20 times speed without harm to the player up to that time, after which money, health
    // and the road turn are those of the snapshot.
    void SaveSurvival();
    Routine LoadSurvival();
    // Sandbox (match/sandbox.cpp). The round picker: holding a round button changes the next
    // round at once, again after 0.625 s and then every 0.125 s of game time, between 1 and 100.
    void NextSandboxRoundPointerDown();
    void NextSandboxRoundPointerUp();
    void PreviousSandboxRoundPointerDown();
    void PreviousSandboxRoundPointerUp();
    Routine ChangeSandboxRound();
    void UpdateSandboxRound();
    void HoldSandboxRoundButton(bool& held, bool down);
    // Invulnerability: enemies at the road's end do no damage while it is on; the health text
    // shows "\u221e".
    void ToggleSandboxGodMode();
    void OpenSandboxGuide();
    void CloseSandboxGuide();
    // Tower placement and the towers of the match (match/tower_operations.cpp).
    // Deselects the selected tower and drops whatever is in hand; true when there was any.
    bool UnselectAllTowers();
    int GetModifyingTowersLength() const;
    // The towers tagged "tower", then those tagged "modifying".
    std::vector<Tower*> GetTowers() const;
    void DestroyAllTowers();
    // The cancel-zone test for a tower in hand: true when it is to be dropped, released right
    // of the shop edge (world x 6.8) with the zone armed.
    bool CancelTowerBuying(GameObject& obj);
    void SetCancelBuyingZoneActive(bool value) { initiateCancelBuying = value; }
    void UpdateCampProximitiesLate();
    void ClearAllCampEffects();
    // Quarries and treasures (match/quarries.cpp). Every walk of `quarryList` skips a quarry that
    // no longer exists.
    void AddToQuarryList(Quarry* quarry);
    // A sold quarry leaves the list and stops earning.
    void RemoveQuarry(Quarry* quarry);
    void StartQuarryCoroutines();
    void StopQuarryCoroutines();
    // The round-end extras of "Money Land" and "Gold Foundation", added to each quarry's
    // earnings.
    void GiveQuarryExtraRoundWinRewards();
    // One draw of the seeded generator: a treasure in one of ten.
    void LookForTreasure();
    // Uses up one treasure; false when there is none.
    bool CheckAndOpenTreasure();
    // Five more treasures (the sandbox's add-treasures button).
    void AddTreasures();
    int GetTreaures() const { return treasuresFound; }
    // Iron maidens (match/iron_maidens.cpp). Lays the snapshot's iron maidens armed where they
    // were saved; an entry that is null or fails the save checks is skipped with a log line.
    void LoadIronMaidens(const MapProgressData& snapshot);
    // How many iron maidens may still be laid this round; -1 in survival, which has no limit.
    int IronMaidensLeft() const;

  private:
    Routine SecondsCounter();
    std::string ModeLabel() const;
    static std::string Capitalised(std::string s);
};

}  // namespace dw
