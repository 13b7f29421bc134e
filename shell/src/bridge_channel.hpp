// The page → shell command channel: a WebKit script-message handler with replies.
#pragma once

#include <webkit2/webkit2.h>

namespace tessaline {

struct Shell;

// Registers the handler on the content manager; requests are answered only for the page of our own origin.
void install_bridge_channel(Shell& shell, WebKitUserContentManager* manager);

}  // namespace tessaline
