/*
 * Encodes render requests for the PlantUML worker and decodes its replies, writing and reading
 * big-endian 32-bit integers byte by byte. Replies are decoded incrementally from a buffer that
 * accumulates stream bytes, and only whole frames are consumed from it.
 */
#include "plantuml_frames.hpp"

namespace tessaline::plantuml {
namespace {

// The largest reply text accepted (256 MiB); a larger length is taken as corrupt data rather than
// waited for.
constexpr std::uint32_t kMaxFrameText = 256u * 1024u * 1024u;

void put_u32(std::string& out, std::uint32_t value) {
    out += static_cast<char>((value >> 24) & 0xff);
    out += static_cast<char>((value >> 16) & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
    out += static_cast<char>(value & 0xff);
}

// The caller must have checked that four bytes exist from `at`; the unsigned char cast keeps bytes
// above 0x7f from sign-extending.
std::uint32_t get_u32(const std::string& in, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

}  // namespace

// For id 7, dark and source "ab" the frame is 00 00 00 07, 01, 00 00 00 02, 'a' 'b': 11 bytes, 9
// of them fixed header.
std::string encode_request(std::uint32_t id, bool dark, std::string_view source) {
    std::string frame;
    frame.reserve(9 + source.size());
    put_u32(frame, id);
    frame += static_cast<char>(dark ? 1 : 0);
    put_u32(frame, static_cast<std::uint32_t>(source.size()));
    frame.append(source);
    return frame;
}

std::optional<Reply> take_reply(std::string& buffer, bool& malformed) {
    malformed = false;
    // Five bytes (id and status) must be present before the status can be judged.
    if (buffer.size() < 5) return std::nullopt;
    Reply reply;
    reply.id = get_u32(buffer, 0);
    const auto status = static_cast<unsigned char>(buffer[4]);
    // A status above 2 can never become valid with more bytes, so it is malformed rather than
    // incomplete.
    if (status > 2) {
        malformed = true;
        return std::nullopt;
    }
    reply.status = static_cast<ReplyStatus>(status);
    std::size_t at = 5;
    if (reply.status == ReplyStatus::DiagramError) {
        if (buffer.size() < at + 4) return std::nullopt;
        reply.line = get_u32(buffer, at);
        at += 4;
    }
    if (buffer.size() < at + 4) return std::nullopt;
    const std::uint32_t length = get_u32(buffer, at);
    if (length > kMaxFrameText) {
        malformed = true;
        return std::nullopt;
    }
    at += 4;
    // Nothing is erased until the whole frame is present, so a partial frame stays in the buffer
    // for the next read.
    if (buffer.size() < at + length) return std::nullopt;
    reply.text = buffer.substr(at, length);
    buffer.erase(0, at + length);
    return reply;
}

std::string diagram_error_text(const Reply& reply) {
    if (reply.line == 0) return reply.text;
    return reply.text + " (line " + std::to_string(reply.line) + ")";
}

}  // namespace tessaline::plantuml
