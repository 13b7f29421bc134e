// The running shell: the handful of native objects and the little state that commands and events share.
// Everything here lives on the GTK main thread.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {

struct RenderHost;

struct Shell {
    GtkApplication* app = nullptr;
    GtkWindow* window = nullptr;  // the main window "main"; null once destroyed
    WebKitWebView* view = nullptr;
    // The hidden view that draws diagrams (render_host.cpp); lives as long as the program.
    RenderHost* render_host = nullptr;
    // The application menu bar. It stays the same object for the program's life; installing a menu in
    // another language replaces its items, which the window's menu bar follows.
    GMenu* menu_bar = nullptr;
    bool automation = false;

    // Page listeners per event name, as announced with event_listen / event_unlisten.
    std::map<std::string, int> listeners;
    // Answers queued for the next native dialogs (automation only).
    std::deque<nlohmann::json> dialog_answers;
    // The tessaline:// URLs that arrived most recently.
    std::vector<std::string> current_urls;
    // The page's current start (start_commands.cpp): when it began (monotonic microseconds), and how long
    // its first picture took once shown.
    std::optional<std::int64_t> start_began_us;
    std::optional<std::int64_t> start_settled_after_ms;
    // The file of the document being edited, watched for changes made elsewhere (file_watch.cpp).
    GFileMonitor* file_monitor = nullptr;
    std::string watched_path;
};

}  // namespace tessaline
