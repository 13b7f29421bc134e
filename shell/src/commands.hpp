// The command set the page may send, and the dispatch of one page request to its handler.
#pragma once

#include "bridge_request.hpp"
#include "command_reply.hpp"

#include <span>
#include <string_view>

namespace tessaline {

struct CommandEntry {
    bridge::CommandSignature signature;
    CommandHandler handler;
};

std::span<const CommandEntry> command_table();
const CommandEntry* find_command(std::string_view name);

// Checks the request (known, permitted for the window, arguments) and runs the command; every refusal
// and every result goes through the reply.
void dispatch(Shell& shell, std::string_view window_label, const nlohmann::json& message, Reply reply);

}  // namespace tessaline
