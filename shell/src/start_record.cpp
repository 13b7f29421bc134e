/*
 * Turns the start record into a small JSON object and back, and judges a record against the
 * first-picture deadline.
 */
#include "start_record.hpp"

#include <nlohmann/json.hpp>

namespace tessaline {
namespace {

std::optional<std::int64_t> milliseconds(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    // A missing key, a non-integer or a negative count reads as absent rather than spoiling the
    // whole record.
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<std::int64_t>();
    if (value < 0) return std::nullopt;
    return value;
}

}  // namespace

bool start_was_stuck(const StartRecord& record) {
    // With the 20000 ms deadline: settled at 19000 is fine, and settled at 25000 is stuck even if
    // the run then ended. Never settled but ended at 5000 is fine. Ended at exactly 20000, or
    // neither value present, is stuck.
    if (record.settled_after_ms && *record.settled_after_ms <= kFirstPictureDeadlineMs) return false;
    if (!record.settled_after_ms && record.ended_after_ms && *record.ended_after_ms < kFirstPictureDeadlineMs) {
        return false;
    }
    return true;
}

std::string start_record_text(const StartRecord& record) {
    nlohmann::json object = nlohmann::json::object();
    // Absent values are written as null, for example {"endedAfterMs":null,"settledAfterMs":1234}.
    object["settledAfterMs"] = record.settled_after_ms ? nlohmann::json(*record.settled_after_ms) : nlohmann::json();
    object["endedAfterMs"] = record.ended_after_ms ? nlohmann::json(*record.ended_after_ms) : nlohmann::json();
    return object.dump() + "\n";
}

std::optional<StartRecord> parse_start_record(std::string_view text) {
    // Parsing without exceptions turns bad text into a discarded value, which is not an object.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    return StartRecord{milliseconds(object, "settledAfterMs"), milliseconds(object, "endedAfterMs")};
}

}  // namespace tessaline
