// The start guard: the page says when it began and when its first picture was shown; the window's end
// closes the record. A start after one that got stuck begins with live rendering paused.
#pragma once

#include "command_reply.hpp"

namespace tessaline {

// {} → {paused}: remembers that the page began, and whether the start before got stuck.
void start_begin_command(Shell& shell, const nlohmann::json& args, Reply reply);
// {} → null: remembers that the page showed its first picture (only the first call counts).
void start_settled_command(Shell& shell, const nlohmann::json& args, Reply reply);

// The run ends cleanly: written at once, before the program goes.
void end_start(Shell& shell);

}  // namespace tessaline
