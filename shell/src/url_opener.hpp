// Opens web addresses with the desktop's default handler, without waiting for it.
#pragma once

#include "command_reply.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace tessaline {

// Only addresses that a browser or mail program should receive (see url_policy.hpp); anything else
// (file:, custom schemes that would start other programs) is refused.
bool is_openable_url(std::string_view url);

// Starts the default handler; `finished` (may be empty) then receives an error text, empty on success.
void open_url(const std::string& url, std::function<void(std::string)> finished);

}  // namespace tessaline
