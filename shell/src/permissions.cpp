#include "permissions.hpp"

#include <algorithm>
#include <span>

namespace tessaline {
namespace {

constexpr std::string_view kMainWindowCommands[] = {
    // file and menu commands
    "read_text_file", "write_text_file", "write_binary_file", "rename_file", "set_menu_language",
    "platform_summary",
    // application information
    "app_info",
    // native dialogs and the URL opener
    "dialog_open", "dialog_save", "dialog_message", "open_url",
    // its own window and the event channel
    "window_destroy", "event_listen", "event_unlisten",
    // tessaline:// URLs the program was started with
    "deep_link_current",
    // the PlantUML worker
    "plantuml_start", "plantuml_render", "plantuml_stop",
    // the program's own secrets in the credential store
    "secret_read", "secret_write", "secret_delete",
};

constexpr std::string_view kAutomationCommands[] = {"automation_dialog_answers", "automation_menu_labels",
                                                      "automation_cloud_config"};

struct WindowPermissions {
    std::string_view window;
    std::span<const std::string_view> commands;
};

constexpr WindowPermissions kPermissions[] = {{"main", kMainWindowCommands}};

bool contains(std::span<const std::string_view> list, std::string_view command) {
    return std::find(list.begin(), list.end(), command) != list.end();
}

}  // namespace

bool is_permitted(std::string_view window_label, std::string_view command, bool automation) {
    for (const auto& entry : kPermissions) {
        if (entry.window != window_label) continue;
        return contains(entry.commands, command) || (automation && contains(kAutomationCommands, command));
    }
    return false;
}

}  // namespace tessaline
