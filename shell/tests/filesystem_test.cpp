/*
 * Tests the file helpers behind the bridge's file commands against real files in a fresh temporary
 * folder. The fixture builds a folder tree from a sorted map of relative paths to "file:", "dir",
 * "link:" or "fifo" entries, and reads the tree back in the same form. Each test can therefore
 * compare the whole tree before and after. The tests cover error texts, UTF-8 checks, path
 * comparison, reading under a size limit, and writes that replace content whole while keeping
 * modes and links. They also cover renames that refuse to replace an entry, the link-based move
 * without replacing, and file stamps.
 */
#include "../src/filesystem.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace tfs = tessaline::fs;
namespace stdfs = std::filesystem;

// The directory tree as "relative path" -> "file:<content>" | "dir" | "link:<target>" | "fifo".
// Setups are written in the same form, so a test states the tree before and after.
using Tree = std::map<std::string, std::string>;

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    // Scanning resumes just past the inserted text, so replacement text that itself contains the
    // searched text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string file_bytes(const std::string& path) {
    // A missing file reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const std::string& path, std::string_view bytes) {
    // Truncates, so each put replaces earlier content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failing ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(out.good()) << path;
}

mode_t mode_of(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // Keeps permission, set-id and sticky bits (07777) and drops the file type bits.
    return status.st_mode & 07777;
}

bool is_root() {
    return ::geteuid() == 0;
}

class UmaskGuard {
public:
    // The umask is process-wide, so while the guard lives it affects every file the process
    // creates; the destructor restores the earlier mask.
    explicit UmaskGuard(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(previous_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t previous_;
};

// Each test works in a fresh directory under the system temp directory.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (stdfs::temp_directory_path() / "tessaline-fs-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why the pattern is a mutable string.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
    }

