/*
 * Builds the journal, a seven-page book, and wires its parts into a `Journal` component that runs
 * it. Entry lists are read from text resources, matched by title to pictures in the tables here,
 * and laid out as grids of buttons in the same order, so one index serves entry, picture and
 * button. `BuildJournalBook` does the common work; `BuildMenuJournal` and `BuildMatchJournal` wrap
 * it with a sound player and, in a match, a canvas and links to the interface. Headings and
 * details belong to the book rather than to a page, so they stay in place as pages turn.
 */
#include "content/journal_book.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/enemy_prefabs.h"
#include "content/game_sounds.h"
#include "content/ui_kit.h"
#include "enemies/enemy_templates.h"
#include "frontend/easter_eggs.h"
#include "frontend/journal.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/resources.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/ui.h"

namespace dw {

namespace {

// The book is laid out about its middle: the left page spans x -730 to -70, the right page 70
// to 730, both y -400 to 400.
constexpr Vector2 kJournalBookSize{1600, 920};
// Centres of the two pages' content, measured from the middle of the book.
constexpr float kJournalLeftX = -410, kJournalRightX = 400;
constexpr float kJournalCell = 140;  // pitch of the entry grid
// The visible part of a grid, 4 x 140 by 3 x 140 = 560 x 420 units, which holds twelve entries
// without scrolling.
constexpr int kJournalColumns = 4, kJournalRows = 3;
constexpr float kJournalGridTop = 240;
constexpr Color kJournalInk = Color::Rgb(92, 52, 22);

// Greys out a list's scroll controls where the list cannot move further.
class JournalScrollArrows : public Component {
  public:
    Ref<ScrollRect> list;
    Ref<Button> up, down;
    bool scrolls = false;

