/*
 * Runs the in-game book: it turns pages, lists towers, enemies and other entries, and shows the
 * chosen entry's text, pictures and figures. Start wires the buttons and loads the entry texts
 * into pairs of name and description lists. Page turns go through UpdateInfoPageTitle, which
 * resets the page's controls and selects entry 0; entry buttons call UpdateInfoPageDescription
 * directly. One index addresses an entry's name, description, picture and button, so those lists
 * must keep the same order. FindButton and KnownButton resolve buttons by field name.
 */
#include "frontend/journal.h"

#include <charconv>
#include <cstdio>

#include "data/attribute_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/random.h"
#include "platform/resources.h"

namespace dw {

namespace {
using AM = AttributeManager;

// Indexed by infoPageNumber, so the order must match infoPages; UpdateInfoPageTitle also relies on
// pages 1 to 3 being the ones with entries.
constexpr const char* kJournalPageHeadings[] = {"Objective", "Towers",     "Enemies", "Other",
                                                "Notes",     "Statistics", "Credits"};

void JournalShowText(const Ref<Text>& t, bool shown) {
    if (Text* text = t.Get()) text->gameObject().SetActive(shown);
}

void JournalWriteText(const Ref<Text>& t, std::string s) {
    if (Text* text = t.Get()) text->text = std::move(s);
}

// "infoTowerButton3" -> the list's prefix matched and 3; false for any other shape.
bool JournalEntryButtonIndex(std::string_view field, std::string_view head, size_t& index) {
    constexpr std::string_view kTail = "Button";
    // The name must be longer than the prefix, so a bare "infoTower" fails; the same test below
    // rejects "infoTowerButton" without a number.
    if (field.size() <= head.size() || field.substr(0, head.size()) != head) return false;
    std::string_view rest = field.substr(head.size());
    if (rest.size() <= kTail.size() || rest.substr(0, kTail.size()) != kTail) return false;
    std::string_view digits = rest.substr(kTail.size());
    // At most three digits, which keeps the value at 999 or less.
    if (digits.size() > 3) return false;
    size_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole rest: "infoTowerButton12" gives 12, while
    // "infoTowerButton3x" is refused. On failure index is left as it was.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    index = value;
    return true;
}

// Ties a name prefix to the Journal member it stands for. A member pointer lets one table serve
// both the static KnownButton and FindButton, which needs an instance.
struct JournalListName {
    std::string_view head;
    std::vector<Ref<Button>> Journal::*buttons;
};
const JournalListName kJournalLists[] = {{"infoTower", &Journal::infoTowerButtons},
                                         {"infoEnemy", &Journal::infoEnemyButtons},
                                         {"infoOther", &Journal::infoOtherButtons}};
}  // namespace

std::vector<JournalEntry> ParseJournalEntries(std::string_view text) {
    std::vector<JournalEntry> entries;
    size_t start = 0;
    // Stops at the text's end, so a final line feed adds no further line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t split = line.find(';');
        // A line without a semicolon, blank ones included, is skipped and takes up no index.
        if (split == std::string_view::npos) continue;
        std::string_view description = line.substr(split + 1);
        // Anything from a second semicolon on is dropped: "A;b;c" gives the title "A" and the
        // description "b". Without a second one the whole rest is kept.
        description = description.substr(0, description.find(';'));
        entries.push_back({std::string(line.substr(0, split)), std::string(description)});
    }
    return entries;
}

std::string ShortDecimal(float value) {
    // The fewest significant digits that read back as the same float.
    char buffer[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop needs no more.
    // For 0.75 one digit gives "0.8", which reads back differently; two give "0.75" and end the
    // loop.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        float back = 0;
        auto [end, error] = std::from_chars(buffer, buffer + std::char_traits<char>::length(buffer),
                                            back, std::chars_format::general);
        (void)end;
        if (error == std::errc() && back == value) break;
    }
    std::string text = buffer;
    // Negative zero prints with its sign, which is dropped here.
    if (text == "-0") text = "0";
    return text;
}