    void TearDown() override {
        // An empty dir_ means SetUp failed before a folder existed, so there is nothing to remove.
        if (dir_.empty()) return;
        // Folders a test made read-only must become writable again to be emptied.
        std::error_code ignored;
        // Owner rwx is added to the root first so the iterator below can list it.
        stdfs::permissions(dir_, stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
        for (auto it = stdfs::recursive_directory_iterator(dir_, ignored);
             it != stdfs::recursive_directory_iterator(); it.increment(ignored)) {
            // Links are skipped so a link to a folder never has its target's permissions changed.
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
            }
        }
        // Errors are ignored so that cleanup never fails a test that already passed.
        stdfs::remove_all(dir_, ignored);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // "$DIR" stands for the test directory.
    std::string expand(const std::string& text) const { return replace_all(text, "$DIR", dir_); }

    void make_tree(const Tree& tree) const {
        for (const auto& [name, entry] : tree) {  // sorted: a folder comes before its content
            const std::string full = path(name);
            if (entry == "dir") {
                // Folders are made 0755 so the tree can be filled; a test that wants a read-only
                // folder chmods it afterwards.
                ASSERT_EQ(::mkdir(full.c_str(), 0755), 0) << full;
            } else if (entry.rfind("file:", 0) == 0) {
                put_file(full, entry.substr(5));
            } else if (entry.rfind("link:", 0) == 0) {
                // The link stores the expanded text, so expected trees that mention links must be
                // expanded the same way.
                ASSERT_EQ(::symlink(expand(entry.substr(5)).c_str(), full.c_str()), 0) << full;
            } else if (entry == "fifo") {
                ASSERT_EQ(::mkfifo(full.c_str(), 0644), 0) << full;
            } else {
                // FAIL ends make_tree only; the calling test carries on with a partial tree.
                FAIL() << "unknown entry " << entry;
            }
        }
    }

    Tree tree() const {
        Tree result;
        // The walk does not follow links, so a linked folder is listed as its link text and not
        // entered.
        for (const auto& item : stdfs::recursive_directory_iterator(dir_)) {
            const std::string name = item.path().lexically_relative(dir_).string();
            const auto status = item.symlink_status();
            // symlink_status describes the entry itself, so links are labelled and a FIFO is never
            // opened; a read of a FIFO with no writer would block.
            if (stdfs::is_symlink(status)) {
                result[name] = "link:" + stdfs::read_symlink(item.path()).string();
            } else if (stdfs::is_directory(status)) {
                result[name] = "dir";
            } else if (stdfs::is_fifo(status)) {
                result[name] = "fifo";
            } else {
                result[name] = "file:" + file_bytes(item.path().string());
            }
        }
        return result;
    }

    Tree expand(const Tree& tree) const {
        Tree result;
        // Only the entries are expanded; keys are relative names and never contain $DIR.
        for (const auto& [name, entry] : tree) result[name] = expand(entry);
        return result;
    }

    std::string dir_;
};

// ---------------------------------------------------------------------------------------------
// Error texts and UTF-8

TEST(OsErrorText, IsSystemDescriptionThenNumber) {
    // The text is the system's description followed by the number in parentheses; an unknown
    // number still gets a generic description with that number.
    const struct {
        int err;
        const char* text;
    } cases[] = {
        {ENOENT, "No such file or directory (os error 2)"},
        {EACCES, "Permission denied (os error 13)"},
        {EXDEV, "Invalid cross-device link (os error 18)"},
        {EISDIR, "Is a directory (os error 21)"},
        {ENOSPC, "No space left on device (os error 28)"},
        {98765, "Unknown error 98765 (os error 98765)"},
    };
    for (const auto& c : cases) EXPECT_EQ(tfs::os_error_text(c.err), c.text);
}

TEST(IsValidUtf8, AcceptsWellFormedAndRejectsEveryIllFormedKind) {
    // The cases walk the edges of each sequence length. They include the lowest and highest code
    // points and the values just around the surrogates and U+10FFFF. They also include overlong
    // forms and sequences cut off at the end or broken by an ASCII byte.
    const struct {
        const char* what;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"ascii with controls", std::string("a\0\t\r\n\x7F", 6), true},
        {"2-byte lowest U+0080", "\xC2\x80", true},
        {"2-byte highest U+07FF", "\xDF\xBF", true},
        {"3-byte lowest U+0800", "\xE0\xA0\x80", true},
        {"3-byte before surrogates U+D7FF", "\xED\x9F\xBF", true},
        {"3-byte after surrogates U+E000", "\xEE\x80\x80", true},
        {"byte-order mark", "\xEF\xBB\xBF", true},
        {"4-byte lowest U+10000", "\xF0\x90\x80\x80", true},
        {"4-byte highest U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"mixed text", "Zo\xC3\xAB \xE2\x86\x92 \xF0\x9F\x98\x80.", true},
        {"overlong 2-byte C0", "\xC0\xAF", false},
        {"overlong 2-byte C1", "\xC1\xBF", false},
        {"overlong 3-byte", "\xE0\x9F\xBF", false},
        {"overlong 4-byte", "\xF0\x8F\xBF\xBF", false},
        {"high surrogate", "\xED\xA0\x80", false},
        {"low surrogate", "\xED\xBF\xBF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"byte FF", "\xFF", false},
        {"truncated 2-byte at end", "ok\xC3", false},
        {"truncated 3-byte at end", "\xE2\x86", false},
        {"truncated 4-byte at end", "\xF0\x9F\x98", false},
        {"truncated sequence before ascii", "\xE2\x86x", false},
        {"stray continuation", "a\x80z", false},
        {"continuation after complete sequence", "\xC3\xAB\xAB", false},
        {"latin-1 accented letter", "caf\xE9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(tfs::is_valid_utf8(c.bytes), c.valid) << c.what;
}

// ---------------------------------------------------------------------------------------------
// Path comparison and the name in the "already exists" message

TEST(SamePath, ComparesComponentByComponent) {
    // Empty and "." components are dropped before comparing, while ".." and letter case are left
    // as they are; a relative path never matches an absolute one.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"/home/ada/a.txt", "/home/ada/a.txt", true},
        {"/home/ada/a.txt", "/home//ada/a.txt", true},
        {"/home/ada/a.txt", "/home/ada/./a.txt", true},
        {"/home/ada/dir", "/home/ada/dir/", true},
        {"/home/ada/dir", "/home/ada/dir/.", true},
        {"./a.txt", "a.txt", true},
        {"/", "//", true},
        {"/home/ada/a.txt", "/home/ada/A.txt", false},
        {"/home/ada/../ada/a.txt", "/home/ada/a.txt", false},
        {"/home/ada/a.txt", "home/ada/a.txt", false},
        {"/home/ada", "/home/ada/a.txt", false},
        {"/home/ada/a.txt", "/home/ada/a.tx", false},
        {"/home/ada/a b", "/home/ada/a/b", false},
    };
    for (const auto& c : cases) {
        // Each case is checked both ways round, so the comparison must be symmetric.
        EXPECT_EQ(tfs::same_path(c.a, c.b), c.same) << c.a << " vs " << c.b;
        EXPECT_EQ(tfs::same_path(c.b, c.a), c.same) << c.b << " vs " << c.a;
    }
}

TEST(LastComponentOrWhole, IsLastNameOrWholePath) {
    // The name is the last component once empty and "." components are dropped. When that
    // component is "..", or there is no named component as for "/" and ".", the path is returned
    // exactly as given, trailing separators included.
    const struct {
        const char* to;
        const char* name;
    } cases[] = {
        {"/home/ada/b.txt", "b.txt"},
        {"/home/ada//b.txt", "b.txt"},
        {"b.txt", "b.txt"},
        {"/home/ada/dir/", "dir"},
        {"/home/ada/dir/.", "dir"},
        {"/home/ada/dir/.//", "dir"},
        {"/home/ada/../b.txt", "b.txt"},
        {"/home/ada/.hidden", ".hidden"},
        {"/home/ada/...", "..."},
        {"/home/ada/..", "/home/ada/.."},
        {"/home/ada/../", "/home/ada/../"},
        {"/", "/"},
        {"//", "//"},
        {".", "."},
    };
    for (const auto& c : cases) EXPECT_EQ(tfs::last_component_or_whole(c.to), c.name) << c.to;
}

// ---------------------------------------------------------------------------------------------
// read_text_file

using ReadTextFile = TempDirTest;

// The limit of the ordinary cases: more than any of their files.
constexpr std::size_t kReadLimit = 1 << 20;

TEST_F(ReadTextFile, ReturnsContentByteForByte) {
    std::string large;  // several read buffers, with multi-byte characters across their borders
    while (large.size() < 300000) large += "line \xE2\x86\x92 \xF0\x9F\x98\x80\r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"bom, crlf and no final newline", "\xEF\xBB\xBF" "first\r\nsecond"},
        {"lone cr and nul", std::string("a\rb\0c", 5)},
        {"large", large},
    };
    // The same file is rewritten for each case, so a read that kept stale bytes would fail the
    // comparison.
    for (const auto& c : cases) {
        put_file(path("in.txt"), c.bytes);
        const tfs::Outcome read = tfs::read_text_file(path("in.txt"), kReadLimit);
        EXPECT_TRUE(read.ok) << c.what << ": " << read.error;
        // Comparing with == inside EXPECT_TRUE keeps a 300000-byte mismatch from being printed in
        // full.
        EXPECT_TRUE(read.value == c.bytes) << c.what << " (" << read.value.size() << " bytes read)";
    }
}

TEST_F(ReadTextFile, RejectsContentThatIsNotUtf8) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"latin-1 accented letter", "caf\xE9\n"},
        {"valid text cut inside a character", "ok \xE2\x86"},
    };
    for (const auto& c : cases) {
        put_file(path("in.txt"), c.bytes);
        const tfs::Outcome read = tfs::read_text_file(path("in.txt"), kReadLimit);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_EQ(read.error, "stream did not contain valid UTF-8") << c.what;
        // A rejected read returns no partial content.
        EXPECT_EQ(read.value, "") << c.what;
    }
}

