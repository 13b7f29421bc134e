// tessaline:// links among a command line: collected when the program starts and on every hand-over
// from a second launch, and read by the page when it mounts.
#pragma once

#include "command_reply.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// The arguments that are URLs of `scheme`, in order, with the scheme written in lower case.
std::vector<std::string> collect_scheme_urls(const std::vector<std::string>& arguments, std::string_view scheme);

// Takes the links of a command line: when there are any, they become the current URLs and one
// "deep-link" event carries them to the page.
void receive_command_line(Shell& shell, const std::vector<std::string>& arguments);

}  // namespace tessaline
