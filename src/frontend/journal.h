#pragma once
// The journal: a book of pages the player leafs through from the main menu or the match. Page 0
// states the objective, page 1 lists the towers with their damage and fire rate, page 2 the
// enemies with their health, page 3 the other things of a match; pages 4 to 6 are notes,
// statistics and credits. Titles and descriptions come from the text resources "towers_info",
// "enemies_info" and "others_info" (one "Title;Description" per line); the numbers are looked up
// by title in the balance table, so the book always shows the values the game plays with.
//
// The scene builder fills the references; a missing one makes the operations that use it do
// nothing. The resources are read once, before the book's first frame (the first time it is
// shown); the page it was on is kept while it is closed and reopened.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dw {

class AudioClip;
class AudioSource;
class Scene;

// One line of a journal resource: the text before the first ";" and the text after it, up to
// any further ";".
struct JournalEntry {
    std::string title, description;
};
// The entries of a resource's text in order; lines without ";" are skipped, a line's trailing
// carriage return is dropped.
std::vector<JournalEntry> ParseJournalEntries(std::string_view text);

// A float in its shortest decimal form that reads back as the same float, without trailing
// zeros: 0.78, 6.66, 0, 1.25.
std::string ShortDecimal(float value);

// What the journal needs of a deity's template.
struct DeityTemplate {
    int deityHealth = 0;
};

// What an entry's button and page picture show: a base picture and, for towers, the turning top
// drawn over it (empty for none).
struct JournalPicture {
    Sprite base, top;
};

class Journal : public Component {
  public:
    int infoPageNumber = 0;
    std::vector<Ref<GameObject>> infoPages;
    std::vector<std::shared_ptr<const AudioClip>> pageSounds;
    Ref<GameObject> towerScrollButton, towerScrollButton2;
    Ref<Button> nextInfoPageButton, previousInfoPageButton;
    Ref<Text> infoPageCategoryText, infoPageTitleText, infoPageDescriptionText,
        infoPageObjectiveText;
    Ref<Text> healthText, damageText, firerateText;
    Ref<GameObject> healthIcon, damageIcon;
    Ref<GameObject> enemyScrollButton, enemyScrollButton2;
    std::vector<Ref<Button>> infoTowerButtons, infoEnemyButtons, infoOtherButtons;
    Ref<Button> journalBackBackground, journalBack;
    Ref<GameObject> journal;
    Ref<AudioSource> soundEffectPlayer;
    DeityTemplate anubis, khnum, sobek;

    // The chosen entry's picture on the page, and the pictures of each list's entries (index =
    // entry); an entry without one leaves the picture hidden.
    Ref<Image> infoPagePicture, infoPagePictureTop;
    std::vector<JournalPicture> towerPictures, enemyPictures, otherPictures;

    // Wires the buttons and reads the three resources.
    void Start() override;

    void CloseJournal();
    void PlayRandomPageSound();

    void CloseAllInfoPages();
    void NextInfoPage();
    void PreviousInfoPage();
    void UpdateInfoPageTitle();
    // `type` is "Tower", "Enemy" or "Other"; an index past the list, or another type, empties
    // the title and the description.
    void UpdateInfoPageDescription(std::string_view type, int index);
    void InitiateInfoPageButtonFunctionality();
    std::string GetEnemysHealth(std::string_view enemyName) const;
    int GetTowersDamage(std::string_view towerName) const;
    float GetTowersFirerate(std::string_view towerName) const;

    const std::vector<std::string>& TowerNames() const { return towerNames_; }
    const std::vector<std::string>& EnemyNames() const { return enemyNames_; }
    const std::vector<std::string>& OtherNames() const { return otherNames_; }
    int PageCount() const { return static_cast<int>(infoPages.size()); }
    // Shown: the book is open.
    bool IsOpen() const { return Shown(journal); }

    // The button a script names by its field: "nextInfoPageButton", "previousInfoPageButton",
    // "journalBack", "journalBackBackground", and "infoTowerButton3", "infoEnemyButton0",
    // "infoOtherButton2" for entry buttons.
    Button* FindButton(std::string_view field) const;
    static bool KnownButton(std::string_view field);

    // The journal of the scene (shown or not), or null.
    static Journal* Find(Scene& scene);

  private:
    void ShowPicture(const std::vector<JournalPicture>& pictures, int index);
    // Shows the child "Chosen" of the list's button `index` and hides those of the others.
    static void MarkChosen(const std::vector<Ref<Button>>& buttons, int index);

    std::vector<std::string> towerNames_, enemyNames_, otherNames_;
    std::vector<std::string> towerDescriptions_, enemyDescriptions_, otherDescriptions_;
    bool wired_ = false;
};

}  // namespace dw