TEST_F(ReadTextFile, ReportsSystemErrors) {
    make_tree({{"folder", "dir"}, {"file", "file:x"}});
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing.txt", "No such file or directory (os error 2)"},
        {"file/inner.txt", "Not a directory (os error 20)"},
    };
    for (const auto& c : cases) {
        const tfs::Outcome read = tfs::read_text_file(path(c.name), kReadLimit);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
    }
}

TEST_F(ReadTextFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    make_tree({{"folder", "dir"}});
    ASSERT_EQ(::mkfifo(path("pipe.mmd").c_str(), 0600), 0);
    // x.mmd links to the FIFO, so the check must apply to what the link points at, not to the link
    // itself.
    ASSERT_EQ(::symlink(path("pipe.mmd").c_str(), path("x.mmd").c_str()), 0);
    // A device reports a size of zero, so a size limit alone would not keep this endless source
    // out.
    ASSERT_EQ(::symlink("/dev/zero", path("zero.mmd").c_str()), 0);
    // A FIFO without a writer would hold a blocking open() forever; the test itself would hang.
    for (const std::string& name : {path("folder"), path("pipe.mmd"), path("x.mmd"), path("zero.mmd"), std::string("/dev/zero")}) {
        const tfs::Outcome read = tfs::read_text_file(name, kReadLimit);
        EXPECT_FALSE(read.ok) << name;
        // The message names the path as given, even when a link led elsewhere.
        EXPECT_EQ(read.error, name + " is not a regular file.");
    }
}

