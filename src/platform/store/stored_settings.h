#pragma once

#include <string_view>

namespace dw {

// The persistent key/value store of integers and floats (options, counters, small flags).
// A key holds one value of one type; setting the other type replaces it. Reading a key that is
// missing or holds the other type gives the caller's default.
//
// The values live in "settings.txt" in the data folder, read on first use and rewritten whole,
// atomically, on every change, so nothing needs flushing and a crash loses at most the change
// in flight. Setting a key to the value it already has writes nothing (the game stores some
// keys every second). A missing file reads as defaults; of a damaged one the sound lines are
// used (none when its header is wrong), and before the next change rewrites it, the damaged
// file is kept as "settings.txt.corrupt-<n>" so that nothing of the player's is lost.
//
// Keys are 1 to 256 printable ASCII characters without spaces; a change with any other key is
// logged and ignored. Game thread only.
class StoredSettings {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static bool HasKey(std::string_view key);

    // Forgets the values in memory and reads the file of the current data folder again.
    static void Reload();
};

}  // namespace dw
