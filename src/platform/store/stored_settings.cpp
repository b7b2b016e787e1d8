/*
 * Holds typed numbers in a map and mirrors them to one text file. Reads go through Find and
 * setters through Set, and both reach the map through LoadedStore, which reads the file on first
 * use. A change updates the map first and then rewrites the whole file in WriteThrough. Two flags
 * set while loading or writing steer this: one makes even an unchanged value worth writing, the
 * other has the old file moved aside first. The state is shared by all callers without a lock.
 */
#include "platform/store/stored_settings.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <system_error>

#include "platform/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"

namespace dw {
namespace {

// File layout, one entry per line, each line ending in '\n':
//   dunewatch-settings 1
//   i <key> <decimal int>
//   f <key> <shortest decimal float that reads back to the same bits, or nan/inf/-inf>
// to_chars/from_chars are used because they ignore the C locale.
constexpr std::string_view kHeader = "dunewatch-settings 1";
constexpr std::string_view kFileName = "settings.txt";
// A file above this size (1 MiB) fails to read, so LoadFromDisk treats it as damaged.
constexpr size_t kMaxFileBytes = size_t{1} << 20;
constexpr size_t kMaxKeyLength = 256;

// One value; isFloat tells which of the two number fields counts, and the other stays zero.
struct Entry {
    bool isFloat = false;
    int intValue = 0;
    float floatValue = 0.0f;

    // Floats are compared by bits: a NaN equals the same NaN, so storing it again writes nothing,
    // while 0.0 and -0.0 differ and the change is written.
    bool operator==(const Entry& other) const {
        if (isFloat != other.isFloat) return false;
        if (isFloat)
            return std::bit_cast<uint32_t>(floatValue) == std::bit_cast<uint32_t>(other.floatValue);
        return intValue == other.intValue;
    }
};

// The map sorts by key, which gives the file a stable line order; std::less<> lets a string_view
// be looked up without building a string.
struct Store {
    std::map<std::string, Entry, std::less<>> entries;
    bool loaded = false;
    // The file on disk does not match `entries` (damaged when read, or a write failed): the next
    // change writes even if it changes nothing.
    bool fileStale = false;
    // The file on disk is damaged: it is kept aside before it is first rewritten.
    bool fileDamaged = false;
    // Not cleared by LoadFromDisk, so the message is logged once per run, even across Reload.
    bool keepAsideFailureReported = false;
};

// Built on the first call, so it also works for callers that run during static initialisation.
Store& TheStore() {
    static Store store;
    return store;
}

bool IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (const char ch : key) {
        // Shuts out the space and the newline, which separate fields and lines in the file. Bytes
        // from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7e).
        if (ch < 0x21 || ch > 0x7e) return false;
    }
    return true;
}

// Fills `key` and `entry` only when the whole line is valid. "i coins 12" gives type 'i', then
// splits "coins 12" at its space into the key "coins" and the value 12.
bool ParseLine(std::string_view line, std::string& key, Entry& entry) {
    // The shortest valid line, such as "i a 1", has five characters; the size test must come first
    // because line[1] is read next.
    if (line.size() < 5 || line[1] != ' ') return false;
    const char type = line[0];
    if (type != 'i' && type != 'f') return false;
    const std::string_view rest = line.substr(2);
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view keyText = rest.substr(0, space);
    const std::string_view valueText = rest.substr(space + 1);
    if (!IsValidKey(keyText) || valueText.empty()) return false;
    const char* first = valueText.data();
    const char* last = first + valueText.size();
    if (type == 'i') {
        int value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        // The number must use up the whole text and fit an int: "12x", "1.5" and "99999999999" are
        // all rejected.
        if (ec != std::errc() || end != last) return false;
        entry = Entry{false, value, 0.0f};
    } else {
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || end != last) return false;
        entry = Entry{true, 0, value};
    }
    key.assign(keyText);
    return true;
}

