/*
 * Tests the byte framing used to talk to the PlantUML worker process, and the command line that
 * starts that process. A request is a 4-byte big-endian id, a flag byte, a 4-byte length and the
 * text. A reply is an id, a status byte, a line number only when the status is a diagram error,
 * then a length and the text. take_reply removes complete frames from the front of a growing
 * buffer and sets a flag when a frame cannot be valid.
 */
#include "plantuml_frames.hpp"
#include "plantuml_worker.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessaline::plantuml {
namespace {

// Big-endian: 0x01020304 becomes the bytes 01 02 03 04.
std::string u32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 8) & 0xff),
            static_cast<char>(v & 0xff)};
}

TEST(PlantUmlFrames, RequestLayout) {
    // The length 4 is the byte count of "A->B"; true is sent as the byte 0x01.
    EXPECT_EQ(encode_request(0x01020304, true, "A->B"), u32(0x01020304) + '\x01' + u32(4) + "A->B");
    EXPECT_EQ(encode_request(7, false, ""), u32(7) + '\x00' + u32(0));
}

TEST(PlantUmlFrames, RepliesArriveInPiecesAndBackToBack) {
    const std::string svg = u32(1) + '\x00' + u32(5) + "<svg>";
    // Status 1 carries a line field (3) before the length (7 = "Syntax?").
    const std::string error = u32(2) + '\x01' + u32(3) + u32(7) + "Syntax?";
    const std::string failure = u32(3) + '\x02' + u32(4) + "oops";
    const std::string stream = svg + error + failure;

    // Feed one byte at a time: a reply appears exactly when its last byte has arrived.
    std::string buffer;
    std::vector<Reply> replies;
    for (char byte : stream) {
        buffer += byte;
        // Starting at true each time proves that take_reply writes false on every call, including
        // calls that return nothing.
        bool malformed = true;
        while (auto reply = take_reply(buffer, malformed)) replies.push_back(*reply);
        ASSERT_FALSE(malformed);
    }
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].status, ReplyStatus::Svg);
    EXPECT_EQ(replies[0].text, "<svg>");
    EXPECT_EQ(replies[1].status, ReplyStatus::DiagramError);
    EXPECT_EQ(replies[1].line, 3u);
    EXPECT_EQ(diagram_error_text(replies[1]), "Syntax? (line 3)");
    EXPECT_EQ(replies[2].status, ReplyStatus::WorkerFailure);
    // An empty buffer shows that each reply's bytes were consumed.
    EXPECT_TRUE(buffer.empty());
}

TEST(PlantUmlFrames, UnknownStatusOrHugeLengthIsMalformed) {
    // Status 9 is unknown, and a length of 0x7fffffff is rejected at once rather than waited for.
    for (std::string bytes : {u32(1) + '\x09' + u32(0), u32(1) + '\x00' + u32(0x7fffffff)}) {
        bool malformed = false;
        EXPECT_FALSE(take_reply(bytes, malformed).has_value());
        EXPECT_TRUE(malformed);
    }
}

TEST(PlantUmlFrames, ErrorWithoutLineIsTheMessageAlone) {
    // The fields are id, status, line and text; a line of 0 adds no "(line N)" suffix.
    EXPECT_EQ(diagram_error_text({1, ReplyStatus::DiagramError, 0, "No diagram"}), "No diagram");
}

TEST(PlantUmlWorker, CommandForbidsNetworkAndKeepsTheJvmSmall) {
    const auto command = worker_command({"/usr/bin/java", "/opt/p/plantuml.jar", "/opt/p/plantuml-worker.jar"});
    const auto has = [&](const std::string& part) { return std::find(command.begin(), command.end(), part) != command.end(); };
    EXPECT_EQ(command.front(), "/usr/bin/java");
    EXPECT_TRUE(has("-DPLANTUML_SECURITY_PROFILE=SANDBOX"));
    EXPECT_TRUE(has("-Xmx128m"));
    EXPECT_TRUE(has("-Djava.awt.headless=true"));
    // The two jars are joined with ':' into one classpath argument.
    EXPECT_TRUE(has("/opt/p/plantuml.jar:/opt/p/plantuml-worker.jar"));
    // The worker's main class must come last.
    EXPECT_EQ(command.back(), "tessaline.plantuml.PlantUmlWorker");
}

}  // namespace
}  // namespace tessaline::plantuml