void Journal::Start() {
    // A second run would add every listener again, and one click on the next button would then
    // turn two pages.
    if (wired_) return;
    wired_ = true;
    if (Button* b = journalBack.Get()) b->onClick.AddListener([this] { CloseJournal(); });
    if (Button* b = journalBackBackground.Get()) b->onClick.AddListener([this] { CloseJournal(); });
    towerNames_.clear();
    enemyNames_.clear();
    otherNames_.clear();
    towerDescriptions_.clear();
    enemyDescriptions_.clear();
    otherDescriptions_.clear();
    if (Button* b = nextInfoPageButton.Get()) b->onClick.AddListener([this] { NextInfoPage(); });
    if (Button* b = previousInfoPageButton.Get())
        b->onClick.AddListener([this] { PreviousInfoPage(); });
    InitiateInfoPageButtonFunctionality();
    const std::pair<const char*, std::pair<std::vector<std::string>*, std::vector<std::string>*>>
        lists[] = {{"towers_info", {&towerNames_, &towerDescriptions_}},
                   {"enemies_info", {&enemyNames_, &enemyDescriptions_}},
                   {"others_info", {&otherNames_, &otherDescriptions_}}};
    // The lists must be filled before the UpdateInfoPageTitle call at the end, which already reads
    // entry 0 on an entry page. A missing resource leaves its two lists empty, and that page then
    // shows blank texts.
    for (const auto& [resource, target] : lists) {
        std::optional<std::string> text = Resources::LoadText(resource);
        if (!text) continue;
        for (JournalEntry& e : ParseJournalEntries(*text)) {
            // Title and description are added together, which keeps the two lists equally long and
            // their indices in step.
            target.first->push_back(std::move(e.title));
            target.second->push_back(std::move(e.description));
        }
    }
    // The book opens on the page it was left at; the page's own texts follow it.
    UpdateInfoPageTitle();
}

void Journal::CloseJournal() {
    // infoPageNumber is not touched, so the book keeps its place.
    SetShown(journal, false);
    if (Button* b = journalBackBackground.Get()) b->gameObject().SetActive(false);
}

void Journal::PlayRandomPageSound() {
    // Without sounds there is no valid index to draw, so the method leaves before the draw.
    if (pageSounds.empty()) return;
    const auto& clip =
        pageSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(pageSounds.size())))];
    if (AudioSource* player = soundEffectPlayer.Get(); player && clip) player->PlayOneShot(clip);
}

void Journal::CloseAllInfoPages() {
    for (const Ref<GameObject>& page : infoPages) SetShown(page, false);
}

void Journal::NextInfoPage() {
    // The sound comes before the page count is checked, so it plays even for a book without pages.
    PlayRandomPageSound();
    const int count = PageCount();
    if (count == 0) return;
    // Wraps from the last page to the first: with 7 pages, 6 is followed by 0. The result indexes
    // infoPages directly, so PageCount() must not exceed that list's size.
    infoPageNumber = infoPageNumber + 1 >= count ? 0 : infoPageNumber + 1;
    CloseAllInfoPages();
    SetShown(infoPages[static_cast<size_t>(infoPageNumber)], true);
    UpdateInfoPageTitle();
}

void Journal::PreviousInfoPage() {
    PlayRandomPageSound();
    const int count = PageCount();
    if (count == 0) return;
    // The opposite wrap: with 7 pages, page 0 is followed by 6.
    infoPageNumber = infoPageNumber - 1 < 0 ? count - 1 : infoPageNumber - 1;
    CloseAllInfoPages();
    SetShown(infoPages[static_cast<size_t>(infoPageNumber)], true);
    UpdateInfoPageTitle();
}

void Journal::UpdateInfoPageTitle() {
    // Every control that belongs to one kind of page is hidden first, so the switch below only has
    // to show what the new page needs and nothing remains from the one before.
    for (const Ref<GameObject>* o : {&towerScrollButton, &towerScrollButton2, &enemyScrollButton,
                                     &enemyScrollButton2, &healthIcon, &damageIcon})
        SetShown(*o, false);
    const int page = infoPageNumber;
    // A page number without a heading leaves the previous heading in place.
    if (page >= 0 && page < static_cast<int>(std::size(kJournalPageHeadings)))
        JournalWriteText(infoPageCategoryText, kJournalPageHeadings[page]);
    // Pages 1 to 3 show a title and description, page 0 the objective; later pages show none of
    // these three texts.
    const bool entries = page >= 1 && page <= 3;
    JournalShowText(infoPageTitleText, entries);
    JournalShowText(infoPageDescriptionText, entries);
    JournalShowText(infoPageObjectiveText, page == 0);
    switch (page) {
        case 1:
            // Turning to an entry page selects its first entry, whichever one was chosen there
            // before.
            UpdateInfoPageDescription("Tower", 0);
            SetShown(towerScrollButton, true);
            SetShown(towerScrollButton2, true);
            SetShown(damageIcon, true);
            break;
        case 2:
            UpdateInfoPageDescription("Enemy", 0);
            SetShown(enemyScrollButton, true);
            SetShown(enemyScrollButton2, true);
            SetShown(healthIcon, true);
            break;
        case 3:
            UpdateInfoPageDescription("Other", 0);
            break;
        default:
            break;
    }
}

