#pragma once
// Deleting all progress on disk: the maps file and the statistics file go together or not at
// all. Both are first renamed aside (to "<name>.deleting.tmp-<pid>" in the same folder, which
// the game never reads and which the data folder's start-up clean-up removes should the game
// stop in between); only when both are aside are they removed. If either cannot be moved, the
// one already moved is put back and nothing is lost.

#include <string>

namespace dw {

// Empty when neither file is there afterwards (also when there was none); otherwise the reason,
// fit to show the player, and both files are as they were.
std::string DeleteProgressFiles();

}  // namespace dw
