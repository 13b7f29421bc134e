// Registers the program with the desktop as the handler of tessaline:// links: a hidden desktop entry for
// the current user, made the default handler of the scheme's MIME type, and a refresh of the desktop's
// database of entries.
#pragma once

#include <string>
#include <string_view>

namespace tessaline {

inline constexpr std::string_view kHandlerEntryName = "tessaline-url-handler.desktop";

// One argument of an Exec line, quoted and escaped as desktop entries require.
std::string quote_exec_argument(std::string_view argument);

// The desktop entry that starts `executable` with the link as its argument.
std::string handler_desktop_entry(std::string_view executable, std::string_view scheme);

// Does the registration for `executable`. Returns false with a description in `error` on failure.
bool register_url_scheme(const std::string& executable, std::string_view scheme, std::string& error);

// The path of the running executable.
std::string current_executable();

}  // namespace tessaline
