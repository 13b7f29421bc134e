#include "render_host.hpp"

#include "app_config.hpp"
#include "bridge_channel.hpp"
#include "shell_state.hpp"
#include "navigation_policy.hpp"

#include <deque>
#include <memory>
#include <string_view>
#include <utility>

namespace tessaline {

struct RenderHost {
    GtkWidget* window = nullptr;  // offscreen: the page gets a real layout without being shown
    WebKitWebView* view = nullptr;
    bool ready = false;      // the host page said it is ready, and has not been replaced since
    unsigned generation = 0;  // counts the host's web processes that ended
    struct Call {
        std::string method;
        std::string argument;  // JSON text
        Reply reply;
    };
    std::deque<Call> waiting;
};

namespace {

constexpr std::string_view kHostDocument = "render-host.html";
// How long after a failed call the shell must have heard of a crash of the host's process.
constexpr guint kCrashNoticeMs = 200;
// The host page answers every call with the JSON text of its result.
constexpr const char* kCallBody = "return await window.tessalineRenderHost.call(method, argument);";

constexpr BridgeEndpoint kHostPage{"render-host", [](const Shell& owner) { return render_host_view(owner); }};

std::string error_message(GError* error, std::string_view fallback) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : std::string(fallback);
    g_clear_error(&error);
    return text;
}

struct SentCall {
    RenderHost* host;
    unsigned generation;  // of the host's process when the call left
    Reply reply;
    std::string failure;  // what WebKit said when the call failed
};

// A call cut off by the end of the host's process may fail before the shell hears of that end: the
// failure is told a moment later, when the two can be told apart.
gboolean answer_failed_call(gpointer data) {
    std::unique_ptr<SentCall> call(static_cast<SentCall*>(data));
    if (call->generation != call->host->generation) {
        call->reply.reject("The render host stopped while drawing this diagram; it has been started again.");
    } else {
        call->reply.reject("The render host did not answer: " + call->failure + ".");
    }
    return G_SOURCE_REMOVE;
}

void on_called(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<SentCall> call(static_cast<SentCall*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (value == nullptr) {
        call->failure = error_message(error, "no reason given");
        g_timeout_add(kCrashNoticeMs, answer_failed_call, call.release());
        return;
    }
    gchar* raw = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    g_object_unref(value);
    std::string text = raw != nullptr ? raw : "";
    g_free(raw);
    // The host page wrote the text with JSON.stringify: a page with a channel for JSON text gets it as it
    // is (a picture of a large diagram is hundreds of kilobytes); the text is parsed only otherwise.
    if (call->reply.resolve_json_text && !text.empty()) return call->reply.resolve_json_text(text);
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded()) return call->reply.reject("The render host answered something that is not JSON.");
    call->reply.resolve(std::move(answer));
}

void send(RenderHost& host, RenderHost::Call call) {
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "method", "s", call.method.c_str());
    g_variant_dict_insert(&arguments, "argument", "s", call.argument.c_str());
    webkit_web_view_call_async_javascript_function(host.view, kCallBody, -1, g_variant_dict_end(&arguments), nullptr,
                                                   nullptr, nullptr, on_called,
                                                   new SentCall{&host, host.generation, std::move(call.reply), {}});
}

void send_waiting(RenderHost& host) {
    while (host.ready && !host.waiting.empty()) {
        RenderHost::Call call = std::move(host.waiting.front());
        host.waiting.pop_front();
        send(host, std::move(call));
    }
}

// The host page never leaves its own document.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    WebKitNavigationAction* action = navigation_action_of(decision, type);
    if (action == nullptr) return FALSE;
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri != nullptr &&
        std::string_view(uri) == render_host_uri()) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    return TRUE;
}

// A page that starts loading is not ready until it says so (render_host_ready).
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event == WEBKIT_LOAD_STARTED) static_cast<RenderHost*>(data)->ready = false;
}

// A host whose process ended (a crash, or memory exhausted by a diagram) comes back with a fresh page;
// the calls it was answering fail, later ones wait for the new page.
void on_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer data) {
    auto& host = *static_cast<RenderHost*>(data);
    host.ready = false;
    ++host.generation;
    webkit_web_view_load_uri(view, render_host_uri());
}

}  // namespace

const char* render_host_uri() {
    static const std::string uri = std::string(config::kPageOrigin) + "/" + std::string(kHostDocument);
    return uri.c_str();
}

WebKitWebView* render_host_view(const Shell& shell) {
    return shell.render_host != nullptr ? shell.render_host->view : nullptr;
}

void start_render_host(Shell& shell) {
    if (shell.render_host != nullptr || shell.view == nullptr) return;
    auto* host = new RenderHost();  // lives as long as the program
    shell.render_host = host;

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    install_bridge_channel(shell, content, kHostPage);
    // The same context as the main view (page scheme, storage); without a related view it gets a web
    // process of its own.
    host->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                              webkit_web_view_get_context(shell.view), "user-content-manager",
                                              content, nullptr));
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(host->view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

    g_signal_connect(host->view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    g_signal_connect(host->view, "load-changed", G_CALLBACK(on_load_changed), host);
    g_signal_connect(host->view, "web-process-terminated", G_CALLBACK(on_process_terminated), host);

    host->window = gtk_offscreen_window_new();
    gtk_window_set_default_size(GTK_WINDOW(host->window), config::kMainWindow.width, config::kMainWindow.height);
    gtk_container_add(GTK_CONTAINER(host->window), GTK_WIDGET(host->view));
    gtk_widget_show_all(host->window);
    webkit_web_view_load_uri(host->view, render_host_uri());
}

void mark_render_host_ready(Shell& shell) {
    if (shell.render_host == nullptr) return;
    shell.render_host->ready = true;
    send_waiting(*shell.render_host);
}

void end_render_host_process(Shell& shell) {
    if (shell.render_host == nullptr) return;
    // Calls from now on wait for the page that replaces this one.
    shell.render_host->ready = false;
    ++shell.render_host->generation;
    webkit_web_view_terminate_web_process(shell.render_host->view);
}

void call_render_host(Shell& shell, std::string method, const nlohmann::json& argument, Reply reply) {
    RenderHost* host = shell.render_host;
    if (host == nullptr) return reply.reject("The render host is not running.");
    host->waiting.push_back(
        {std::move(method), argument.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), std::move(reply)});
    send_waiting(*host);
}

}  // namespace tessaline
