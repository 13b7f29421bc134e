/*
 * Picks deep-link URLs out of command-line arguments and hands them to the page. A non-empty set
 * replaces the stored one and is pushed as a "deep-link" event. deep_link_current_command lets the
 * page ask for the stored set later.
 */
#include "deep_links.hpp"

#include "bridge_handlers.hpp"
#include "app_config.hpp"
#include "page_events.hpp"
#include "shell_state.hpp"

#include <algorithm>
#include <cctype>

namespace tessaline {
namespace {

bool is_scheme_char(unsigned char c, bool first) {
    // isalpha and isdigit follow the current C locale; in the default locale only ASCII letters
    // and digits pass.
    if (std::isalpha(c)) return true;
    return !first && (std::isdigit(c) || c == '+' || c == '-' || c == '.');
}

bool has_control_or_space(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

std::vector<std::string> collect_scheme_urls(const std::vector<std::string>& arguments, std::string_view scheme) {
    std::vector<std::string> urls;
    for (const std::string& argument : arguments) {
        const auto colon = argument.find(':');
        // The first colon must come right after as many characters as the scheme has.
        // "tessaline:x" passes this test and "tessalinex:y" does not. Any space or control
        // character anywhere drops the argument.
        if (colon == std::string::npos || colon != scheme.size() || has_control_or_space(argument)) continue;
        std::string lowered;
        bool valid = true;
        for (std::size_t i = 0; i < colon; ++i) {
            const auto c = static_cast<unsigned char>(argument[i]);
            valid = valid && is_scheme_char(c, i == 0);
            lowered += static_cast<char>(std::tolower(c));
        }
        if (!valid || lowered != scheme) continue;
        // Only the scheme part is lowered: "TessaLine:Open/A" becomes "tessaline:Open/A".
        urls.push_back(lowered + argument.substr(colon));
    }
    return urls;
}

void receive_command_line(Shell& shell, const std::vector<std::string>& arguments) {
    std::vector<std::string> urls = collect_scheme_urls(arguments, config::kUrlScheme);
    // A command line with no matching URL leaves the earlier set in place and sends no event.
    if (urls.empty()) return;
    shell.current_urls = std::move(urls);
    emit_page_event(shell, "deep-link", shell.current_urls);
}

void deep_link_current_command(Shell& shell, const DeepLinkCurrentArgs&, Reply reply) {
    // When no URL has been received, the page gets null rather than an empty list.
    if (shell.current_urls.empty()) return reply.resolve(nullptr);
    reply.resolve(shell.current_urls);
}

}  // namespace tessaline
