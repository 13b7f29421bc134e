// Which addresses the shell hands to the desktop's default handler: http, https and mailto only, never
// one with control characters (a line break can smuggle a second header or argument into a mail client),
// and no mailto address that asks to attach a file (some mail clients attach the named local file).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaline {

// The refusal text for the page, or nothing when the address may be opened.
std::optional<std::string> url_refusal(std::string_view url);

}  // namespace tessaline
