// Keyboard shortcuts of the menu items, and the key routing that lets the page see every key first.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>

namespace tessaline {

struct MenuAccelerator {
    const char* action;          // the application action, without "app."
    const char* accelerators[3]; // GTK accelerator names, ending with nullptr
};

// The menu items' shortcuts, in menu order; items missing here have none.
extern const MenuAccelerator kMenuAccelerators[];
extern const std::size_t kMenuAcceleratorCount;

// Registers the shortcuts for the actions behind the menu (once, at start-up).
void install_menu_accelerators(GtkApplication* app);

// Routes the window's key presses to the page first; only keys the page leaves reach the shortcuts.
void route_keys_page_first(GtkWindow* window);

}  // namespace tessaline
