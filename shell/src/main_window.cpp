/*
 * Builds the main window from config::kMainWindow, places the web view from create_web_view inside
 * it, and ties its close and destroy signals to the shared Shell. A close request goes to the page
 * while the page listens for "close-requested"; otherwise the window closes at once. On destroy
 * the start is ended and the Shell's window and view pointers are cleared, so later callers that
 * check for null, such as present_main_window, do nothing.
 */
#include "main_window.hpp"

#include "app_config.hpp"
#include "menu_keys.hpp"
#include "page_events.hpp"
#include "shell_state.hpp"
#include "start_commands.hpp"
#include "web_view.hpp"

#include <string>

namespace tessaline {
namespace {

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
    auto& shell = *static_cast<Shell*>(data);
    if (!page_listens(shell, "close-requested")) return FALSE;  // nobody to ask: close
    emit_page_event(shell, "close-requested");
    // Returning TRUE stops GTK's default handler, so the window is not destroyed here.
    return TRUE;  // the page destroys the window when it is done
}

void on_destroy(GtkWidget*, gpointer data) {
    auto& shell = *static_cast<Shell*>(data);
    end_start(shell);
    // Cleared so that code holding the Shell, which checks these pointers for null, never touches
    // a destroyed widget.
    shell.window = nullptr;
    shell.view = nullptr;
}

}  // namespace

GtkWindow* create_main_window(Shell& shell) {
    const config::WindowConfig& settings = config::kMainWindow;
    GtkWidget* widget = gtk_application_window_new(shell.app);
    GtkWindow* window = GTK_WINDOW(widget);
    gtk_widget_set_name(widget, std::string(settings.label).c_str());
    gtk_window_set_role(window, std::string(settings.label).c_str());
    gtk_window_set_title(window, std::string(settings.title).c_str());
    gtk_window_set_default_size(window, settings.width, settings.height);
    gtk_window_set_resizable(window, settings.resizable);
    gtk_window_set_decorated(window, settings.decorated);
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window), TRUE);

    // Only the minimum size is used; the other GdkGeometry fields stay zero and are ignored
    // because only GDK_HINT_MIN_SIZE is passed.
    GdkGeometry limits{};
    limits.min_width = settings.min_width;
    limits.min_height = settings.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);

    // Set before create_web_view, which receives the whole Shell.
    shell.window = window;
    shell.view = create_web_view(shell);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(shell.view));

    // Connected before the window is shown, so every key press reaches the page before the menu
    // shortcuts.
    route_keys_page_first(window);
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete_event), &shell);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), &shell);
    gtk_widget_show_all(widget);
    gtk_widget_grab_focus(GTK_WIDGET(shell.view));
    return window;
}

void present_main_window(Shell& shell) {
    if (shell.window == nullptr) return;
    gtk_window_deiconify(shell.window);
    gtk_widget_show(GTK_WIDGET(shell.window));
    gtk_window_present(shell.window);
}

}  // namespace tessaline
