// The main window "main": created from the window configuration, hosting the web view. A close request
// from the window manager goes to the page while the page listens for it.
#pragma once

#include <gtk/gtk.h>

namespace tessaline {

struct Shell;

GtkWindow* create_main_window(Shell& shell);

// Un-minimises, shows and focuses the main window, if it still exists.
void present_main_window(Shell& shell);

}  // namespace tessaline
