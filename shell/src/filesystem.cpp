#include "filesystem.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>  // renameat2, RENAME_NOREPLACE (glibc, _GNU_SOURCE)
#include <cstring>
#include <cstdint>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline::fs {

Outcome Outcome::success(std::string value) {
    return Outcome{true, std::move(value), {}};
}

Outcome Outcome::failure(std::string error) {
    return Outcome{false, {}, std::move(error)};
}

namespace {

// strerror_r comes in two flavours depending on feature macros; these overloads accept either.
[[maybe_unused]] const char* strerror_result(int rc, const char* buffer) {  // XSI: int
    return rc == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* strerror_result(const char* text, const char*) {  // GNU: char*
    return text;
}

Outcome system_failure(int err) {
    return Outcome::failure(os_error_text(err));
}

// A path split into its components: "." and empty components dropped, ".." kept.
struct SplitPath {
    bool absolute = false;
    std::vector<std::string_view> components;
};

SplitPath split_path(std::string_view path) {
    SplitPath split;
    split.absolute = !path.empty() && path.front() == '/';
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") split.components.push_back(part);
        start = end + 1;
    }
    return split;
}

// Writes all of [data, data + size) to fd. Returns 0 or errno.
int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int close_checked(int fd) {
    // On Linux the descriptor is released even when close reports an error; never retry.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// Where a write to `path` lands once symbolic links at `path` itself are followed (the
// directories along the way are left as written; they do not change which entry is replaced).
struct WriteTarget {
    int error = 0;  // errno when the lookup failed for another reason than a missing entry
    std::string path;
    bool exists = false;
    struct stat status {};
};

std::string_view parent_with_slash(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string_view base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

WriteTarget resolve_write_target(const std::string& path) {
    constexpr int max_links = 40;  // the kernel's own limit for following links
    WriteTarget target;
    target.path = path;
    for (int followed = 0;; ++followed) {
        if (::lstat(target.path.c_str(), &target.status) != 0) {
            if (errno != ENOENT) target.error = errno;
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return target;
        }
        if (followed == max_links) {
            target.error = ELOOP;
            return target;
        }
        std::string link(static_cast<std::size_t>(target.status.st_size) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(target.path.c_str(), link.data(), link.size());
            if (n < 0) {
                target.error = errno;
                return target;
            }
            if (static_cast<std::size_t>(n) < link.size()) {
                link.resize(static_cast<std::size_t>(n));
                break;
            }
            link.resize(link.size() * 2);  // the link changed since lstat
        }
        if (!link.empty() && link.front() == '/') {
            target.path = std::move(link);
        } else {
            target.path = std::string(parent_with_slash(target.path)) + link;
        }
    }
}

// Creates a new, empty file next to `target` with O_EXCL. Returns the descriptor or -1 (errno set).
int create_temporary(const std::string& target, mode_t mode, std::string& temporary_path) {
    static std::atomic<unsigned> counter{0};
    const std::string directory(parent_with_slash(target));
    // Keep the name within NAME_MAX: ".<name>.<16 hex digits>.tmp".
    const std::string name(base_name(target).substr(0, 200));
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const unsigned long long salt =
            (static_cast<unsigned long long>(::getpid()) << 32) ^
            (static_cast<unsigned long long>(now.tv_nsec) * 0x9E3779B97F4A7C15ULL) ^
            counter.fetch_add(1, std::memory_order_relaxed);
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", salt);
        temporary_path = directory + "." + name + suffix;
        const int fd = ::open(temporary_path.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void sync_directory_of(const std::string& path) {
    const std::string_view parent = parent_with_slash(path);
    const std::string directory = parent.empty() ? std::string(".") : std::string(parent);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Best effort: the new content is already in place; some file systems cannot sync directories.
    ::fsync(fd);
    ::close(fd);
}

// Truncates and writes the file in place (FIFOs, devices, and regular files whose directory
// does not let us create the temporary file).
Outcome write_in_place(const std::string& path, const char* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return system_failure(errno);
    int err = write_all(fd, data, size);
    struct stat status {};
    if (err == 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(fd) != 0 &&
        errno != EINVAL) {
        err = errno;
    }
    const int close_err = close_checked(fd);
    if (err == 0) err = close_err;
    return err == 0 ? Outcome::success() : system_failure(err);
}

// Writes the data to a temporary file and renames it over `target`. `existing` is the status of
// the current regular file at `target`, or null when there is none.
Outcome replace_whole(const std::string& target, const struct stat* existing, const char* data,
                      std::size_t size) {
    std::string temporary;
    // A new file gets the process default through open() itself (umask, default ACLs); the
    // temporary for an existing file stays private until it has the old file's bits.
    const int fd = create_temporary(target, existing ? 0600 : 0666, temporary);
    if (fd < 0) {
        const int err = errno;
        // A folder we may not add to can still hold a file we may write: write it in place.
        if (existing && (err == EACCES || err == EPERM)) return write_in_place(target, data, size);
        return system_failure(err);
    }

    int err = write_all(fd, data, size);
    if (err == 0 && existing) {
        // Keeping the owner needs privileges; without them the file gets ours, as on creation.
        if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) { /* not allowed: keep ours */ }
        if (::fchmod(fd, existing->st_mode & 07777) != 0) err = errno;
    }
    if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    const int close_err = close_checked(fd);
    if (err == 0) err = close_err;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return system_failure(err);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temporary.c_str());
        // A sticky folder lets us write someone else's file but not replace it.
        if (existing && (err == EACCES || err == EPERM)) return write_in_place(target, data, size);
        return system_failure(err);
    }
    sync_directory_of(target);
    return Outcome::success();
}

Outcome write_file(const std::string& path, const char* data, std::size_t size) {
    const WriteTarget target = resolve_write_target(path);
    if (target.error != 0) return system_failure(target.error);

    if (!target.exists) {
        const std::string_view name = base_name(target.path);
        // "dir/" and the like cannot become a regular file; let open() report why.
        if (name.empty() || name == "." || name == "..") return write_in_place(target.path, data, size);
        return replace_whole(target.path, nullptr, data, size);
    }
    if (!S_ISREG(target.status.st_mode)) return write_in_place(target.path, data, size);

    // The file must stay writable for us exactly as if we wrote it in place.
    const int probe = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) return system_failure(errno);
    struct stat status {};
    const int stat_rc = ::fstat(probe, &status);
    const int stat_err = errno;
    ::close(probe);
    if (stat_rc != 0) return system_failure(stat_err);
    if (!S_ISREG(status.st_mode)) return write_in_place(target.path, data, size);
    return replace_whole(target.path, &status, data, size);
}

}  // namespace