    // Runs late in the frame so that the buttons follow the scrolling already done in it. The
    // position counts from 1 at the top of the list to 0 at its bottom.
    void LateUpdate() override {
        const float at = list ? list->verticalNormalizedPosition() : 0;
        // The small margins absorb rounding, which could otherwise leave a button live at the very
        // end of the list. A list that fits its window keeps both buttons grey.
        if (Button* b = up.Get()) b->interactable = scrolls && at < 0.999f;
        if (Button* b = down.Get()) b->interactable = scrolls && at > 0.001f;
    }
};

// A tower is drawn as two layers, base and top; an empty `top` marks one drawn in a single layer.
struct JournalTowerArt {
    std::string_view title, base, top;
};
// Titles must match those in the towers' resource text letter for letter, as the lookup compares
// them exactly.
constexpr JournalTowerArt kJournalTowerArt[] = {
    {"Crossbow", "crossbow_base", "crossbow_top"},
    {"Melee", "melee_base", "melee_blades"},
    {"Slingshot", "slingshot_base", "slingshot_top"},
    {"Flamethrower", "flamethrower_base", "flamethrower_top"},
    {"Catapult", "catapult_base", "catapult_top"},
    {"Warship", "warship_base", "warship_top"},
    {"Dual Blaster", "dual_blaster_base", "dual_blaster_top"},
    {"Camp", "camp_base", ""},
    {"Quarry", "quarry_base", ""},
    {"Minigun", "minigun_base", "minigun_top"},
};

struct JournalNamedArt {
    // `sprite` means two things: a kind's name handed to `EnemyPicture` in the enemy table, and a
    // full sprite path in the table of other things.
    std::string_view title, sprite;
};
// Enemy titles by the kind whose template draws them.
constexpr JournalNamedArt kJournalEnemyKinds[] = {
    {"Scarred Mummy", "ScarredMummy"},
    {"Armored Mummy", "ArmoredMummy"},
    {"Mint Mummy", "MintMummy"},
    {"Skeleton", "Skeleton"},
    {"Golden Skeleton", "GoldenSkeleton"},
    {"Mummy Wagon", "MummyWagon"},
    {"Skeleton Wagon", "SkeletonWagon"},
    {"Stoneman", "StoneMan"},
    {"Sandman", "Sandman"},
    {"Dark Sandman", "DarkSandman"},
    {"Ibis", "Ibis"},
    {"Undead Chariot", "UndeadChariot"},
    {"Mummy King", "MummyKing"},
    {"Anubis", "Anubis"},
    {"Khnum", "Khnum"},
    {"Sobek", "Sobek"},
};
constexpr JournalNamedArt kJournalOtherArt[] = {
    {"Sandstorm", "towers/icon_sandstorm"},
    {"Iron Maiden", "towers/iron_maiden"},
    {"Treasure Chest", "ui/chest_closed"},
    {"Free Towers", "ui/chest_open"},
    {"Targeting", "hud/arrow"},
    {"Selling", "ui/item_coins"},
};

// "Crossbow" gives "towers/crossbow_base" with "towers/crossbow_top" over it; "Camp" gives
// "towers/camp_base" and an empty top.
JournalPicture JournalTowerPicture(std::string_view title) {
    for (const JournalTowerArt& a : kJournalTowerArt)
        if (a.title == title)
            return {Sprite{"towers/" + std::string(a.base)},
                    a.top.empty() ? Sprite{} : Sprite{"towers/" + std::string(a.top)}};
    // An unknown title still yields a picture, an empty one. Its button is made without art, and
    // the later entries keep their indexes.
    return {};
}

JournalPicture JournalEnemyPicture(std::string_view title) {
    // Drawn straight from a sprite, as this title has no kind in the table.
    if (title == "Spirit") return {Sprite{"enemies/spirit_anubis"}, {}};
    for (const JournalNamedArt& a : kJournalEnemyKinds)
        if (a.title == title) return {EnemyPicture(a.sprite), {}};
    return {};
}

JournalPicture JournalOtherPicture(std::string_view title) {
    for (const JournalNamedArt& a : kJournalOtherArt)
        if (a.title == title) return {Sprite{std::string(a.sprite)}, {}};
    return {};
}

// A resource that cannot be loaded counts as an empty list, which gives a page with no buttons
// instead of an error.
std::vector<JournalEntry> JournalResource(const char* name) {
    std::optional<std::string> text = Resources::LoadText(name);
    return text ? ParseJournalEntries(*text) : std::vector<JournalEntry>{};
}

// A picture that does not take presses, drawn at its own aspect.
Image& JournalArt(GameObject& parent, std::string name, const Sprite& sprite, Vector2 size,
                  Vector2 at) {
    return kit::Picture(parent, std::move(name), sprite, {0.5f, 0.5f}, size, at);
}

Text& JournalLine(GameObject& parent, std::string name, std::string text, float size, Vector2 box,
                  Vector2 at, TextAlign align = TextAlign::MiddleCenter, bool bold = false,
                  Color color = kit::kInk) {
    return kit::Label(parent, std::move(name), std::move(text), size, {0.5f, 0.5f}, box, at, align,
                      color, bold);
}

// One scrolling grid of entry buttons on a page, and the two scroll controls on the book. The
// buttons are made in entry order; their pictures are the entries'.
void JournalEntryGrid(GameObject& page, GameObject& book, const std::string& kind,
                      const std::vector<JournalPicture>& pictures, std::vector<Ref<Button>>& out,
                      Ref<GameObject>* upControl, Ref<GameObject>* downControl) {
    const Vector2 viewSize{kJournalCell * kJournalColumns, kJournalCell * kJournalRows};
    GameObject& view = kit::Group(page, kind + "List", {0.5f, 0.5f}, viewSize,
                                  {kJournalLeftX, kJournalGridTop - viewSize.y / 2});
    // Cuts off the rows that lie outside the 560 x 420 window.
    view.AddComponent<RectMask2D>();
    // Division rounded up: 12 entries make (12 + 3) / 4 = 3 rows, 13 make 4, and none make 0.
    const int rows = (static_cast<int>(pictures.size()) + kJournalColumns - 1) / kJournalColumns;
    // Hung from the top edge of the window, so a list with few rows starts at the top.
    GameObject& content = kit::Group(view, kind + "ListContent", {0.5f, 1},
                                     {viewSize.x, kJournalCell * static_cast<float>(rows)});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetComponent<RectTransform>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.scrollSensitivity = kJournalCell;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Leaves 8 units on each side of a 124-unit button in its 140-unit cell. Entry 5 is column
        // 1, row 1, at x 148, y -148 from the content's top left corner.
        const float x = kJournalCell * static_cast<float>(i % kJournalColumns) + 8;
        const float y = -kJournalCell * static_cast<float>(i / kJournalColumns) - 8;
        GameObject& cell =
            kit::Panel(content, "info" + kind + "Button" + std::to_string(i), {0, 1},
                       {kJournalCell - 16, kJournalCell - 16}, {x, y}, Sprite{"ui/slot"});
        Button& b = cell.AddComponent<Button>();
        b.transition = Selectable::Transition::ColorTint;
        if (!pictures[i].base.empty())
            JournalArt(cell, "Picture", pictures[i].base, {96, 96}, {0, 0});
        if (!pictures[i].top.empty()) JournalArt(cell, "Top", pictures[i].top, {96, 96}, {0, 0});
        // The mark is 132 units across, 4 more than the slot on each side, so it shows as a rim
        // around it. It is made last to lie over the pictures, and starts hidden.
        Image& chosen = kit::Picture(cell, "Chosen", Sprite{"ui/journal_chosen"}, {0.5f, 0.5f},
                                     {kJournalCell - 8, kJournalCell - 8});
        chosen.gameObject().SetActive(false);
        out.emplace_back(&b);
    }
    // A caller that passes null for either control gets a grid without buttons for scrolling.
    if (!upControl || !downControl) return;
    // The window ends at 240 - 420 = -180, which puts the centre of the controls at -214.
    const float below = kJournalGridTop - viewSize.y - 34;
    Button& up = kit::IconButton(book, kind + "ScrollButton", Sprite{"ui/journal_scroll_up"},
                                 {0.5f, 0.5f}, {96, 58}, {kJournalLeftX - 60, below});
    Button& down = kit::IconButton(book, kind + "ScrollButton2", Sprite{"ui/journal_scroll_down"},
                                   {0.5f, 0.5f}, {96, 58}, {kJournalLeftX + 60, below});
    // The listeners keep a pointer to the list, which lives in the same book as the buttons that
    // call them.
    ScrollRect* list = &scroll;
    // One press moves the list by one row; a negative step goes back toward its top.
    up.onClick.AddListener([list] { list->ScrollBy({0, -kJournalCell}); });
    down.onClick.AddListener([list] { list->ScrollBy({0, kJournalCell}); });
    auto& arrows = view.AddComponent<JournalScrollArrows>();
    arrows.list = &scroll;
    arrows.up = &up;
    arrows.down = &down;
    arrows.scrolls = rows > kJournalRows;
    // Hidden to begin with, since the book opens on a page without a grid and the controls hang on
    // the book, where hiding a page does not hide them.
    up.gameObject().SetActive(false);
    down.gameObject().SetActive(false);
    *upControl = &up.gameObject();
    *downControl = &down.gameObject();
}

// `number` counts from 0 in the object's name and from 1 for the reader: page 0 of 7 is
// "InfoPage0" and shows "1 / 7".
GameObject& JournalPage(GameObject& book, int number, int count) {
    GameObject& page =
        kit::Group(book, "InfoPage" + std::to_string(number), {0.5f, 0.5f}, kJournalBookSize);
    JournalLine(page, "PageNumber", std::to_string(number + 1) + " / " + std::to_string(count), 26,
                {200, 40}, {kJournalRightX, -372}, TextAlign::MiddleCenter, true, kit::kBronze);
    return page;
}

void JournalObjectivePage(GameObject& page) {
    JournalArt(page, "Pyramid", Sprite{"maps/pyramid"}, {420, 300}, {kJournalLeftX, 80});
    JournalArt(page, "Mummy", EnemyPicture("ScarredMummy"), {150, 150},
               {kJournalLeftX + 170, -140});
    JournalArt(page, "CrossbowBase", Sprite{"towers/crossbow_base"}, {150, 150},
               {kJournalLeftX - 170, -140});
    // Same place and size as the base, and made after it, so the two layers join into one tower.
    JournalArt(page, "CrossbowTop", Sprite{"towers/crossbow_top"}, {150, 150},
               {kJournalLeftX - 170, -140});
}

void JournalNotesPage(GameObject& page) {
    const char* tips[] = {
        "Build beside the bends of the road: a tower there reaches it on two sides.",
        "Tap a tower to upgrade it along one of its two paths, to sell it, or to choose whom it "
        "shoots at.",
        "Sandmen and the Ibis ignore most towers. Mix catapults or dual blasters in with your "
        "crossbows.",
        "A camp makes the towers around it reach farther. Build it in the middle of your "
        "defence.",
        "Quarries earn gold while a round runs: build them early so they pay for many rounds.",
        "During a round the play button speeds the game up to 2x and 3x.",
        "A campaign match is saved at the end of every round: continue it later from its map.",
        "Escape closes the panel that is open.",
    };
    // Two columns of four. There is room for eight tips: a ninth would take the place of the
    // fifth, because the row repeats and the column stays on the right.
    constexpr int kPerPage = 4;
    for (int i = 0; i < static_cast<int>(std::size(tips)); ++i) {
        const float x = i < kPerPage ? kJournalLeftX + 20 : kJournalRightX;
        // Rows stand at 200, 50, -100 and -250; tip 5 is the second on the right page, at y 50.
        const float y = 200 - 150.0f * static_cast<float>(i % kPerPage);
        // On the left page x is -390, so the bullet sits at -680 and the text runs from -650 to
        // -120, inside the page's -730 to -70.
        kit::Picture(page, "Mark" + std::to_string(i), Sprite{"ui/journal_bullet"}, {0.5f, 0.5f},
                     {30, 30}, {x - 290, y + 44});
        JournalLine(page, "Tip" + std::to_string(i), tips[i], 29, {530, 130}, {x + 5, y},
                    TextAlign::UpperLeft);
    }
}

void JournalCreditsPage(GameObject& page) {
    JournalLine(page, "GameName", "Dunewatch", 84, {640, 110}, {kJournalLeftX, 150},
                TextAlign::MiddleCenter, true, kJournalInk);
    JournalLine(page, "Tagline", "A tower-defence game of the desert's restless dead", 30,
                {600, 90}, {kJournalLeftX, 50});
    JournalArt(page, "Emblem", Sprite{"maps/sphinx"}, {300, 200}, {kJournalLeftX, -140});
    const char* lines[] = {
        "Made with SDL2, SDL_image, SDL_ttf, SDL_mixer, SDL2_gfx, Box2D and nlohmann/json.",
        "Tested with GoogleTest and Google Benchmark.",
        "Text set in DejaVu Sans.",
        "Pictures, music and sounds made for this game.",
    };
    // Lines stand at 220, 80, -60 and -200; a fifth would come at -340, close to the page number
    // at -372.
    for (int i = 0; i < static_cast<int>(std::size(lines)); ++i)
        JournalLine(page, "Credit" + std::to_string(i), lines[i], 30, {600, 110},
                    {kJournalRightX, 220 - 140.0f * static_cast<float>(i)});
}

}  // namespace

