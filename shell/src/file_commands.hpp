// Commands that read, write and rename files, and the two information commands.
#pragma once

#include "command_reply.hpp"

namespace tessaline {

void read_text_file_command(Shell& shell, const nlohmann::json& args, Reply reply);
void write_text_file_command(Shell& shell, const nlohmann::json& args, Reply reply);
void write_binary_file_command(Shell& shell, const nlohmann::json& args, Reply reply);
void rename_file_command(Shell& shell, const nlohmann::json& args, Reply reply);
void platform_summary_command(Shell& shell, const nlohmann::json& args, Reply reply);
void app_info_command(Shell& shell, const nlohmann::json& args, Reply reply);

}  // namespace tessaline