// The type picks four lists that share one index. An unknown type leaves the pointers null, which
// counts as not found: texts are blanked and pictures hidden.
void Journal::UpdateInfoPageDescription(std::string_view type, int index) {
    const std::vector<std::string>* names = nullptr;
    const std::vector<std::string>* descriptions = nullptr;
    const std::vector<JournalPicture>* pictures = nullptr;
    const std::vector<Ref<Button>>* buttons = nullptr;
    if (type == "Tower") {
        names = &towerNames_, descriptions = &towerDescriptions_, pictures = &towerPictures;
        buttons = &infoTowerButtons;
    } else if (type == "Enemy") {
        names = &enemyNames_, descriptions = &enemyDescriptions_, pictures = &enemyPictures;
        buttons = &infoEnemyButtons;
    } else if (type == "Other") {
        names = &otherNames_, descriptions = &otherDescriptions_, pictures = &otherPictures;
        buttons = &infoOtherButtons;
    }
    // Done before the range check, so an index that matches no button clears all the marks.
    if (buttons) MarkChosen(*buttons, index);
    const bool found = names && index >= 0 && index < static_cast<int>(names->size());
    const std::string title = found ? (*names)[static_cast<size_t>(index)] : "";
    JournalWriteText(infoPageTitleText, title);
    JournalWriteText(infoPageDescriptionText,
                     found && index < static_cast<int>(descriptions->size())
                         ? (*descriptions)[static_cast<size_t>(index)]
                         : "");
    // The pictures pointer is followed only when an entry was found, which implies that a type
    // matched and set it.
    ShowPicture(found ? *pictures : std::vector<JournalPicture>{}, index);
    // The look-ups below answer unknown titles with a default figure, so they must not run with
    // the empty title.
    if (!found) return;
    if (type == "Tower") {
        JournalWriteText(damageText, std::to_string(GetTowersDamage(title)));
        JournalWriteText(firerateText, ShortDecimal(GetTowersFirerate(title)));
    } else if (type == "Enemy") {
        JournalWriteText(healthText, GetEnemysHealth(title));
    }
}

void Journal::ShowPicture(const std::vector<JournalPicture>& pictures, int index) {
    // The picture list may be shorter than the names; an entry beyond its end hides both layers.
    const JournalPicture* p = index >= 0 && index < static_cast<int>(pictures.size())
                                  ? &pictures[static_cast<size_t>(index)]
                                  : nullptr;
    if (Image* img = infoPagePicture.Get()) {
        img->sprite = p ? p->base : Sprite{};
        // The two layers are judged separately, so an entry with a base picture and no top shows
        // the base alone.
        img->gameObject().SetActive(p && !p->base.name.empty());
    }
    if (Image* img = infoPagePictureTop.Get()) {
        img->sprite = p ? p->top : Sprite{};
        img->gameObject().SetActive(p && !p->top.name.empty());
    }
}

void Journal::MarkChosen(const std::vector<Ref<Button>>& buttons, int index) {
    // Visits every button rather than just the new one, which also clears the earlier mark. A
    // button without a "Chosen" child is passed over.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* b = buttons[i].Get())
            if (GameObject* mark = b->gameObject().FindChild("Chosen"))
                mark->SetActive(static_cast<int>(i) == index);
}

void Journal::InitiateInfoPageButtonFunctionality() {
    // The index is captured by value, so each button keeps its own position, and that position is
    // the entry it opens. Moving a button in the list therefore means moving its entry in the
    // resource too.
    for (size_t i = 0; i < infoTowerButtons.size(); ++i)
        if (Button* b = infoTowerButtons[i].Get())
            b->onClick.AddListener(
                [this, i] { UpdateInfoPageDescription("Tower", static_cast<int>(i)); });
    for (size_t i = 0; i < infoEnemyButtons.size(); ++i)
        if (Button* b = infoEnemyButtons[i].Get())
            b->onClick.AddListener(
                [this, i] { UpdateInfoPageDescription("Enemy", static_cast<int>(i)); });
    for (size_t i = 0; i < infoOtherButtons.size(); ++i)
        if (Button* b = infoOtherButtons[i].Get())
            b->onClick.AddListener(
                [this, i] { UpdateInfoPageDescription("Other", static_cast<int>(i)); });
}