Journal& BuildJournalBook(GameObject& canvas, const JournalBookOptions& options) {
    // Made before the book so that it lies behind it, and outside the book's object, so the two
    // are shown and hidden separately.
    Button& backdrop = kit::Backdrop(canvas, "JournalBackBackground");
    backdrop.gameObject().SetActive(false);
    GameObject& book = kit::Group(canvas, "Journal", {0.5f, 0.5f}, kJournalBookSize);
    // The component sits on the very object it opens and closes, and also keeps a reference to it.
    auto& journal = book.AddComponent<Journal>();
    journal.journal = &book;
    journal.journalBackBackground = &backdrop;
    kit::Panel(book, "Book", {0.5f, 0.5f}, kJournalBookSize, {}, Sprite{"ui/journal_book"})
        .GetComponent<Image>()
        ->raycastTarget = true;  // presses on the book stay on it

    // The entries, as the resources list them.
    const std::vector<JournalEntry> towers = JournalResource("towers_info");
    const std::vector<JournalEntry> enemies = JournalResource("enemies_info");
    const std::vector<JournalEntry> others = JournalResource("others_info");
    // These loops keep the picture lists in step with the resources: one picture per entry, in the
    // same order, even where no art is found.
    for (const JournalEntry& e : towers)
        journal.towerPictures.push_back(JournalTowerPicture(e.title));
    for (const JournalEntry& e : enemies)
        journal.enemyPictures.push_back(JournalEnemyPicture(e.title));
    for (const JournalEntry& e : others)
        journal.otherPictures.push_back(JournalOtherPicture(e.title));
    namespace T = enemy_templates;
    // Taken from the enemy templates rather than typed here, so a change of balance there reaches
    // the journal too.
    journal.anubis.deityHealth = T::anubisHealth;
    journal.khnum.deityHealth = T::khnumHealth;
    journal.sobek.deityHealth = T::sobekHealth;

    // The pages, one shown at a time.
    constexpr int kPages = 7;
    // The order of pages is fixed by index: objective, towers, enemies, others, notes, statistics,
    // credits. Moving one means changing the fills below and the index in `StatisticsPage`.
    std::vector<GameObject*> pages;
    for (int i = 0; i < kPages; ++i) {
        GameObject& page = JournalPage(book, i, kPages);
        pages.push_back(&page);
        journal.infoPages.emplace_back(&page);
        page.SetActive(i == 0);
    }
    JournalObjectivePage(*pages[0]);
    JournalEntryGrid(*pages[1], book, "Tower", journal.towerPictures, journal.infoTowerButtons,
                     &journal.towerScrollButton, &journal.towerScrollButton2);
    JournalEntryGrid(*pages[2], book, "Enemy", journal.enemyPictures, journal.infoEnemyButtons,
                     &journal.enemyScrollButton, &journal.enemyScrollButton2);
    // The other things fit the page: their list needs no scroll controls.
    JournalEntryGrid(*pages[3], book, "Other", journal.otherPictures, journal.infoOtherButtons,
                     nullptr, nullptr);
    JournalNotesPage(*pages[4]);
    // Left empty in the main menu's journal, for the caller to fill through `StatisticsPage`; in a
    // match it holds a note instead.
    GameObject& statistics = kit::Group(*pages[5], "StatisticsPage", {0.5f, 0.5f}, {1400, 700});
    if (options.inMatch) {
        JournalLine(statistics, "StatisticsNote",
                    "Your statistics are kept in the main menu's journal.", 38, {560, 200},
                    {kJournalLeftX, 20});
        JournalArt(statistics, "StatisticsPicture", Sprite{"maps/treasure_pile"}, {360, 300},
                   {kJournalRightX, 20});
    }
    JournalCreditsPage(*pages[6]);

    // The heading of the page and the chosen entry.
    journal.infoPageCategoryText =
        &JournalLine(book, "InfoPageCategoryText", "Objective", 58, {620, 80}, {kJournalLeftX, 352},
                     TextAlign::MiddleCenter, true, kJournalInk);
    kit::Picture(book, "HeadingRule", Sprite{"ui/journal_rule"}, {0.5f, 0.5f}, {420, 22},
                 {kJournalLeftX, 300});
    // Stays shown after building, unlike the title and description, because the book starts on the
    // objective page.
    journal.infoPageObjectiveText = &JournalLine(
        book, "InfoPageObjectiveText",
        "The dead are rising and march along the road. Every enemy that reaches its end costs you "
        "health, and when your health is gone the match is lost.\n\nBuild towers beside the "
        "road, upgrade them and hold out for 60 rounds to win the map. Then play on in free "
        "play, or try survival, the sandbox and the challenges.",
        34, {600, 640}, {kJournalRightX, 10});
    // The right page is stacked from the top: picture frame from y 365 to 115, title from 105 to
    // 35, the figures' row from 30 to -30, and the description from -55 to -345, just above the
    // page number.
    Text& title = JournalLine(book, "InfoPageTitleText", "", 48, {620, 70}, {kJournalRightX, 70},
                              TextAlign::MiddleCenter, true, kJournalInk);
    journal.infoPageTitleText = &title;
    // The picture belongs to the title: both show only on the pages of entries.
    kit::Panel(title.gameObject(), "PictureFrame", {0.5f, 0.5f}, {250, 250}, {0, 170},
               Sprite{"ui/slot"});
    // Both layers start without a sprite and share one place, so a tower's top falls exactly on
    // its base.
    journal.infoPagePicture =
        &JournalArt(title.gameObject(), "InfoPagePicture", {}, {200, 200}, {0, 170});
    journal.infoPagePictureTop =
        &JournalArt(title.gameObject(), "InfoPagePictureTop", {}, {200, 200}, {0, 170});
    Text& description = JournalLine(book, "InfoPageDescriptionText", "", 31, {590, 290},
                                    {kJournalRightX - 5, -200}, TextAlign::UpperLeft);
    journal.infoPageDescriptionText = &description;

    // This row and the health row below occupy the same place, so no more than one of them may be
    // shown at a time; both start hidden.
    GameObject& damage =
        kit::Group(book, "DamageIcon", {0.5f, 0.5f}, {620, 60}, {kJournalRightX, 0});
    JournalArt(damage, "Sword", Sprite{"ui/icon_damage"}, {52, 52}, {-220, 0});
    journal.damageText = &JournalLine(damage, "DamageText", "", 42, {150, 60}, {-95, 0},
                                      TextAlign::MiddleLeft, true);
    JournalArt(damage, "Clock", Sprite{"hud/clock"}, {52, 52}, {50, 0});
    journal.firerateText = &JournalLine(damage, "FirerateText", "", 42, {170, 60}, {170, 0},
                                        TextAlign::MiddleLeft, true);
    damage.SetActive(false);
    journal.damageIcon = &damage;
    GameObject& health =
        kit::Group(book, "HealthIcon", {0.5f, 0.5f}, {620, 60}, {kJournalRightX, 0});
    JournalArt(health, "Heart", Sprite{"hud/heart"}, {52, 52}, {-70, 0});
    journal.healthText =
        &JournalLine(health, "HealthText", "", 42, {200, 60}, {72, 0}, TextAlign::MiddleLeft, true);
    health.SetActive(false);
    journal.healthIcon = &health;
    title.gameObject().SetActive(false);
    description.gameObject().SetActive(false);

    // Turning and closing.
    journal.previousInfoPageButton =
        &kit::IconButton(book, "PreviousInfoPageButton", Sprite{"menu/page_arrow_left"},
                         {0.5f, 0.5f}, {84, 104}, {-690, -372});
    journal.nextInfoPageButton =
        &kit::IconButton(book, "NextInfoPageButton", Sprite{"menu/page_arrow_right"}, {0.5f, 0.5f},
                         {84, 104}, {690, -372});
    journal.journalBack = &kit::IconButton(book, "JournalBack", Sprite{"ui/icon_close"},
                                           {0.5f, 0.5f}, {84, 84}, {742, 404});

    // Where the game's sounds have not been made these are none, and the list still has three
    // places.
    journal.pageSounds = {GameSound("journal_page1"), GameSound("journal_page2"),
                          GameSound("journal_page3")};
    // Borrowed: the player belongs to an object outside the book.
    journal.soundEffectPlayer = options.soundPlayer;

    // A temple cat naps on the credits now and then.
    GameObject& eggs = kit::Group(canvas, "JournalEasterEggs", {0.5f, 0.5f}, {1, 1});
    auto& easter = eggs.AddComponent<EasterEggs>();
    // A child of the credits page, so the cat is out of sight whenever that page is, even while it
    // is switched on itself.
    Image& cat =
        JournalArt(*pages[6], "TempleCat", Sprite{"ui/journal_cat"}, {56, 84}, {-150, -330});
    cat.gameObject().SetActive(false);
    easter.easterEggs.push_back({&cat.gameObject(), 1, 20});

    // Closed last, once the parts are built and linked.
    book.SetActive(false);
    return journal;
}

