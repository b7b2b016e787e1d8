#pragma once
// The match's pop-ups: "+12" in gold rising and fading where a kill paid, and, as an option,
// the damage of each hit in small numbers over the enemy hit. Each kind has its stored-settings
// switch ("goldPopups", on by default; "damageNumbers", off) and a toggle in the pause menu.
//
// The texts are made once with the scene and lent out in turn: a frame costs only the pop-ups
// in the air, and with every text in use the oldest is taken for the newest. Gold paid twice
// for one kill in the same frame (a death reward paid after the hits) shows as one sum. They
// move in real time, so that they read the same at every game speed.

#include <string>
#include <vector>

#include "enemies/hit_feedback.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dw {

class PopupLayer : public HitFeedback {
  public:
    // The texts lent out, children of a group covering the interface canvas (made inactive),
    // each with a dark copy just below it (a child) that keeps it legible on any ground.
    std::vector<Ref<Text>> texts, shadows;
    // The pause menu's toggles and their two pictures (may be none).
    Ref<Button> goldPopupsToggle, damageNumbersToggle;
    Sprite toggleOn, toggleOff;

    float goldLife = 1.1f, goldRise = 70;      // seconds in the air, canvas units risen
    float damageLife = 0.6f, damageRise = 36;  // the same for damage numbers
    float goldSize = 38, damageSize = 26;

    void Start() override;
    void LateUpdate() override;
    void EnemyHit(Vector3 at, int damage) override;
    void EnemyKilled(Vector3 at, int gold) override;

    bool GoldPopupsOn() const { return goldOn_; }
    bool DamageNumbersOn() const { return damageOn_; }
    // Switch a kind on or off and keep the choice in the stored settings.
    void SetGoldPopups(bool on);
    void SetDamageNumbers(bool on);
    // Pop-ups in the air now.
    int Live() const { return static_cast<int>(live_.size()); }
    // The text of each pop-up in the air, oldest first.
    std::vector<std::string> LiveTexts() const;

  private:
    struct Popup {
        size_t slot = 0;  // index into `texts`
        Vector2 start;    // centre, canvas units
        float age = 0, life = 1, rise = 0;
        Color color;
        bool gold = false;
        int amount = 0;
        uint64_t frame = 0;  // when it was made
        Vector3 at;
    };
    void Spawn(Vector3 at, int amount, bool gold);
    void Place(const Popup& p) const;
    void ShowToggles() const;
    Text* Shadow(size_t slot) const;
    // The object placed and shown: the shadow when there is one, else the text itself.
    Text* Root(size_t slot) const;
    void SetPopupText(size_t slot, const std::string& text) const;
    std::vector<Popup> live_;
    std::vector<size_t> free_;
    bool goldOn_ = true, damageOn_ = false;
    bool freeReady_ = false;
};

}  // namespace dw