void LoadFromDisk(Store& store) {
    store.entries.clear();
    // Set before reading, so that a failed read is not tried again at every lookup.
    store.loaded = true;
    store.fileStale = false;
    store.fileDamaged = false;
    const std::filesystem::path path = store::InDataFolder(kFileName);
    // A missing file is not stale: nothing is written until a value is really set.
    if (!store::FileExists(path)) return;
    const std::optional<std::string> text = store::ReadFile(path, kMaxFileBytes);
    if (!text) {
        Log("StoredSettings: cannot read the settings file; using defaults");
        store.fileStale = true;
        // The file exists but its content is unknown, so it is moved aside rather than
        // overwritten.
        store.fileDamaged = true;
        return;
    }
    std::string_view rest = *text;
    bool headerSeen = false;
    int badLines = 0;
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        if (newline == std::string_view::npos) {
            ++badLines;  // a last line cut short is not trusted, even if it parses
            break;
        }
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline + 1);
        if (!headerSeen) {
            // The header is the first line, so no entry has been stored yet when this gives up.
            if (line != kHeader) {
                Log("StoredSettings: the settings file is damaged; using defaults");
                store.fileStale = true;
                store.fileDamaged = true;
                return;
            }
            headerSeen = true;
            continue;
        }
        std::string key;
        Entry entry;
        if (ParseLine(line, key, entry)) {
            // When a key appears twice, the later line wins.
            store.entries[key] = entry;
        } else {
            ++badLines;
        }
    }
    // Reached when the file is empty, or holds a single line without its newline.
    if (!headerSeen) {
        Log("StoredSettings: the settings file is damaged; using defaults");
        store.entries.clear();
        store.fileStale = true;
        store.fileDamaged = true;
        return;
    }
    if (badLines > 0) {
        Log("StoredSettings: skipped " + std::to_string(badLines) +
            " damaged line(s) of the settings file");
        // The good entries stay in use; the flags make the next change keep the old file and write
        // a fresh one.
        store.fileStale = true;
        store.fileDamaged = true;
    }
}

Store& LoadedStore() {
    Store& store = TheStore();
    if (!store.loaded) LoadFromDisk(store);
    return store;
}

std::string Serialise(const Store& store) {
    std::string text(kHeader);
    text.push_back('\n');
    // Ample for any int or shortest-form float, so the conversion result is not checked for
    // errors.
    char number[64];
    for (const auto& [key, entry] : store.entries) {
        text.push_back(entry.isFloat ? 'f' : 'i');
        text.push_back(' ');
        text.append(key);
        text.push_back(' ');
        const auto result = entry.isFloat
                                ? std::to_chars(number, number + sizeof number, entry.floatValue)
                                : std::to_chars(number, number + sizeof number, entry.intValue);
        text.append(number, result.ptr);
        text.push_back('\n');
    }
    return text;
}

// A failed write is reported by the store, once while the folder stays unwritable.
void WriteThrough(Store& store) {
    const std::filesystem::path path = store::InDataFolder(kFileName);
    // If the damaged file has been removed since it was read, there is nothing to keep and the
    // write goes ahead.
    if (store.fileDamaged && store::FileExists(path)) {
        std::string error;
        const std::filesystem::path kept = store::KeepAside(path, &error);
        if (kept.empty()) {
            // Rewriting would lose the damaged file: keep it and the values in memory only.
            if (!store.keepAsideFailureReported) {
                Log("StoredSettings: the damaged settings file could not be kept aside (" + error +
                    "); it is not rewritten");
                store.keepAsideFailureReported = true;
            }
            // Every later change tries again to move the file aside, even one that sets an equal
            // value.
            store.fileStale = true;
            return;
        }
        Log("StoredSettings: kept the damaged settings file as " + kept.filename().string());
    }
    // The damaged file is out of the way by now, so this is cleared even if the write below fails.
    store.fileDamaged = false;
    // After a failure the values live on in memory, and the next Set or DeleteKey with a valid key
    // retries the write.
    store.fileStale = !store::WriteFileAtomic(path, Serialise(store));
}

void Set(std::string_view key, const Entry& entry) {
    if (!IsValidKey(key)) {
        Log("StoredSettings: ignored a change of an invalid key");
        return;
    }
    Store& store = LoadedStore();
    const auto it = store.entries.find(key);
    if (it != store.entries.end()) {
        // Equality includes the type, so setting the int 1 over the float 1.0 still counts as a
        // change.
        if (it->second == entry && !store.fileStale) return;
        it->second = entry;
    } else {
        store.entries.emplace(std::string(key), entry);
    }
    WriteThrough(store);
}

// The pointer leads into the map and holds only until the key is deleted or the file is reloaded;
// use it at once.
const Entry* Find(std::string_view key) {
    if (!IsValidKey(key)) return nullptr;
    Store& store = LoadedStore();
    const auto it = store.entries.find(key);
    return it == store.entries.end() ? nullptr : &it->second;
}

}  // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    const Entry* entry = Find(key);
    return entry != nullptr && !entry->isFloat ? entry->intValue : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->isFloat ? entry->floatValue : defaultValue;
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Set(key, Entry{false, value, 0.0f});
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    Set(key, Entry{true, 0, value});
}

void StoredSettings::DeleteKey(std::string_view key) {
    if (!IsValidKey(key)) return;
    Store& store = LoadedStore();
    const auto it = store.entries.find(key);
    // Deleting an absent key still writes when the file is stale, which gives a failed write
    // another chance.
    if (it == store.entries.end() && !store.fileStale) return;
    if (it != store.entries.end()) store.entries.erase(it);
    WriteThrough(store);
}

bool StoredSettings::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

// Changes that never reached the disk are lost here, since the map is cleared before reading.
void StoredSettings::Reload() {
    LoadFromDisk(TheStore());
}

}  // namespace dw
