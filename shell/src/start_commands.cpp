/*
 * Keeps the start record on disk for the page's start. start_begin_command reads the previous
 * record to decide whether live rendering begins paused, then writes an empty one.
 * start_settled_command adds the time to the first picture, and end_start adds the clean end. The
 * first two write on worker threads and end_start on the main thread. All three go through
 * record_lock and number their writes, so a late stale write never replaces a newer record.
 */
#include "start_commands.hpp"

#include "bridge_handlers.hpp"
#include "filesystem.hpp"
#include "program_folders.hpp"
#include "shell_state.hpp"
#include "start_record.hpp"
#include "worker_reply.hpp"

#include <glib.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

namespace tessaline {
namespace {

std::string start_folder() { return program_folder(g_get_user_state_dir()); }
std::string start_file() { return start_folder() + "/start.json"; }

// Writes go to worker threads and may finish out of order; each carries a number, and a write older than
// the one already on disk is dropped.
std::mutex record_lock;
std::uint64_t last_written = 0;
std::uint64_t last_issued = 0;

void write_record_locked(std::uint64_t number, const StartRecord& record) {
    // Example: begin issues 1 and settled issues 2. If the worker for 2 takes the lock first,
    // write 1 arrives later with 1 <= 2 and is dropped. A number counts as written even when the
    // folder cannot be made.
    if (number <= last_written) return;
    last_written = number;
    if (g_mkdir_with_parents(start_folder().c_str(), 0700) != 0) return;
    // A record that cannot be written only costs the guard for one start; the page goes on either way.
    (void)fs::write_text_file(start_file(), start_record_text(record));
}

// Precondition: start_began_us is set. Microseconds become whole milliseconds by truncation, so
// 1,234,567 µs gives 1234.
std::int64_t elapsed_ms(const Shell& shell) { return (g_get_monotonic_time() - *shell.start_began_us) / 1000; }

}  // namespace

void start_begin_command(Shell& shell, const StartBeginArgs&, Reply reply) {
    shell.start_began_us = g_get_monotonic_time();
    shell.start_settled_after_ms.reset();
    const std::uint64_t number = ++last_issued;
    answer_from_worker(
        [number] {
            const std::lock_guard lock(record_lock);
            const fs::Outcome previous = fs::read_text_file(start_file(), 4096);
            const std::optional<StartRecord> record = previous.ok ? parse_start_record(previous.value) : std::nullopt;
            // A missing, unreadable or unparsable previous record leaves rendering live; only a
            // record judged stuck pauses it.
            const bool paused = record.has_value() && start_was_stuck(*record);
            // The empty record stays on disk until this start settles or ends. A crash before
            // either leaves it in place, and the next start reads it as stuck.
            write_record_locked(number, StartRecord{});
            return WorkAnswer{true, nlohmann::json{{"paused", paused}}, {}};
        },
        std::move(reply));
}

void start_settled_command(Shell& shell, const StartSettledArgs&, Reply reply) {
    // Only the first picture of a begun start is recorded; later calls answer null without
    // writing.
    if (!shell.start_began_us || shell.start_settled_after_ms) return reply.resolve(nullptr);
    shell.start_settled_after_ms = elapsed_ms(shell);
    const StartRecord record{shell.start_settled_after_ms, std::nullopt};
    const std::uint64_t number = ++last_issued;
    answer_from_worker(
        [number, record] {
            const std::lock_guard lock(record_lock);
            write_record_locked(number, record);
            return WorkAnswer{true, nullptr, {}};
        },
        std::move(reply));
}

void end_start(Shell& shell) {
    if (!shell.start_began_us) return;
    const StartRecord record{shell.start_settled_after_ms, elapsed_ms(shell)};
    // Cleared so that a second call writes nothing.
    shell.start_began_us.reset();
    const std::lock_guard lock(record_lock);
    write_record_locked(++last_issued, record);
}

}  // namespace tessaline
