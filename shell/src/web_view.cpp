/*
 * Builds the main web view in a fixed order. First comes a context with fixed storage folders and
 * the page's asset scheme, plus the test proxy and session hooks under automation. Then come a
 * content manager carrying the command channel, the view's settings and its signal handlers. Last,
 * the entry document starts loading. on_decide_policy holds navigation to the program's own
 * addresses. Page listeners are forgotten whenever the page starts over or its process ends.
 */
#include "web_view.hpp"

#include "app_config.hpp"
#include "asset_scheme.hpp"
#include "bridge_channel.hpp"
#include "navigation_policy.hpp"
#include "page_events.hpp"
#include "program_folders.hpp"
#include "shell_state.hpp"
#include "url_opener.hpp"

#include <string>

namespace tessaline {
namespace {

// Under automation, tests may send every network request of the view through a proxy of theirs, to see
// whether the page talks to the network at all.
void route_through_test_proxy(WebKitWebsiteDataManager* data) {
    const char* proxy = g_getenv("TESSALINE_TEST_PROXY");
    // An unset or empty variable leaves the network settings untouched. The empty exception list
    // sends every host through the proxy.
    if (proxy == nullptr || *proxy == '\0') return;
    const char* no_exceptions[] = {nullptr};
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy, no_exceptions);
    webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
    webkit_network_proxy_settings_free(settings);
}

WebKitWebContext* create_context(Shell& shell) {
    // Fixed storage folders under the user's XDG directories, so settings and workspace survive restarts.
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", program_folder(g_get_user_data_dir()).c_str(), "base-cache-directory",
        program_folder(g_get_user_cache_dir()).c_str(), nullptr);
    if (shell.automation) route_through_test_proxy(data);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    // The context keeps its own reference to the data manager, so the creation reference is
    // dropped here.
    g_object_unref(data);
    register_asset_scheme(context);
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

    if (shell.automation) {
        webkit_web_context_set_automation_allowed(context, TRUE);
        g_signal_connect(context, "automation-started",
                         G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
                             WebKitApplicationInfo* info = webkit_application_info_new();
                             webkit_application_info_set_name(info, std::string(config::kProductName).c_str());
                             webkit_application_info_set_version(info, 0, 3, 0);
                             webkit_automation_session_set_application_info(session, info);
                             webkit_application_info_unref(info);
                             g_signal_connect(session, "create-web-view",
                                              G_CALLBACK(+[](WebKitAutomationSession*, gpointer inner) {
                                                  return static_cast<Shell*>(inner)->view;
                                              }),
                                              data);
                         }),
                         &shell);
    }
    return context;
}

bool is_page_address(const char* uri) {
    if (uri == nullptr) return false;
    const std::string_view address(uri);
    // Accepted are the page scheme followed by a colon, exactly "about:blank", and any blob: or
    // data: address; "about:blank#x" is refused.
    return address.starts_with(std::string(config::kPageScheme) + ":") || address == "about:blank" ||
           address.starts_with("blob:") || address.starts_with("data:");
}

// The view stays on the program's own page. A link the user follows to the web opens in the browser.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    WebKitNavigationAction* action = navigation_action_of(decision, type);
    // A decision that carries no navigation action is left to WebKit's default handling by
    // returning FALSE.
    if (action == nullptr) return FALSE;
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Only in-place navigation to a page address is allowed. A new-window request is ignored even
    // when it targets a page address.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_page_address(uri)) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    // Everything else is ignored here. It is opened outside the view only when the user started it
    // and url_policy allows it, with no callback because nothing waits for the outcome.
    if (uri != nullptr && webkit_navigation_action_is_user_gesture(action) && is_openable_url(uri)) {
        open_url(uri, {});
    }
    return TRUE;
}

}  // namespace

const char* entry_document_uri() {
    // Built once, so the returned pointer stays valid for the program's life.
    static const std::string uri = std::string(config::kPageOrigin) + "/" + std::string(config::kEntryDocument);
    return uri.c_str();
}

WebKitWebView* create_web_view(Shell& shell) {
    WebKitWebContext* context = create_context(shell);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // A captureless lambda converts to a function pointer, which lets the endpoint be constexpr.
    // The endpoint names the main window and reaches its view through the Shell.
    static constexpr BridgeEndpoint kMainPage{config::kMainWindow.label,
                                              [](const Shell& owner) { return owner.view; }};
    install_bridge_channel(shell, content, kMainPage);

    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                              content, "is-controlled-by-automation", shell.automation, nullptr));
    // The view holds its own references to the content manager and the context, so the creation
    // references are dropped.
    g_object_unref(content);
    g_object_unref(context);

    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    webkit_web_view_set_cors_allowlist(view, config::kCorsAllowlist);

    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    // A page that starts over, or whose process ended, no longer listens for anything.
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                         if (event == WEBKIT_LOAD_STARTED) forget_page_listeners(*static_cast<Shell*>(data));
                     }),
                     &shell);
    g_signal_connect(view, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
                         forget_page_listeners(*static_cast<Shell*>(data));
                     }),
                     &shell);
    // window.close() and the end of an automation session close the program's window.
    g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer data) {
                         auto* target = static_cast<Shell*>(data);
                         // Nothing is destroyed when the window is already gone, which the Shell
                         // marks with a null window.
                         if (target->window != nullptr) gtk_widget_destroy(GTK_WIDGET(target->window));
                     }),
                     &shell);

    // Loading starts only after every handler is connected, so the first load's events and policy
    // decisions pass through them.
    webkit_web_view_load_uri(view, entry_document_uri());
    return view;
}

}  // namespace tessaline
