// Native open, save and message dialogs. They answer the page when the user is done; the main loop keeps
// running meanwhile. Under automation, queued answers stand in for the next dialogs.
#pragma once

#include "command_reply.hpp"

namespace tessaline {

void dialog_open_command(Shell& shell, const nlohmann::json& args, Reply reply);
void dialog_save_command(Shell& shell, const nlohmann::json& args, Reply reply);
void dialog_message_command(Shell& shell, const nlohmann::json& args, Reply reply);
void automation_dialog_answers_command(Shell& shell, const nlohmann::json& args, Reply reply);

}  // namespace tessaline
