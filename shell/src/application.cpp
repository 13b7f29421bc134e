#include "application.hpp"

#include "app_config.hpp"
#include "deep_links.hpp"
#include "desktop_registration.hpp"
#include "environment.hpp"
#include "main_window.hpp"
#include "menu.hpp"
#include "menu_keys.hpp"
#include "render_host.hpp"
#include "shell_state.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A GtkApplication whose start-up checks the window system itself, so that a missing display ends the
// program with its own message instead of the toolkit's.
G_DECLARE_FINAL_TYPE(TessalineApplication, tessaline_application, TESSALINE, APPLICATION, GtkApplication)

struct _TessalineApplication {
    GtkApplication parent_instance;
};

G_DEFINE_TYPE(TessalineApplication, tessaline_application, GTK_TYPE_APPLICATION)

namespace tessaline {
namespace {

[[noreturn]] void fail_to_run(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", std::string(config::kRunFailurePrefix).c_str(), reason.c_str());
    std::exit(EXIT_FAILURE);
}

Shell& the_shell() {
    static Shell shell;
    return shell;
}

std::vector<std::string> arguments_of(GApplicationCommandLine* command_line) {
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(command_line, &argc);
    std::vector<std::string> arguments(argv, argv + argc);
    g_strfreev(argv);
    return arguments;
}

// The set-up step: register the URL scheme with the desktop, then install the English menu.
void run_setup_step(Shell& shell) {
    std::string error;
    if (!register_url_scheme(current_executable(), config::kUrlScheme, error)) {
        std::fprintf(stderr, "Could not register the tessaline:// URL scheme: %s\n", error.c_str());
    }
    if (!install_menu(shell, "en", error)) {
        std::fprintf(stderr, "Failed to setup app: %s\n", error.c_str());
        std::exit(EXIT_FAILURE);
    }
}

int on_command_line(GApplication*, GApplicationCommandLine* command_line, gpointer data) {
    auto& shell = *static_cast<Shell*>(data);
    receive_command_line(shell, arguments_of(command_line));
    if (shell.window == nullptr && !g_application_command_line_get_is_remote(command_line)) {
        // First start: the window, then the set-up step, both before the loop serves any page request.
        prepare_menu_bar(shell);
        create_main_window(shell);
        start_render_host(shell);
        run_setup_step(shell);
    } else {
        present_main_window(shell);
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace tessaline

static void tessaline_application_startup(GApplication* application) {
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = g_getenv("DISPLAY");
        tessaline::fail_to_run(std::string("cannot open display: ") + (display != nullptr ? display : ""));
    }
    G_APPLICATION_CLASS(tessaline_application_parent_class)->startup(application);
}

static void tessaline_application_class_init(TessalineApplicationClass* klass) {
    G_APPLICATION_CLASS(klass)->startup = tessaline_application_startup;
}

static void tessaline_application_init(TessalineApplication*) {}

namespace tessaline {

int run_application(int argc, char** argv) {
    Shell& shell = the_shell();
    shell.automation = automation_requested();
    // An automated run is a separate instance: it never hands over to a copy the user is running (tests
    // of the hand-over itself keep the guard, on their own private session bus).
    const bool separate = shell.automation && !automation_keeps_unique();
    auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_COMMAND_LINE |
                                                (separate ? G_APPLICATION_NON_UNIQUE : 0));
    auto* app = static_cast<TessalineApplication*>(g_object_new(
        tessaline_application_get_type(), "application-id", std::string(config::kIdentifier).c_str(), "flags", flags,
        nullptr));
    shell.app = GTK_APPLICATION(app);
    install_menu_actions(shell);
    install_menu_accelerators(shell.app);
    g_signal_connect(app, "command-line", G_CALLBACK(on_command_line), &shell);

    GError* error = nullptr;
    if (!g_application_register(G_APPLICATION(app), nullptr, &error)) {
        const std::string reason = error != nullptr ? error->message : "the application could not be registered";
        g_clear_error(&error);
        fail_to_run(reason);
    }
    const int status = g_application_run(G_APPLICATION(app), argc, argv);
    g_object_unref(app);
    return status;
}

}  // namespace tessaline
