// The render host: a hidden second web view, in a web process of its own, whose page runs the diagram
// engines. The main page asks it for pictures through the shell, so no layout ever runs on the thread
// that draws the editor.
#pragma once

#include "command_reply.hpp"

#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <string>

namespace tessaline {

struct Shell;

// Creates the hidden view beside the main one (same context, its own process) and loads the host page.
void start_render_host(Shell& shell);

// Calls a method of the host page with one JSON argument; the reply gets the method's JSON answer or an
// error text. Calls made while the host page is (re)loading wait for it.
void call_render_host(Shell& shell, std::string method, const nlohmann::json& argument, Reply reply);

// The host page has loaded and answers calls from now on.
void mark_render_host_ready(Shell& shell);

// Ends the host's web process as a crash would (automation only: tests of the way back).
void end_render_host_process(Shell& shell);

// The host's web view, or null before it starts.
WebKitWebView* render_host_view(const Shell& shell);

// The address of the host page.
const char* render_host_uri();

}  // namespace tessaline