std::string os_error_text(int err) {
    char buffer[256];
    buffer[0] = '\0';
    const char* text = strerror_result(::strerror_r(err, buffer, sizeof buffer), buffer);
    std::string result = text && *text ? text : "Unknown error " + std::to_string(err);
    result += " (os error ";
    result += std::to_string(err);
    result += ')';
    return result;
}

bool is_valid_utf8(std::string_view bytes) {
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char second_min = 0x80;
        unsigned char second_max = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) second_min = 0xA0;  // overlong below U+0800
            if (lead == 0xED) second_max = 0x9F;  // surrogates U+D800..U+DFFF
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) second_min = 0x90;  // overlong below U+10000
            if (lead == 0xF4) second_max = 0x8F;  // above U+10FFFF
        } else {
            return false;  // continuation byte, C0/C1 (overlong) or F5..FF
        }
        if (n - i < length) return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < second_min || second > second_max) return false;
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next < 0x80 || next > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

bool same_path(const std::string& a, const std::string& b) {
    const SplitPath left = split_path(a);
    const SplitPath right = split_path(b);
    return left.absolute == right.absolute && left.components == right.components;
}

std::string last_component_or_whole(const std::string& to) {
    const SplitPath split = split_path(to);
    if (split.components.empty() || split.components.back() == "..") return to;
    return std::string(split.components.back());
}

Outcome read_text_file(const std::string& path, std::size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return system_failure(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int err = errno;
        ::close(fd);
        return system_failure(err);
    }
    const auto too_large = [&] {
        return Outcome::failure(path + " is larger than " + std::to_string(max_bytes) +
                                " bytes, the most a diagram may have.");
    };
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Outcome::failure(path + " is not a regular file.");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > max_bytes) {
        ::close(fd);
        return too_large();
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n > 0 && content.size() + static_cast<std::size_t>(n) > max_bytes) {
            ::close(fd);  // the file grew while it was read
            return too_large();
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return system_failure(err);
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!is_valid_utf8(content)) return Outcome::failure("stream did not contain valid UTF-8");
    return Outcome::success(std::move(content));
}

Outcome write_text_file(const std::string& path, std::string_view content) {
    return write_file(path, content.data(), content.size());
}

Outcome write_binary_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return write_file(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

namespace detail {

int move_without_replacing_by_link(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return 0;
        const int err = errno;
        ::unlink(to.c_str());  // undo: leave things as they were
        return err;
    }
    const int err = errno;
    if (err != EPERM && err != EXDEV && err != EMLINK && err != EOPNOTSUPP && err != ENOSYS) {
        return err;  // EEXIST included
    }
    // Not linkable: only a plain rename is left, so check right before it (lstat, so that a
    // dangling symbolic link counts as present too).
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace detail

Outcome rename_file(const std::string& from, const std::string& to) {
    struct stat status {};
    if (::stat(from.c_str(), &status) != 0) {
        return Outcome::failure(from + " no longer exists on disk.");
    }
    if (same_path(from, to)) {
        return ::rename(from.c_str(), to.c_str()) == 0 ? Outcome::success() : system_failure(errno);
    }
    const auto already_exists = [&to] {
        return Outcome::failure(last_component_or_whole(to) + " already exists in that folder.");
    };
    if (::stat(to.c_str(), &status) == 0) return already_exists();

    // Refuse to replace whatever appears at `to` meanwhile (also a dangling symbolic link).
    int err = 0;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        err = errno;
        if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
            err = detail::move_without_replacing_by_link(from, to);
        }
    }
    if (err == 0) return Outcome::success();
    if (err == EEXIST) return already_exists();
    return system_failure(err);
}

StampOutcome file_stamp(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return StampOutcome{};
        return StampOutcome{false, {}, os_error_text(errno)};
    }
    char nanoseconds[16];
    std::snprintf(nanoseconds, sizeof nanoseconds, "%09ld", static_cast<long>(status.st_mtim.tv_nsec));
    return StampOutcome{true, {static_cast<std::uint64_t>(status.st_size), std::to_string(status.st_mtim.tv_sec) + "." + nanoseconds}, {}};
}

}  // namespace tessaline::fs
