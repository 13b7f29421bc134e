// The web view that shows the page: its context (storage, the page scheme, automation), the command
// channel, and the rules for where it may navigate.
#pragma once

#include <webkit2/webkit2.h>

namespace tessaline {

struct Shell;

// Creates the web view and starts loading the entry document.
WebKitWebView* create_web_view(Shell& shell);

// The address the page is loaded from.
const char* entry_document_uri();

}  // namespace tessaline
