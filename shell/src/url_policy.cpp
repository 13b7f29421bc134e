/*
 * Decides whether an address may go to the desktop handler through three checks in order. The
 * scheme must be http, https or mailto. The address must hold no control character, raw or
 * percent-escaped. A mailto address must not ask for an attachment. The first failing check
 * supplies the refusal text; passing all three gives nothing.
 */
#include "url_policy.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessaline {
namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes{"http", "https", "mailto"};

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) before the first ":".
std::optional<std::string> scheme_of(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return std::nullopt;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return lowered(scheme);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; a broken escape stays as written.
std::string percent_decoded(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the percent sign. "%41" becomes "A", while "%zz"
        // stays as written, as does "%4" at the end.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

bool has_control_character(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x00 to 0x1f and 0x7f count as control characters. Bytes from 0x80 upward, as in
        // UTF-8 text, pass.
        return byte < 0x20 || byte == 0x7f;
    });
}

// Whether a mailto address's header fields name "attach" or "attachment", in any case or escaping.
bool asks_to_attach(std::string_view url) {
    const std::size_t query = url.find('?');
    if (query == std::string_view::npos) return false;
    std::string_view fields = url.substr(query + 1);
    while (!fields.empty()) {
        const std::size_t end = std::min(fields.find('&'), fields.size());
        const std::string_view field = fields.substr(0, end);
        // Fields are split at '&', and a field's name is the part before '=', or the whole field
        // if it has none. "?%61ttach=x" decodes to "attach" and "?Attachment=x" lowers to
        // "attachment", so both are caught.
        const std::string name = lowered(percent_decoded(field.substr(0, std::min(field.find('='), field.size()))));
        if (name == "attach" || name == "attachment") return true;
        fields = end < fields.size() ? fields.substr(end + 1) : std::string_view{};
    }
    return false;
}

}  // namespace

std::optional<std::string> url_refusal(std::string_view url) {
    const std::optional<std::string> scheme = scheme_of(url);
    // An address with no valid scheme gets the same refusal as one with another scheme.
    const bool openable = scheme && std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), *scheme) != kOpenableSchemes.end();
    if (!openable) return "Only http, https and mailto addresses can be opened: " + std::string(url);
    // Escaped control characters reach the handler decoded, so both forms count.
    if (has_control_character(url) || has_control_character(percent_decoded(url))) {
        return "Addresses with line breaks or other control characters cannot be opened.";
    }
    if (*scheme == "mailto" && asks_to_attach(url)) {
        return "Mail addresses that attach files cannot be opened.";
    }
    return std::nullopt;
}

}  // namespace tessaline
