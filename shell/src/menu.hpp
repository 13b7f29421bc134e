// The native menu bar: building it in a language, installing it, and acting on its items.
#pragma once

#include "command_reply.hpp"

#include <gio/gio.h>

#include <string>
#include <string_view>

namespace tessaline {

// Registers the actions behind the menu's items on the application (once, at start-up).
void install_menu_actions(Shell& shell);

// Gives the application its (still empty) menu bar; done before the main window is created, since GTK
// windows only pick up a menu bar the application has when they are made.
void prepare_menu_bar(Shell& shell);

// A new menu model in the language, or nothing with `error` set.
GMenuModel* build_menu(const Shell& shell, std::string_view language, std::string& error);

// Builds the menu and puts its items into the application menu bar; on failure the previous menu stays.
bool install_menu(Shell& shell, std::string_view language, std::string& error);

// What an activated program item does: "open-settings" tells the page, "open-website" opens the browser.
void handle_menu_event(Shell& shell, std::string_view id);

// The menu bar's labels: one {title, items} per submenu, items top to bottom with "-" between sections.
nlohmann::json menu_labels(GMenuModel* bar);

}  // namespace tessaline
