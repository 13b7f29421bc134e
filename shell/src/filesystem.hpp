// File operations behind the page's file commands (read_text_file, write_text_file,
// write_binary_file, rename_file). Plain POSIX; no GTK/GLib, so they can be tested on their own.
//
// Every failure is reported as the text the page receives unchanged:
//   - system errors: "<system description> (os error <errno>)"
//   - read of bytes that are not UTF-8: "stream did not contain valid UTF-8"
//   - rename: "<from> no longer exists on disk." and "<name of to> already exists in that folder."
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::fs {

// Result of a file command: on success `value` holds the result (the text for a read, empty
// otherwise); on failure `error` holds the message for the page.
struct Outcome {
    bool ok = false;
    std::string value;
    std::string error;

    static Outcome success(std::string value = {});
    static Outcome failure(std::string error);
};

// Reads the whole file; fails unless the content is valid UTF-8. The bytes are returned unchanged
// (byte-order mark, line endings and a missing final line break stay). Only a regular file is read
// ("<path> is not a regular file." for a FIFO, a device, a directory, or a link to one; opening never
// waits for a FIFO's writer), and only one of at most `max_bytes` ("<path> is larger than <max_bytes>
// bytes, the most a diagram may have."), checked before reading and again while reading.
Outcome read_text_file(const std::string& path, std::size_t max_bytes);

// Replaces the content of the file at `path` (created if missing; its parent directory is not).
// A regular file is replaced as a whole: the data goes to a temporary file in the same directory
// which is synced and renamed over the target, so a failure leaves the old content intact. An
// existing file keeps its permission bits (and owner when allowed); a new one gets the process
// default (0666 minus the umask). A symbolic link at `path` stays and the file it points to is
// replaced. Targets that are not regular files (a FIFO, a device) are written in place.
Outcome write_text_file(const std::string& path, std::string_view content);
Outcome write_binary_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Renames `from` to `to`, which may lie in another directory of the same file system. Fails when
// `from` cannot be found (following links) and, unless both name the same path, when anything
// exists at `to` - also when it appears there between the check and the rename.
Outcome rename_file(const std::string& from, const std::string& to);

// What tells one version of a file from another: its size and its modification time to the nanosecond
// ("<seconds>.<nanoseconds>", exact, for comparing only).
struct FileStamp {
    std::uint64_t size = 0;
    std::string modified;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (links followed); `found` is false when nothing is there. Other
// failures (permission, a part of the path that is no folder) are errors.
struct StampOutcome {
    bool found = false;
    FileStamp stamp;
    std::string error;
};
StampOutcome file_stamp(const std::string& path);

// "<strerror text> (os error N)", e.g. "No such file or directory (os error 2)". The text is the
// system's description for the current locale.
std::string os_error_text(int err);

// Strict UTF-8 check: rejects overlong forms, surrogates, code points above U+10FFFF, stray
// continuation bytes and truncated sequences.
bool is_valid_utf8(std::string_view bytes);

// True when both strings spell the same path component by component: repeated separators, a
// trailing separator and "." components do not count; letter case does; ".." is kept as written
// (no file system access).
bool same_path(const std::string& a, const std::string& b);

// The name used in the "already exists" message: the last component of `to`, ignoring trailing
// separators and "." components; the whole `to` when it ends in ".." or has no such component
// (for example "/").
std::string last_component_or_whole(const std::string& to);

namespace detail {

// Moves `from` to `to` without replacing an existing `to`, for file systems whose rename cannot
// refuse to replace: hard-links `to` and unlinks `from`; an entry that cannot be hard-linked
// (a directory, a file system without hard links) is renamed after checking that nothing is at
// `to`. Returns 0 or the errno value (EEXIST when `to` exists).
int move_without_replacing_by_link(const std::string& from, const std::string& to);

}  // namespace detail

}  // namespace tessaline::fs
