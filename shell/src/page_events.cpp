/*
 * Carries events from the shell to the page as DOM events evaluated in the web view, keeps a
 * per-event count of page listeners in the shell state, and lets the page close its own window
 * once its reply is sent.
 */
#include "page_events.hpp"

#include "bridge_handlers.hpp"
#include "app_config.hpp"
#include "shell_state.hpp"

namespace tessaline {

std::string page_event_script(std::string_view event, const nlohmann::json& payload) {
    // The event name and its payload travel together in the event's detail, so page listeners tell
    // events apart by detail.event.
    const nlohmann::json detail{{"event", event}, {"payload", payload}};
    // ASCII-only JSON is a valid script expression whatever the payload holds.
    return "window.dispatchEvent(new CustomEvent(" + nlohmann::json(config::kPageEventName).dump() +
           ", {detail: " + detail.dump(-1, ' ', true) + "}));";
}

void emit_page_event(Shell& shell, std::string_view event, const nlohmann::json& payload) {
    // Without a web view there is nowhere to evaluate the script, so the event is dropped.
    if (shell.view == nullptr) return;
    const std::string script = page_event_script(event, payload);
    // No cancellable and no callback are given, so the script's result and any failure go unread.
    webkit_web_view_evaluate_javascript(shell.view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

bool page_listens(const Shell& shell, std::string_view event) {
    const auto found = shell.listeners.find(std::string(event));
    // A count rather than a flag: two listens and then one unlisten still leave the event heard.
    return found != shell.listeners.end() && found->second > 0;
}

void forget_page_listeners(Shell& shell) { shell.listeners.clear(); }

void event_listen_command(Shell& shell, const EventListenArgs& args, Reply reply) {
    // operator[] creates the entry at zero on the first listen, so each listen adds exactly one.
    ++shell.listeners[args.event];
    reply.resolve(nullptr);
}

void event_unlisten_command(Shell& shell, const EventUnlistenArgs& args, Reply reply) {
    const auto found = shell.listeners.find(args.event);
    // An unlisten without a matching listen leaves the count at zero instead of going below it,
    // and the entry stays in the map.
    if (found != shell.listeners.end() && found->second > 0) --found->second;
    reply.resolve(nullptr);
}

void window_destroy_command(Shell& shell, const WindowDestroyArgs&, Reply reply) {
    reply.resolve(nullptr);
    if (shell.window == nullptr) return;
    // Destroy after the reply has left: destroying the window takes the web view with it.
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* target = static_cast<Shell*>(data);
            // The window pointer is read again when the idle callback runs, not when it is queued.
            if (target->window != nullptr) gtk_widget_destroy(GTK_WIDGET(target->window));
            return G_SOURCE_REMOVE;
        },
        &shell);
}

}  // namespace tessaline