std::string Journal::GetEnemysHealth(std::string_view enemyName) const {
    struct Row {
        std::string_view title;
        int health;
    };
    // Built afresh on each call, so the figures follow the current attribute values. Halves are
    // whole numbers: a deity health of 101 shows as 50.
    const Row rows[] = {
        {"Armored Mummy", AM::armoredMummyHealth},
        {"Mint Mummy", AM::mintMummyHealth},
        {"Skeleton", AM::skeletonHealth},
        {"Golden Skeleton", AM::goldenSkeletonHealth},
        {"Mummy Wagon", AM::mummyWagonHealth},
        {"Skeleton Wagon", AM::skeletonWagonHealth},
        {"Stoneman", AM::stoneManHealth},
        {"Sandman", AM::sandmanHealth},
        {"Dark Sandman", AM::darkSandmanHealth},
        {"Ibis", AM::ibisHealth},
        {"Undead Chariot", AM::undeadChariotHealth},
        {"Mummy King", AM::mummyKingHealth},
        // A deity's divine form: it turns into a spirit at half its health.
        {"Anubis", anubis.deityHealth / 2},
        {"Khnum", khnum.deityHealth / 2},
        {"Sobek", sobek.deityHealth / 2},
    };
    // Answered before the table because the reply is not a number.
    if (enemyName == "Spirit") return "???";
    for (const Row& r : rows)
        if (r.title == enemyName) return std::to_string(r.health);
    // Titles are compared exactly, and one without a row gets this value, so a new or renamed
    // enemy needs its row changed to match.
    return std::to_string(AM::scarredMummyHealth);
}

int Journal::GetTowersDamage(std::string_view towerName) const {
    if (towerName == "Crossbow") return AM::crossbowBaseDamage;
    if (towerName == "Melee") return AM::meleeBaseDamage;
    if (towerName == "Slingshot") return AM::slingshotBaseDamage;
    if (towerName == "Flamethrower") return AM::flamethrowerBaseDamage;
    if (towerName == "Catapult") return AM::catapultBaseDamage;
    if (towerName == "Warship") return AM::warshipBaseDamage;
    if (towerName == "Dual Blaster") return AM::dualBlasterBaseDamage;
    // These two report 0 by name; without this line they would get the minigun's damage, which is
    // the answer for any title not listed.
    if (towerName == "Camp" || towerName == "Quarry") return 0;
    return AM::minigunBaseDamage;
}

float Journal::GetTowersFirerate(std::string_view towerName) const {
    if (towerName == "Crossbow") return AM::crossbowFirerate;
    // The melee tower's swing cooldown takes the fire rate's place.
    if (towerName == "Melee") return AM::meleeSwingCooldown;
    if (towerName == "Slingshot") return AM::slingshotFirerate;
    if (towerName == "Flamethrower") return AM::flamethrowerFirerate;
    if (towerName == "Catapult") return AM::catapultFirerate;
    if (towerName == "Warship") return AM::warshipFirerate;
    if (towerName == "Dual Blaster") return AM::dualBlasterFirerate;
    // As with damage, these two must be caught before the minigun fallback.
    if (towerName == "Camp" || towerName == "Quarry") return 0;
    return AM::minigunFirerate;
}

// Checks the shape of a name, not whether the button exists: "infoTowerButton999" is known here,
// while FindButton returns null for it if the list is shorter.
bool Journal::KnownButton(std::string_view field) {
    if (field == "nextInfoPageButton" || field == "previousInfoPageButton" ||
        field == "journalBack" || field == "journalBackBackground")
        return true;
    size_t index = 0;
    for (const JournalListName& list : kJournalLists)
        if (JournalEntryButtonIndex(field, list.head, index)) return true;
    return false;
}

Button* Journal::FindButton(std::string_view field) const {
    if (field == "nextInfoPageButton") return nextInfoPageButton.Get();
    if (field == "previousInfoPageButton") return previousInfoPageButton.Get();
    if (field == "journalBack") return journalBack.Get();
    if (field == "journalBackBackground") return journalBackBackground.Get();
    size_t index = 0;
    for (const JournalListName& list : kJournalLists)
        if (JournalEntryButtonIndex(field, list.head, index)) {
            // The member pointer from the table is applied to this journal to reach the matching
            // button list.
            const std::vector<Ref<Button>>& buttons = this->*list.buttons;
            return index < buttons.size() ? buttons[index].Get() : nullptr;
        }
    return nullptr;
}

Journal* Journal::Find(Scene& scene) {
    // With several journals in the scene, the first in the scene's object order is returned.
    for (const auto& o : scene.objects())
        if (Journal* j = o->GetComponent<Journal>()) return j;
    return nullptr;
}

}  // namespace dw
