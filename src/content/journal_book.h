#pragma once
// The journal's book: an open book on the interface canvas, with its pages, the entry buttons
// of the towers, enemies and other things (pictures drawn from the sprites the game draws them
// with), the chosen entry's picture, numbers and description, the page and close buttons, and
// the full-screen backdrop behind it. The main menu and the match build the same book.
//
// Page 5 ("Statistics") is the group "StatisticsPage" of 1400x700 canvas units centred in the
// book: empty in the main menu, whose statistics fill it; in a match it holds one line pointing
// to them.

#include "platform/core/game_object.h"

namespace dw {

class AudioSource;
class Journal;
class Scene;
class UI;

struct JournalBookOptions {
    // The match's book: the statistics page says where the statistics are kept.
    bool inMatch = false;
    // Plays the page sounds; none leaves the book silent.
    AudioSource* soundPlayer = nullptr;
};

// Builds the backdrop and the book (both hidden) under `canvas` and returns the book's journal;
// `journal.journal` is the book and `journal.journalBackBackground` the backdrop.
Journal& BuildJournalBook(GameObject& canvas, const JournalBookOptions& options);

// The main menu's book under the menu's canvas, with a sound player of its own at the stored
// sound-effect volume (silent while sounds are muted).
Journal& BuildMenuJournal(GameObject& canvas);

// The match's book on a canvas of its own above the match's screens, opened by the interface's
// `journalButton`; it fills the interface's `journal` and `journalBackBackground`.
Journal& BuildMatchJournal(Scene& scene, UI& ui, AudioSource* soundPlayer);

// The statistics page of a book (page 5).
GameObject* StatisticsPage(Journal& journal);

}  // namespace dw
