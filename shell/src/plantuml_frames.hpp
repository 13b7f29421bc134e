// The frames exchanged with the PlantUML worker over its standard input and output (big-endian integers):
//   request: int32 id, int8 flags (bit 0: dark), int32 length, UTF-8 source
//   reply:   int32 id, int8 status, then for status 0 (SVG) and 2 (worker failure) int32 length and text,
//            for status 1 (diagram error) int32 1-based line (0 when unknown), int32 length and message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline::plantuml {

enum class ReplyStatus : std::uint8_t { Svg = 0, DiagramError = 1, WorkerFailure = 2 };

struct Reply {
    std::uint32_t id = 0;
    ReplyStatus status = ReplyStatus::Svg;
    std::uint32_t line = 0;
    std::string text;
};

std::string encode_request(std::uint32_t id, bool dark, std::string_view source);

// Takes one complete reply from the front of `buffer` (removing it), or nothing when the buffer does not
// yet hold a whole frame. Sets `malformed` when the bytes cannot be a reply at all.
std::optional<Reply> take_reply(std::string& buffer, bool& malformed);

// The text the page sees for a diagram error: the message, and the line when known.
std::string diagram_error_text(const Reply& reply);

}  // namespace tessaline::plantuml
