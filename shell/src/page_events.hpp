// The event channel from shell to page, and the page's control over its own window.
#pragma once

#include "command_reply.hpp"

#include <string>
#include <string_view>

namespace tessaline {

// The script that delivers one event to the page as a "tessaline:event" DOM event.
std::string page_event_script(std::string_view event, const nlohmann::json& payload);

// Sends an event to every listener of the page; a failure is ignored.
void emit_page_event(Shell& shell, std::string_view event, const nlohmann::json& payload = nullptr);

bool page_listens(const Shell& shell, std::string_view event);
void forget_page_listeners(Shell& shell);

}  // namespace tessaline
