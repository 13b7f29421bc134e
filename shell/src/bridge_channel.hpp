// The page → shell command channel: a WebKit script-message handler with replies.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace tessaline {

struct Shell;

// Whose requests a channel carries: the window label the permissions are looked up under, and the web
// view whose page may use the channel.
struct BridgeEndpoint {
    std::string_view window_label;
    WebKitWebView* (*view_of)(const Shell& shell);
};

// Registers the handler on the content manager; requests are answered only for the page of our own origin
// shown in the endpoint's view. The endpoint must outlive the content manager.
void install_bridge_channel(Shell& shell, WebKitUserContentManager* manager, const BridgeEndpoint& endpoint);

}  // namespace tessaline
