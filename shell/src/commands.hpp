// The dispatch of one page request to its handler; the commands themselves are declared in
// bridge/commands.json (bridge_handlers.hpp is made from it).
#pragma once

#include "bridge_handlers.hpp"

#include <string_view>

namespace tessaline {

const CommandEntry* find_command(std::string_view name);

// Checks the request (known, permitted for the window, arguments) and runs the command; every refusal
// and every result goes through the reply.
void dispatch(Shell& shell, std::string_view window_label, const nlohmann::json& message, Reply reply);

}  // namespace tessaline