TEST_F(ReadTextFile, RefusesAFileOverTheLimitBeforeReadingIt) {
    put_file(path("in.txt"), std::string(100, 'a'));
    // A file exactly at the limit is accepted and one byte over is refused, so the limit is
    // inclusive.
    EXPECT_TRUE(tfs::read_text_file(path("in.txt"), 100).ok);
    const tfs::Outcome read = tfs::read_text_file(path("in.txt"), 99);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, path("in.txt") + " is larger than 99 bytes, the most a diagram may have.");
    // Unreadable content over the limit is refused for its size, so nothing was read.
    put_file(path("big.bin"), std::string(200, '\xFF'));
    // Invalid bytes over the limit still get the size message, so the size is checked before any
    // content is judged.
    EXPECT_EQ(tfs::read_text_file(path("big.bin"), 99).error, path("big.bin") + " is larger than 99 bytes, the most a diagram may have.");
}

TEST_F(ReadTextFile, UnreadableFileIsPermissionDenied) {
    if (is_root()) GTEST_SKIP() << "permission bits do not deny access to root";
    put_file(path("secret.txt"), "x");
    // Mode 0 leaves no read permission for the owner.
    ASSERT_EQ(::chmod(path("secret.txt").c_str(), 0), 0);
    EXPECT_EQ(tfs::read_text_file(path("secret.txt"), kReadLimit).error, "Permission denied (os error 13)");
}

// ---------------------------------------------------------------------------------------------
// write_text_file / write_binary_file

using WriteFile = TempDirTest;

TEST_F(WriteFile, NewFileGetsContentUnchangedAndProcessDefaultMode) {
    const std::string content = "no bom\r\nline endings kept\nno final newline";
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        const std::string name = "new-" + std::to_string(c.umask) + ".txt";
        {
            // The guard covers only the write, so the checks below run under the test's usual
            // umask.
            UmaskGuard guard(c.umask);
            const tfs::Outcome write = tfs::write_text_file(path(name), content);
            ASSERT_TRUE(write.ok) << write.error;
        }
        EXPECT_EQ(file_bytes(path(name)), content);
        EXPECT_EQ(mode_of(path(name)), c.mode) << "umask " << std::oct << c.umask;
    }
    // One entry per case and nothing else, so no extra file such as a temporary one remains.
    EXPECT_EQ(tree().size(), std::size(cases)) << "temporary files left behind";
}

TEST_F(WriteFile, ReplacesTheWholeContentOfAnExistingFile) {
    const struct {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"shorter", "a long first version\nwith two lines\n", "short"},
        {"empty", "something", ""},
        {"longer", "x", std::string(100000, 'y')},
    };
    for (const auto& c : cases) {
        put_file(path("doc.txt"), c.before);
        const tfs::Outcome write = tfs::write_text_file(path("doc.txt"), c.after);
        EXPECT_TRUE(write.ok) << c.what << ": " << write.error;
        // The whole tree is compared, so a leftover file or an old tail past the new end would
        // show up.
        EXPECT_TRUE(tree() == Tree({{"doc.txt", "file:" + c.after}})) << c.what;
    }
}

TEST_F(WriteFile, BinaryBytesAreWrittenExactly) {
    std::vector<std::uint8_t> bytes;
    // 768 bytes, each value from 255 down to 0 three times, so zero bytes and bytes invalid as
    // text are all written.
    for (int round = 0; round < 3; ++round) {
        for (int value = 255; value >= 0; --value) bytes.push_back(static_cast<std::uint8_t>(value));
    }
    // The old content differs from the new, so any byte of it left in place would fail the
    // comparison.
    put_file(path("image.png"), "an older and longer export that must disappear entirely................");
    const tfs::Outcome write = tfs::write_binary_file(path("image.png"), bytes);
    ASSERT_TRUE(write.ok) << write.error;
    const std::string written = file_bytes(path("image.png"));
    EXPECT_TRUE(written == std::string(bytes.begin(), bytes.end())) << written.size() << " bytes";
    EXPECT_EQ(tree().size(), 1u);
}

TEST_F(WriteFile, ExistingFileKeepsItsPermissionBits) {
    UmaskGuard guard(022);
    // 0755 and 0604 cannot come from 0666 under umask 022, so the mode has to be carried over from
    // the old file, not derived anew.
    for (const mode_t mode : {mode_t{0640}, mode_t{0600}, mode_t{0755}, mode_t{0604}}) {
        put_file(path("doc.txt"), "old");
        ASSERT_EQ(::chmod(path("doc.txt").c_str(), mode), 0);
        const tfs::Outcome write = tfs::write_text_file(path("doc.txt"), "new");
        EXPECT_TRUE(write.ok) << write.error;
        EXPECT_EQ(file_bytes(path("doc.txt")), "new");
        EXPECT_EQ(mode_of(path("doc.txt")), mode) << std::oct << mode;
    }
}

