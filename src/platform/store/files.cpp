#include "platform/store/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool DeleteFile(const std::filesystem::path& path) {
    if (path.empty()) return false;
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
    temp += ".tmp-" + std::to_string(getpid());

    // A leftover from an earlier process with the same id is stale; O_EXCL then makes sure we
    // write a file of our own and never through a link someone left at that name.
    unlink(temp.c_str());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log("store: cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    FdCloser closer(fd);
    bool ok = WriteAll(fd, bytes);
    if (ok && sync) ok = fsync(fd) == 0;
    const bool closed = closer.Close();
    ok = ok && closed;
    if (ok) ok = rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log("store: cannot replace " + path.string() + ": " + std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    if (sync) SyncFolder(path.parent_path());
    return true;
}

}  // namespace dw::store
