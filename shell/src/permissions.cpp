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
    // diagrams drawn by the render host
    "render_diagram", "render_cancel", "render_warm_up",
    // the program's own secrets in the credential store
    "secret_read", "secret_write", "secret_delete",
    // the workspace and settings files
    "store_read", "store_write",
    // the start guard
    "start_begin", "start_settled",
};

// The render host page draws diagrams (PlantUML's by the worker the shell keeps) and says when it is ready.
constexpr std::string_view kRenderHostCommands[] = {"render_host_ready", "plantuml_start", "plantuml_render",
                                                     "plantuml_stop"};

constexpr std::string_view kAutomationCommands[] = {"automation_dialog_answers", "automation_menu_labels",
                                                      "automation_cloud_config", "automation_render_host_crash"};

struct WindowPermissions {
    std::string_view window;
    std::span<const std::string_view> commands;
};

constexpr WindowPermissions kPermissions[] = {{"main", kMainWindowCommands},
                                             {"render-host", kRenderHostCommands}};

bool contains(std::span<const std::string_view> list, std::string_view command) {
    return std::find(list.begin(), list.end(), command) != list.end();
}

}  // namespace

bool is_permitted(std::string_view window_label, std::string_view command, bool automation) {
    for (const auto& entry : kPermissions) {
        if (entry.window != window_label) continue;
        if (contains(entry.commands, command)) return true;
        return automation && entry.window == "main" && contains(kAutomationCommands, command);
    }
    return false;
}

}  // namespace tessaline