TEST_F(WriteFile, FailuresChangeNothing) {
    make_tree({{"folder", "dir"}, {"folder/keep.txt", "file:keep"}, {"doc.txt", "file:old"}});
    const Tree before = tree();
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing/new.txt", "No such file or directory (os error 2)"},
        {"missing/deeper/new.txt", "No such file or directory (os error 2)"},
        {"doc.txt/new.txt", "Not a directory (os error 20)"},
    };
    // The tree is compared after every case, so a folder or file created on the way would be
    // caught.
    for (const auto& c : cases) {
        const tfs::Outcome write = tfs::write_text_file(path(c.name), "content");
        EXPECT_FALSE(write.ok) << c.name;
        EXPECT_EQ(write.error, c.error) << c.name;
        EXPECT_TRUE(tree() == before) << c.name << ": something was created or changed";
    }
}

TEST_F(WriteFile, FailureHalfWayKeepsTheOldContentAndRemovesTheTemporaryFile) {
    // A file size limit makes the write fail after part of the data went out.
    put_file(path("doc.txt"), "the previous version");
    const Tree before = tree();
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going past the limit raises SIGXFSZ, which would end the process; with it ignored, the write
    // fails with EFBIG (27) instead.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    // Only the soft limit drops to 4096 bytes, well under the 100000 written, so it can be raised
    // back afterwards.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const tfs::Outcome write = tfs::write_text_file(path("doc.txt"), std::string(100000, 'z'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(write.ok);
    EXPECT_EQ(write.error, "File too large (os error 27)");
    // The tree equals the state before the write: the old content is intact and no temporary file
    // is left.
    EXPECT_TRUE(tree() == before);
}

TEST_F(WriteFile, ReadOnlyFileIsPermissionDenied) {
    if (is_root()) GTEST_SKIP() << "permission bits do not deny access to root";
    put_file(path("locked.txt"), "old");
    ASSERT_EQ(::chmod(path("locked.txt").c_str(), 0444), 0);
    const Tree before = tree();
    const tfs::Outcome write = tfs::write_text_file(path("locked.txt"), "new");
    EXPECT_EQ(write.error, "Permission denied (os error 13)");
    EXPECT_TRUE(tree() == before);
}

TEST_F(WriteFile, WritableFileInReadOnlyFolderIsStillWritten) {
    if (is_root()) GTEST_SKIP() << "permission bits do not deny access to root";
    make_tree({{"folder", "dir"}, {"folder/doc.txt", "file:old content"}});
    // The folder becomes read-only, so no new entry can be made in it.
    ASSERT_EQ(::chmod(path("folder").c_str(), 0555), 0);
    const tfs::Outcome write = tfs::write_text_file(path("folder/doc.txt"), "new");
    EXPECT_TRUE(write.ok) << write.error;
    // The existing file is still updated in place of its old content.
    EXPECT_TRUE(tree() == Tree({{"folder", "dir"}, {"folder/doc.txt", "file:new"}}));
    const tfs::Outcome create = tfs::write_text_file(path("folder/other.txt"), "new");
    // A new file in the same folder is refused.
    EXPECT_EQ(create.error, "Permission denied (os error 13)");
}

TEST_F(WriteFile, FifoIsWrittenInPlace) {
    make_tree({{"pipe", "fifo"}});
    // Opening the reading end first lets the write go through without blocking.
    const int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    const tfs::Outcome write = tfs::write_text_file(path("pipe"), "through the pipe");
    char buffer[64] = {};
    // The read happens after the write returns, on the non-blocking end, so it sees only what went
    // into the pipe.
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_TRUE(write.ok) << write.error;
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe");
    // The FIFO stays a FIFO; it was written through, not replaced by a regular file.
    EXPECT_TRUE(tree() == Tree({{"pipe", "fifo"}}));
}

struct SymlinkCase {
    const char* name;
    Tree before;
    const char* write_to;
    Tree after;  // the written content is "new"
};

// Lets gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const SymlinkCase& c, std::ostream* out) {
    *out << c.name;
}

class WriteThroughSymlink : public TempDirTest, public ::testing::WithParamInterface<SymlinkCase> {};

TEST_P(WriteThroughSymlink, ReplacesTheFileAndKeepsTheLink) {
    const SymlinkCase& c = GetParam();
    make_tree(c.before);
    const tfs::Outcome write = tfs::write_text_file(path(c.write_to), "new");
    EXPECT_TRUE(write.ok) << write.error;
    // The expected tree is expanded like the links the setup made.
    EXPECT_EQ(tree(), expand(c.after));
}

