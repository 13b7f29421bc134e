#include "menu_keys.hpp"

#include <string>

namespace tessaline {

// Written with <Control>, not <Primary>: these are registered before the display is open, and <Primary>
// can only be resolved with one.
const MenuAccelerator kMenuAccelerators[] = {
    {"open-settings", {"<Control>comma", nullptr, nullptr}},
    {"close-window", {"<Control>w", nullptr, nullptr}},
    {"quit", {"<Control>q", nullptr, nullptr}},
    {"undo", {"<Control>z", nullptr, nullptr}},
    {"redo", {"<Control><Shift>z", "<Control>y", nullptr}},
    {"cut", {"<Control>x", nullptr, nullptr}},
    {"copy", {"<Control>c", nullptr, nullptr}},
    {"paste", {"<Control>v", nullptr, nullptr}},
    {"select-all", {"<Control>a", nullptr, nullptr}},
};
const std::size_t kMenuAcceleratorCount = std::size(kMenuAccelerators);

void install_menu_accelerators(GtkApplication* app) {
    for (const MenuAccelerator& entry : kMenuAccelerators) {
        gtk_application_set_accels_for_action(app, (std::string("app.") + entry.action).c_str(), entry.accelerators);
    }
}

namespace {

// GtkWindow's own order is shortcuts first, then the focused widget. Here the focused widget (the web view)
// comes first. The web view answers its key presses at once and hands the ones the page leaves back to
// the window later as a new press; that press goes to the view once more, which then lets it through, and
// only then to the shortcuts. The press always ends here: letting GtkWindow's handler run too would send
// it to the view a second time, and the view would pass it to the page again, without end.
gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) {
    GtkWindow* window = GTK_WINDOW(widget);
    if (gtk_window_propagate_key_event(window, event)) return TRUE;
    if (gtk_window_activate_key(window, event)) return TRUE;
    gtk_bindings_activate_event(G_OBJECT(widget), event);
    return TRUE;
}

}  // namespace

void route_keys_page_first(GtkWindow* window) {
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), nullptr);
}

}  // namespace tessaline
