/*
 * Connects the page's script messages to the command dispatcher. Each message gets one
 * PendingReply, shared by the three callbacks of a Reply, so a command may answer at once or
 * later. The WebKit reply stays alive until the last copy of a callback is gone. A message is
 * refused before dispatch when the endpoint's view is not showing a page of the program's origin,
 * or when its value cannot be turned into JSON.
 */
#include "bridge_channel.hpp"

#include "app_config.hpp"
#include "commands.hpp"
#include "shell_state.hpp"

#include <memory>
#include <string>

namespace tessaline {
namespace {

// Keeps the WebKit reply (and the script context its values belong to) until the command answers.
class PendingReply {
public:
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
    ~PendingReply() {
        // If the last reference goes without an answer, the page's promise is still settled with
        // an error rather than left waiting.
        if (!answered_) webkit_script_message_reply_return_error_message(reply_, "The command gave no answer.");
        webkit_script_message_reply_unref(reply_);
        g_object_unref(context_);
    }
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;

    void resolve(const nlohmann::json& value) {
        // Indent -1 gives compact text, and invalid UTF-8 in strings is replaced instead of
        // raising an exception.
        resolve_json_text(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    void resolve_json_text(const std::string& text) {
        // Only the first answer counts; any later resolve or reject is ignored.
        if (answered_) return;
        JSCValue* result = jsc_value_new_from_json(context_, text.c_str());
        // Text that JSC cannot parse turns the answer into a rejection, which also marks the reply
        // answered.
        if (result == nullptr) return reject("The command's result could not be passed to the page.");
        answered_ = true;
        webkit_script_message_reply_return_value(reply_, result);
        g_object_unref(result);
    }

    void reject(const std::string& message) {
        if (answered_) return;
        answered_ = true;
        webkit_script_message_reply_return_error_message(reply_, message.c_str());
    }

private:
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
    bool answered_ = false;
};

struct ChannelTarget {
    Shell* shell;
    const BridgeEndpoint* endpoint;
};

bool from_own_page(const Shell& shell, const BridgeEndpoint& endpoint) {
    WebKitWebView* view = endpoint.view_of(shell);
    if (view == nullptr) return false;
    const char* uri = webkit_web_view_get_uri(view);
    const std::string origin = std::string(config::kPageOrigin) + "/";
    return uri != nullptr && std::string_view(uri).starts_with(origin);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
    const auto& target = *static_cast<ChannelTarget*>(data);
    Shell& shell = *target.shell;
    // Created before the origin check, so refused messages are answered through the same object.
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
    if (!from_own_page(shell, *target.endpoint)) {
        pending->reject("Bridge request refused: the page is not the program's own.");
        return TRUE;
    }
    gchar* text = jsc_value_to_json(value, 0);
    // With exceptions off, a null text or any parse failure yields a discarded value instead of
    // throwing.
    nlohmann::json message = nlohmann::json::parse(text != nullptr ? text : "", nullptr, false);
    g_free(text);
    if (message.is_discarded()) {
        pending->reject("Bridge request refused: its arguments are not plain data.");
        return TRUE;
    }
    Reply answer{[pending](nlohmann::json result) { pending->resolve(result); },
                 [pending](std::string error) { pending->reject(error); },
                 [pending](std::string json_text) { pending->resolve_json_text(json_text); }};
    dispatch(shell, target.endpoint->window_label, message, std::move(answer));
    return TRUE;
}

}  // namespace

void install_bridge_channel(Shell& shell, WebKitUserContentManager* manager, const BridgeEndpoint& endpoint) {
    const std::string handler(config::kBridgeHandler);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, handler.c_str(), nullptr);
    const std::string signal = "script-message-with-reply-received::" + handler;
    // The ChannelTarget lives as long as the connection; the destroy notify frees it when the
    // handler is disconnected or the manager is finalized.
    g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_message), new ChannelTarget{&shell, &endpoint},
                          +[](gpointer data, GClosure*) { delete static_cast<ChannelTarget*>(data); },
                          G_CONNECT_DEFAULT);
}

}  // namespace tessaline