// In every case the link itself survives with its stored text, and only the file it finally leads
// to changes. The chain case places a decoy under sub, which resolving ../real.txt from the wrong
// folder would hit. The dangling case must create the link's target.
const SymlinkCase symlink_cases[] = {
    {"Absolute",
     {{"real.txt", "file:old"}, {"link", "link:$DIR/real.txt"}},
     "link",
     {{"real.txt", "file:new"}, {"link", "link:$DIR/real.txt"}}},
    {"Relative",
     {{"real.txt", "file:old"}, {"link", "link:real.txt"}},
     "link",
     {{"real.txt", "file:new"}, {"link", "link:real.txt"}}},
    {"RelativeIntoSubfolder",
     {{"sub", "dir"}, {"sub/real.txt", "file:old"}, {"link", "link:sub/real.txt"}},
     "link",
     {{"sub", "dir"}, {"sub/real.txt", "file:new"}, {"link", "link:sub/real.txt"}}},
    {"ChainResolvedFromEachLinksFolder",
     {{"real.txt", "file:old"},
      {"sub", "dir"},
      {"sub/real.txt", "file:decoy"},
      {"sub/second", "link:../real.txt"},
      {"first", "link:sub/second"}},
     "first",
     {{"real.txt", "file:new"},
      {"sub", "dir"},
      {"sub/real.txt", "file:decoy"},
      {"sub/second", "link:../real.txt"},
      {"first", "link:sub/second"}}},
    {"DanglingLinkCreatesItsTarget",
     {{"link", "link:created.txt"}},
     "link",
     {{"created.txt", "file:new"}, {"link", "link:created.txt"}}},
    {"LinkInsideLinkedFolder",
     {{"sub", "dir"}, {"sub/real.txt", "file:old"}, {"alias", "link:sub"}, {"sub/link", "link:real.txt"}},
     "alias/link",
     {{"sub", "dir"}, {"sub/real.txt", "file:new"}, {"alias", "link:sub"}, {"sub/link", "link:real.txt"}}},
};

// The case name becomes the test name suffix, so it must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, WriteThroughSymlink, ::testing::ValuesIn(symlink_cases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WriteFile, LinkedFileKeepsItsPermissionBits) {
    UmaskGuard guard(022);
    make_tree({{"real.txt", "file:old"}, {"link", "link:real.txt"}});
    ASSERT_EQ(::chmod(path("real.txt").c_str(), 0600), 0);
    ASSERT_TRUE(tfs::write_text_file(path("link"), "new").ok);
    // The real file keeps 0600 even though it was written through a link under umask 022.
    EXPECT_EQ(mode_of(path("real.txt")), 0600u);
}

TEST_F(WriteFile, SymlinkLoopIsReported) {
    make_tree({{"a", "link:b"}, {"b", "link:a"}});
    const Tree before = tree();
    // Two links point at each other; the loop is reported with the ELOOP text and nothing is
    // created.
    EXPECT_EQ(tfs::write_text_file(path("a"), "x").error, "Too many levels of symbolic links (os error 40)");
    EXPECT_TRUE(tree() == before);
}

// ---------------------------------------------------------------------------------------------
// rename_file

struct RenameCase {
    const char* name;
    Tree before;
    const char* from;   // "$DIR" is the test directory
    const char* to;
    const char* error;  // empty on success
    Tree after;
};

void PrintTo(const RenameCase& c, std::ostream* out) {
    *out << c.name;
}

class RenameFile : public TempDirTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameFile, MovesOrRefuses) {
    const RenameCase& c = GetParam();
    make_tree(c.before);
    // Both paths are expanded, so cases can spell the same path differently, as in $DIR//a.txt,
    // and expect it treated as one path.
    const tfs::Outcome rename = tfs::rename_file(expand(c.from), expand(c.to));
    EXPECT_EQ(rename.ok, std::string(c.error).empty());
    // The error is expanded too, because it can quote the source path as given.
    EXPECT_EQ(rename.error, expand(c.error));
    EXPECT_EQ(tree(), expand(c.after));
}

const Tree one_file = {{"a.txt", "file:A"}};
const Tree two_files = {{"a.txt", "file:A"}, {"b.txt", "file:B"}};
const Tree file_and_folder = {{"a.txt", "file:A"}, {"sub", "dir"}};