// The menu's journal brings its own sound source, whose volume is taken from the settings at the
// time of building: 0 when muted, otherwise the stored sound volume.
Journal& BuildMenuJournal(GameObject& canvas) {
    GameObject& player = canvas.scene().CreateObject("JournalSoundPlayer");
    auto& source = player.AddComponent<AudioSource>();
    source.volume = settings::kSoundMuted.Get() == 1
                        ? 0.0f
                        : settings::kSoundVolume.Get(settings::kSoundVolumeWhenMenuTurnsSoundOn);
    return BuildJournalBook(canvas, {false, &source});
}

// The match supplies its own player, and `ui` receives the book and its backdrop so that the
// interface can reach them.
Journal& BuildMatchJournal(Scene& scene, UI& ui, AudioSource* soundPlayer) {
    GameObject& canvas = kit::CanvasRoot(scene, "JournalCanvas", 11);
    Journal& journal = BuildJournalBook(canvas, {true, soundPlayer});
    ui.journal = journal.journal;
    ui.journalBackBackground = &journal.journalBackBackground->gameObject();
    return journal;
}

// Gives null when the journal has fewer than six pages or the sixth no longer exists, so callers
// must check before filling it.
GameObject* StatisticsPage(Journal& journal) {
    if (journal.infoPages.size() < 6) return nullptr;
    GameObject* page = journal.infoPages[5].Get();
    return page ? page->FindChild("StatisticsPage") : nullptr;
}

}  // namespace dw
