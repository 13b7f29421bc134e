#include "start_record.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tessaline {
namespace {

TEST(StartRecord, StuckWhenNoFirstPictureCameWithinTheDeadline) {
    const struct {
        std::optional<std::int64_t> settled;
        std::optional<std::int64_t> ended;
        bool stuck;
    } cases[] = {
        {1200, std::nullopt, false},          // first picture in time, killed later
        {1200, 600000, false},                // a normal run
        {kFirstPictureDeadlineMs, 30000, false},
        {kFirstPictureDeadlineMs + 1, 30000, true},  // the picture came, but far too late
        {std::nullopt, std::nullopt, true},   // frozen and killed, or crashed, before any picture
        {std::nullopt, 3000, false},          // closed by the user before the picture came
        {std::nullopt, kFirstPictureDeadlineMs, true},  // waited the whole deadline and gave up
        {std::nullopt, 90000, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(start_was_stuck(StartRecord{c.settled, c.ended}), c.stuck)
            << "settled " << c.settled.value_or(-1) << ", ended " << c.ended.value_or(-1);
    }
}

TEST(StartRecord, ReadsBackWhatItWrites) {
    for (const StartRecord& record : {StartRecord{}, StartRecord{1500, std::nullopt}, StartRecord{std::nullopt, 2500},
                                      StartRecord{40000, 3600000}}) {
        EXPECT_EQ(parse_start_record(start_record_text(record)), record);
    }
}

TEST(StartRecord, RefusesTextThatIsNotARecordAndIgnoresWrongFields) {
    for (const char* text : {"", "null", "[1,2]", "{\"settledAfterMs\":", "\"text\""}) {
        EXPECT_EQ(parse_start_record(text), std::nullopt) << text;
    }
    EXPECT_EQ(parse_start_record(R"({"settledAfterMs":"soon","endedAfterMs":-5})"), StartRecord{});
    EXPECT_EQ(parse_start_record(R"({"settledAfterMs":1.5,"endedAfterMs":700,"other":true})"),
              (StartRecord{std::nullopt, 700}));
}

}  // namespace
}  // namespace tessaline