// Every refusal leaves the tree unchanged. The "already exists" message names only the target's
// last component, or the whole path when that is ".." or the root. A dangling link at the target
// counts as existing. Renaming onto the same path succeeds and changes nothing, while a change of
// letter case alone is a real rename.
const RenameCase rename_cases[] = {
    {"PlainRename", one_file, "$DIR/a.txt", "$DIR/b.txt", "", {{"b.txt", "file:A"}}},
    {"IntoSubfolder", file_and_folder, "$DIR/a.txt", "$DIR/sub/a.txt", "",
     {{"sub", "dir"}, {"sub/a.txt", "file:A"}}},
    {"Folder", {{"sub", "dir"}, {"sub/x", "file:X"}}, "$DIR/sub", "$DIR/moved", "",
     {{"moved", "dir"}, {"moved/x", "file:X"}}},
    {"SymlinkMovesAsLink", {{"real", "file:R"}, {"a", "link:real"}}, "$DIR/a", "$DIR/b", "",
     {{"real", "file:R"}, {"b", "link:real"}}},
    {"LetterCaseOnly", one_file, "$DIR/a.txt", "$DIR/A.txt", "", {{"A.txt", "file:A"}}},
    {"SamePath", one_file, "$DIR/a.txt", "$DIR/a.txt", "", one_file},
    {"SamePathDoubledSeparator", one_file, "$DIR/a.txt", "$DIR//a.txt", "", one_file},
    {"SamePathDotComponent", one_file, "$DIR/a.txt", "$DIR/./a.txt", "", one_file},
    {"TargetFileExists", two_files, "$DIR/a.txt", "$DIR/b.txt", "b.txt already exists in that folder.",
     two_files},
    {"TargetFolderExists", file_and_folder, "$DIR/a.txt", "$DIR/sub", "sub already exists in that folder.",
     file_and_folder},
    {"TargetWithTrailingSeparator", file_and_folder, "$DIR/a.txt", "$DIR/sub/",
     "sub already exists in that folder.", file_and_folder},
    {"TargetEndingInDotDot", file_and_folder, "$DIR/a.txt", "$DIR/sub/..",
     "$DIR/sub/.. already exists in that folder.", file_and_folder},
    {"TargetIsRoot", one_file, "$DIR/a.txt", "/", "/ already exists in that folder.", one_file},
    {"DanglingSymlinkAtTargetIsKept", {{"a.txt", "file:A"}, {"b.txt", "link:nowhere"}}, "$DIR/a.txt",
     "$DIR/b.txt", "b.txt already exists in that folder.", {{"a.txt", "file:A"}, {"b.txt", "link:nowhere"}}},
    {"SourceVanished", one_file, "$DIR/gone.txt", "$DIR/b.txt", "$DIR/gone.txt no longer exists on disk.",
     one_file},
    {"SourceVanishedSpelledAsGiven", one_file, "$DIR//./gone.txt", "$DIR/b.txt",
     "$DIR//./gone.txt no longer exists on disk.", one_file},
    {"SourceIsDanglingSymlink", {{"a.txt", "link:nowhere"}}, "$DIR/a.txt", "$DIR/b.txt",
     "$DIR/a.txt no longer exists on disk.", {{"a.txt", "link:nowhere"}}},
    {"TargetFolderMissing", one_file, "$DIR/a.txt", "$DIR/missing/b.txt",
     "No such file or directory (os error 2)", one_file},
    {"TargetBelowAFile", two_files, "$DIR/a.txt", "$DIR/b.txt/c.txt", "Not a directory (os error 20)",
     two_files},
};

INSTANTIATE_TEST_SUITE_P(Cases, RenameFile, ::testing::ValuesIn(rename_cases),
                         [](const auto& test) { return std::string(test.param.name); });

using RenameAcrossFileSystems = TempDirTest;

TEST_F(RenameAcrossFileSystems, IsCrossDeviceError) {
    const char* other = "/dev/shm";
    struct stat here {}, there {};
    // The test skips when /dev/shm is missing, shares the test folder's device or is not writable,
    // since then no cross-device rename can be provoked.
    if (::stat(dir_.c_str(), &here) != 0 || ::stat(other, &there) != 0 || here.st_dev == there.st_dev ||
        ::access(other, W_OK) != 0) {
        GTEST_SKIP() << "no writable folder on another file system";
    }
    put_file(path("a.txt"), "A");
    const std::string target = std::string(other) + "/" + stdfs::path(dir_).filename().string();
    const tfs::Outcome rename = tfs::rename_file(path("a.txt"), target);
    // Removes anything the rename may have made on the other file system and records whether it
    // existed, so that file system is left clean whatever the outcome.
    const bool created = ::unlink(target.c_str()) == 0;
    EXPECT_EQ(rename.error, "Invalid cross-device link (os error 18)");
    EXPECT_FALSE(created);
    // The source stays where it was after the refused move.
    EXPECT_TRUE(tree() == Tree({{"a.txt", "file:A"}}));
}

