// Watches the file of the document being edited, so that a change another program makes on disk reaches
// the page at once ("file-changed" {path}); one file at a time.
#include "bridge_handlers.hpp"

#include "page_events.hpp"
#include "shell_state.hpp"

#include <gio/gio.h>

namespace tessaline {
namespace {

void on_file_changed(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer data) {
    auto& shell = *static_cast<Shell*>(data);
    switch (event) {
        case G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT:
        case G_FILE_MONITOR_EVENT_CREATED:
        case G_FILE_MONITOR_EVENT_DELETED:
        case G_FILE_MONITOR_EVENT_MOVED_IN:
        case G_FILE_MONITOR_EVENT_MOVED_OUT:
        case G_FILE_MONITOR_EVENT_RENAMED:
            emit_page_event(shell, "file-changed", {{"path", shell.watched_path}});
            break;
        default:
            break;
    }
}

void stop_watching(Shell& shell) {
    if (shell.file_monitor == nullptr) return;
    g_file_monitor_cancel(shell.file_monitor);
    g_signal_handlers_disconnect_by_data(shell.file_monitor, &shell);
    g_clear_object(&shell.file_monitor);
    shell.watched_path.clear();
}

}  // namespace

void file_watch_command(Shell& shell, const FileWatchArgs& args, Reply reply) {
    if (args.path && *args.path == shell.watched_path && shell.file_monitor != nullptr) return reply.resolve(nullptr);
    stop_watching(shell);
    if (!args.path || args.path->empty()) return reply.resolve(nullptr);
    GFile* file = g_file_new_for_path(args.path->c_str());
    GError* error = nullptr;
    // Moves count as changes of the file: editors that save through a temporary file rename it over.
    shell.file_monitor = g_file_monitor_file(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
    g_object_unref(file);
    if (shell.file_monitor == nullptr) {
        std::string text = error != nullptr ? error->message : "the file cannot be watched";
        g_clear_error(&error);
        return reply.reject("Cannot watch " + *args.path + ": " + text);
    }
    shell.watched_path = *args.path;
    g_signal_connect(shell.file_monitor, "changed", G_CALLBACK(on_file_changed), &shell);
    reply.resolve(nullptr);
}

}  // namespace tessaline
