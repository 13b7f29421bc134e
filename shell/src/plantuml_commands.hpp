// Commands through which the page's PlantUML engine uses the worker.
#pragma once

#include "command_reply.hpp"

namespace tessaline {

void plantuml_start_command(Shell& shell, const nlohmann::json& args, Reply reply);
void plantuml_render_command(Shell& shell, const nlohmann::json& args, Reply reply);
void plantuml_stop_command(Shell& shell, const nlohmann::json& args, Reply reply);

}  // namespace tessaline
