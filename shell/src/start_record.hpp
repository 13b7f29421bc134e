// What the program remembers of its last start, so that a document that froze or crashed the program
// while it was being shown cannot do so again at every start: when the page began, how long it took to
// show its first picture, and when the run ended cleanly. Kept as a small JSON file under
// $XDG_STATE_HOME/tessaline/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline {

// A start that has not shown its first picture this long after the page began is taken as stuck.
inline constexpr std::int64_t kFirstPictureDeadlineMs = 20000;

struct StartRecord {
    // Milliseconds from the page's start to its first picture (or first error, or an empty document).
    std::optional<std::int64_t> settled_after_ms;
    // Milliseconds from the page's start to the clean end of the run; missing after a crash or a kill.
    std::optional<std::int64_t> ended_after_ms;

    bool operator==(const StartRecord&) const = default;
};

// Whether the start the record describes got stuck: no first picture within the deadline, and not a run
// the user simply closed before the deadline.
bool start_was_stuck(const StartRecord& record);

std::string start_record_text(const StartRecord& record);
// The record in `text`, or nothing when it is not one.
std::optional<StartRecord> parse_start_record(std::string_view text);

}  // namespace tessaline
