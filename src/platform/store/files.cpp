/*
 * Reads, replaces, deletes and sets aside whole files, reporting failure through return values. A
 * write goes to a temporary file named after the process id, which is then renamed over the
 * target; RemoveStaleTemporaryFiles recognises that same name pattern and clears what a dead
 * process left. The set of failing folders is shared between the write path and
 * NoteUnwritableFolder, so that a folder that cannot be written is logged once until a write there
 * succeeds.
 */
#include "platform/store/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>
#include <system_error>

#include "platform/log.h"

namespace dw::store {
namespace {

class FdCloser {
  public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() {
        if (fd_ >= 0) close(fd_);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    // Closes now and reports the result (close can report a failed delayed write).
    bool Close() {
        const int fd = fd_;
        // Cleared before closing so that the destructor does not close the number again, when it
        // may already belong to another file.
        fd_ = -1;
        return close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked: if 6 of 10 go out, the loop carries on with the
        // last 4.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, so the folder itself must be flushed for the new name to outlast a
// power cut. Failure is not reported, as the file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Folders where the last write failed; their next failures are not logged again.
std::set<std::filesystem::path>& FailingFolders() {
    static std::set<std::filesystem::path> folders;
    return folders;
}

void ReportWriteFailure(const std::filesystem::path& path, const std::string& what) {
    if (!FailingFolders().insert(path.parent_path()).second) return;
    Log("store: " + what + " (further failures to write in " + path.parent_path().string() +
        " are not reported until a write there succeeds)");
}

constexpr int kMaxKeptCopies = 1000;

}  // namespace

bool FileExists(const std::filesystem::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool DeleteFile(const std::filesystem::path& path) {
    if (path.empty()) return false;
    // A file that is already gone counts as deleted.
    if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return false;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, size_t maxBytes) {
    if (path.empty()) return std::nullopt;
    // O_NONBLOCK so that a FIFO planted at the path cannot hang the open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    FdCloser closer(fd);
    struct stat st {};
    // Checked on the open descriptor, so the file tested is the one being read, whatever happens
    // to the path meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return std::nullopt;

    std::string content;
    content.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        if (content.size() + static_cast<size_t>(n) > maxBytes) return std::nullopt;  // grew
        content.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool sync) {
    if (path.empty() || !path.has_filename()) return false;
    std::filesystem::path temp = path;
    // The temporary file lies beside the target because rename cannot cross file systems; save.dat
    // written by process 1234 goes through save.dat.tmp-1234.
    temp += ".tmp-" + std::to_string(getpid());

    // A leftover from an earlier process with the same id is stale; O_EXCL then makes sure we
    // write a file of our own and never through a link someone left at that name.
    unlink(temp.c_str());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        ReportWriteFailure(path, "cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    FdCloser closer(fd);
    bool ok = WriteAll(fd, bytes);
    // Flushed before the rename, or a crash could leave the final name pointing at contents that
    // never reached the disk.
    if (ok && sync) ok = fsync(fd) == 0;
    // Closed even after a failed write, and before the rename, since close can still turn success
    // into failure.
    const bool closed = closer.Close();
    ok = ok && closed;
    if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ReportWriteFailure(path, "cannot replace " + path.string() + ": " + std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    if (sync) SyncFolder(path.parent_path());
    FailingFolders().erase(path.parent_path());
    return true;
}

void NoteUnwritableFolder(const std::filesystem::path& folder) {
    FailingFolders().insert(folder);
}

std::filesystem::path KeepAside(const std::filesystem::path& path, std::string* error) {
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        std::filesystem::path target = path;
        target += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as taken. With
        // copies 1 and 2 present the file becomes .corrupt-3.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        std::filesystem::rename(path, target, ec);
        if (ec) {
            if (error) *error = ec.message();
            return {};
        }
        return target;
    }
    if (error) *error = "too many kept copies already";
    return {};
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        const size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        const char* first = name.data() + mark + 5;
        const char* last = name.data() + name.size();
        long pid = 0;
        const auto [end, parsed] = std::from_chars(first, last, pid);
        // The whole rest of the name must be a positive number: .tmp-12 qualifies, .tmp-12x and
        // .tmp- do not.
        if (parsed != std::errc() || end != last || first == last || pid <= 0) continue;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
        // A write of another running game may be in flight under its own id.
        const bool gone = pid == getpid() || pid > INT32_MAX ||
                          (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        // Signal 0 sends nothing and just tests for the process. An error other than ESRCH, such
        // as EPERM for another user's process, keeps the file. Our own id counts as gone, and so
        // does one above INT32_MAX, before the cast could change it.
        if (!gone) continue;
        if (unlink(entry.path().c_str()) == 0) {
            Log("store: removed " + name + ", left by a write that was cut short");
            ++removed;
        }
    }
    return removed;
}

}  // namespace dw::store
