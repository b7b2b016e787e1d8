#pragma once
// Match scripts: one command per line, run against the match in the same frame loop as play,
// for integration tests and replays. With the same seed the same script gives the same output.
//
//   play              the play button
//   speed N           the game speed (0 to 3)
//   wait SECONDS      game time, at most a day; an error while the game speed is 0
//   waitreal SECONDS  real time, at most a day
//   waitround         game time until no round is in progress (at once between rounds) or the
//                     match is lost; an error while the game speed is 0 and when the round has
//                     not ended in a day
//   screenshot FILE   the picture of this frame, as PNG
//   press NAME        presses the active button on the object of that name
//   key KEY           the key (escape, delete, space, 1, 2, in any case) goes down for one frame
//   place KIND X Y [ANGLE], select X Y, upgrade 1|2, target MODE, sell
//                     the tower commands (devtools/tower_commands.h); `state` lists the placed
//                     towers under "towers" and says whether one is in hand ("towerInHand")
//   place IronMaiden X Y
//                     lays an iron maiden from the shop; `state` lists the laid ones under
//                     "ironMaidens" and says how many may still be laid this round
//                     ("ironMaidensLeft", -1 in survival)
//   click NAME        the button in that field of the interface (devtools/click_command.h),
//                     pressed and released through the pointer; `continueButton` of the
//                     waiting loading screen and `skipButton` of the intro or the ending too
//                     (devtools/story_commands.h). A script skips the intro at its start
//                     unless it clicks `skipButton` somewhere
//   sandstorm         `click sandstormButton`: a storm when one is available and affordable;
//                     "storm" in the state says whether one blows
//   spawn NAME        GameController.SpawnEnemy(NAME) for an enemy kind (an unknown one is an
//                     error before the script runs)
//   sandboxspawn KIND COUNT INTERVAL
//                     in sandbox only: one press of the enemy panel's button for KIND with the
//                     texts COUNT and INTERVAL in its fields (devtools/sandbox_spawn_command.h);
//                     an unknown kind is an error before the script runs
//   damage INDEX N    DamageEnemy(N), N from 0 to 1000000, on the enemy at INDEX (from 0) of the
//                     state's enemy list
//   round N           between rounds: the round the play button starts next (1 to 100)
//   endround          ends the running round early, as the developer panel does
//   wipe              returns every enemy on the map to its pool, without reward or kill
//   reopen            leaves the match and opens its map again, as the main menu's continue
//                     does: a campaign match resumes as saved at its last round end
//   state             one line of JSON describing the match, with "enemyList": the enemies on
//                     the map in scene order, each with its type, x, y, health and distance,
//                     and what the screens show: "winningScreen", "failMenu", "optionsMenu"
//                     (shown or not) and "scoreText" (the end screen's score text); in
//                     survival also "survivalTime" (seconds survived, to the millisecond),
//                     "survivalRecord" (the map's best) and "survivalLines" (the horde's lines,
//                     each with its enemy, its spawn interval now and whether it started);
//                     "loading": true while the loading screen's picture shows, in the
//                     menu too
//   money, massattack, clockspeed X, godmode on|off, roundfield [N], debugsave, debugload
//                     the developer panel's operations (devtools/debug_commands.h)
//   quit              ends the run
// Blank lines and lines starting with '#' are skipped.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/key_code.h"

namespace dw {

class Engine;
class TowerCommand;
class ClickCommand;

class MatchScript {
  public:
    struct Command {
        int line = 0;
        std::string name;
        std::string argument;
        double number = 0;
        double number2 = 0;
    };
    enum class Status { Running, Done, Failed };

    // Checks every line before anything runs; a line that is not a command is named in `error`.
    static std::optional<MatchScript> Parse(const std::string& text, std::string* error);

    // Called once per frame before the engine steps: runs commands until one has to wait.
    Status Tick(Engine& engine);

    // Where `state` lines go, and who takes screenshots (false: it failed).
    std::function<void(const std::string&)> output;
    std::function<bool(const std::string& file)> screenshot;
    const std::string& error() const { return error_; }

    // The state line of the running match (also used by tests).
    static std::string StateJson(Engine& engine);

  private:
    std::vector<Command> commands_;
    size_t next_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0;
    bool waitIsReal_ = false;
    bool waitingRound_ = false;  // `waitround`: until the round ends, at most to waitUntil_
    int waitRoundLine_ = 0;
    std::string error_;
    std::vector<KeyCode> pendingKeyUp_;
    std::shared_ptr<ClickCommand> clickCommand_;  // a click still being played
    int clickCommandLine_ = 0;
    std::shared_ptr<TowerCommand> towerCommand_;  // a tower command still being played
    int towerCommandLine_ = 0;
    bool watchesIntro_ = false;  // the script clicks skipButton: the intro plays for it
    bool introChecked_ = false;
};

}  // namespace dw
