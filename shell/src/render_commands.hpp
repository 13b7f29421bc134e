// Commands of the main page that the render host answers: draw a diagram, stop waiting for one, load an
// engine ahead of its first diagram.
#pragma once

#include "command_reply.hpp"

namespace tessaline {

void render_diagram_command(Shell& shell, const nlohmann::json& args, Reply reply);
void render_cancel_command(Shell& shell, const nlohmann::json& args, Reply reply);
void render_warm_up_command(Shell& shell, const nlohmann::json& args, Reply reply);
// The render host page: it has loaded and answers calls from now on.
void render_host_ready_command(Shell& shell, const nlohmann::json& args, Reply reply);
// Automation only: ends the render host's process as a crash would.
void render_host_crash_command(Shell& shell, const nlohmann::json& args, Reply reply);

}  // namespace tessaline