// The path taken on file systems whose rename cannot refuse to replace an entry.
struct LinkMoveCase {
    const char* name;
    Tree before;
    const char* from;
    const char* to;
    int result;
    Tree after;
};

void PrintTo(const LinkMoveCase& c, std::ostream* out) {
    *out << c.name;
}

class MoveByLink : public TempDirTest, public ::testing::WithParamInterface<LinkMoveCase> {};

TEST_P(MoveByLink, MovesWithoutReplacing) {
    const LinkMoveCase& c = GetParam();
    make_tree(c.before);
    // This helper returns an errno value rather than an Outcome, with 0 for success.
    EXPECT_EQ(tfs::detail::move_without_replacing_by_link(path(c.from), path(c.to)), c.result)
        << std::strerror(c.result);
    EXPECT_EQ(tree(), expand(c.after));
}

// Any existing entry at the target blocks the move with EEXIST, even a dangling link or an empty
// folder, which an ordinary folder rename would replace.
const LinkMoveCase link_move_cases[] = {
    {"File", one_file, "a.txt", "b.txt", 0, {{"b.txt", "file:A"}}},
    {"FileIntoSubfolder", file_and_folder, "a.txt", "sub/a.txt", 0, {{"sub", "dir"}, {"sub/a.txt", "file:A"}}},
    {"Symlink", {{"a", "link:nowhere"}}, "a", "b", 0, {{"b", "link:nowhere"}}},
    {"FolderByRename", {{"sub", "dir"}, {"sub/x", "file:X"}}, "sub", "moved", 0,
     {{"moved", "dir"}, {"moved/x", "file:X"}}},
    {"TargetFileExists", two_files, "a.txt", "b.txt", EEXIST, two_files},
    {"FolderOntoDanglingSymlink", {{"sub", "dir"}, {"b", "link:nowhere"}}, "sub", "b", EEXIST,
     {{"sub", "dir"}, {"b", "link:nowhere"}}},
    {"FolderOntoEmptyFolder", {{"sub", "dir"}, {"other", "dir"}}, "sub", "other", EEXIST,
     {{"sub", "dir"}, {"other", "dir"}}},
    {"SourceMissing", one_file, "gone.txt", "b.txt", ENOENT, one_file},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoveByLink, ::testing::ValuesIn(link_move_cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

using FileStampTest = TempDirTest;

// A save compares stamps to notice a change made elsewhere: every change of size or time shows, the same
// file read twice does not, and a missing file is not an error.
TEST_F(FileStampTest, TellsVersionsApartAndMissingFromUnreadable) {
    const std::string file = path("a.mmd");
    put_file(file, "graph TD\n");
    const tfs::StampOutcome first = tfs::file_stamp(file);
    ASSERT_TRUE(first.found) << first.error;
    // 9 is the length of "graph TD\n".
    EXPECT_EQ(first.stamp.size, 9u);
    // Stamping the same unchanged file twice gives equal stamps.
    EXPECT_EQ(tfs::file_stamp(file).stamp, first.stamp);

    // Same size, another time (set explicitly: two writes may land within one clock tick).
    put_file(file, "graph LR\n");
    // UTIME_OMIT leaves the access time alone; the second entry sets the modification time to a
    // fixed second and nanosecond.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const tfs::StampOutcome touched = tfs::file_stamp(file);
    // The modified time is written as seconds, a dot and nine nanosecond digits.
    EXPECT_EQ(touched.stamp.modified, "1700000000.123456789");
    // The size is unchanged, so only the time can tell the two versions apart.
    EXPECT_NE(touched.stamp, first.stamp);

    const tfs::StampOutcome missing = tfs::file_stamp(path("gone.mmd"));
    EXPECT_FALSE(missing.found);
    // A missing file is not found and has an empty error, which sets it apart from a real failure.
    EXPECT_EQ(missing.error, "");
    const tfs::StampOutcome through_file = tfs::file_stamp(file + "/inside.mmd");
    EXPECT_FALSE(through_file.found);
    // A path through a regular file is also not found but carries the ENOTDIR text, so callers can
    // tell it from plain absence.
    EXPECT_EQ(through_file.error, tfs::os_error_text(ENOTDIR));
}

}  // namespace
