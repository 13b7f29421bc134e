#include "commands.hpp"

#include "cloud_config_command.hpp"
#include "deep_links.hpp"
#include "dialogs.hpp"
#include "file_commands.hpp"
#include "menu.hpp"
#include "page_events.hpp"
#include "permissions.hpp"
#include "plantuml_commands.hpp"
#include "render_commands.hpp"
#include "secrets.hpp"
#include "shell_state.hpp"
#include "start_commands.hpp"
#include "store_commands.hpp"
#include "url_opener.hpp"

#include <vector>

namespace tessaline {
namespace {

using bridge::ArgType;

const std::vector<CommandEntry>& table() {
    static const std::vector<CommandEntry> commands{
        {{"read_text_file", {{"path", ArgType::Path}}}, read_text_file_command},
        {{"write_text_file", {{"path", ArgType::Path}, {"content", ArgType::String}}}, write_text_file_command},
        {{"write_binary_file", {{"path", ArgType::Path}, {"bytes", ArgType::Bytes}}}, write_binary_file_command},
        {{"rename_file", {{"from", ArgType::Path}, {"to", ArgType::Path}}}, rename_file_command},
        {{"set_menu_language", {{"language", ArgType::String}}}, set_menu_language_command},
        {{"platform_summary", {}}, platform_summary_command},
        {{"app_info", {}}, app_info_command},
        {{"dialog_open",
          {{"filters", ArgType::Filters, false}, {"multiple", ArgType::Bool, false},
           {"directory", ArgType::Bool, false}, {"title", ArgType::String, false}}},
         dialog_open_command},
        {{"dialog_save",
          {{"defaultPath", ArgType::Path, false}, {"filters", ArgType::Filters, false},
           {"title", ArgType::String, false}}},
         dialog_save_command},
        {{"dialog_message",
          {{"message", ArgType::String}, {"title", ArgType::String, false}, {"kind", ArgType::String, false},
           {"okLabel", ArgType::String}, {"cancelLabel", ArgType::String}}},
         dialog_message_command},
        {{"open_url", {{"url", ArgType::String}}}, open_url_command},
        {{"window_destroy", {}}, window_destroy_command},
        {{"event_listen", {{"event", ArgType::String}}}, event_listen_command},
        {{"event_unlisten", {{"event", ArgType::String}}}, event_unlisten_command},
        {{"deep_link_current", {}}, deep_link_current_command},
        {{"plantuml_start", {}}, plantuml_start_command},
        {{"plantuml_render", {{"lines", ArgType::StringList}, {"dark", ArgType::Bool, false}}}, plantuml_render_command},
        {{"plantuml_stop", {}}, plantuml_stop_command},
        {{"render_diagram", {{"request", ArgType::Object}}}, render_diagram_command},
        {{"render_cancel", {{"id", ArgType::String}}}, render_cancel_command},
        {{"render_warm_up", {{"language", ArgType::String}}}, render_warm_up_command},
        {{"render_host_ready", {}}, render_host_ready_command},
        {{"start_begin", {}}, start_begin_command},
        {{"start_settled", {}}, start_settled_command},
        {{"store_read", {{"name", ArgType::String}}}, store_read_command},
        {{"store_write", {{"name", ArgType::String}, {"text", ArgType::String}}}, store_write_command},
        {{"secret_read", {{"name", ArgType::String}}}, secret_read_command},
        {{"secret_write", {{"name", ArgType::String}, {"value", ArgType::String}}}, secret_write_command},
        {{"secret_delete", {{"name", ArgType::String}}}, secret_delete_command},
        {{"automation_dialog_answers", {{"answers", ArgType::Array}}}, automation_dialog_answers_command},
        {{"automation_menu_labels", {}}, automation_menu_labels_command},
        {{"automation_cloud_config", {}}, automation_cloud_config_command},
        {{"automation_render_host_crash", {}}, render_host_crash_command},
    };
    return commands;
}

}  // namespace

std::span<const CommandEntry> command_table() { return table(); }

const CommandEntry* find_command(std::string_view name) {
    for (const CommandEntry& entry : table()) {
        if (entry.signature.name == name) return &entry;
    }
    return nullptr;
}

void dispatch(Shell& shell, std::string_view window_label, const nlohmann::json& message, Reply reply) {
    bridge::Request request;
    if (auto refusal = bridge::parse_request(message, request)) return reply.reject(*refusal);
    const CommandEntry* entry = find_command(request.command);
    if (entry == nullptr) return reply.reject(bridge::unknown_command_text(request.command));
    if (!is_permitted(window_label, request.command, shell.automation)) {
        return reply.reject(bridge::not_permitted_text(request.command, window_label));
    }
    if (auto refusal = bridge::check_arguments(entry->signature, request.args)) return reply.reject(*refusal);
    entry->handler(shell, request.args, std::move(reply));
}

}  // namespace tessaline
