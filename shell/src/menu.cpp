/*
 * Builds the native menu bar as a GMenu model in the chosen language, registers one application
 * action per entry of kActions, and routes each activated item to an operation on the Shell.
 * install_menu_actions runs once at start-up and prepare_menu_bar gives the application an empty
 * bar before the window exists. install_menu then builds a fresh model and copies its items into
 * that same bar, so a language change replaces the items but never the bar object. menu_labels
 * reads the bar back as JSON for the automation command.
 */
#include "menu.hpp"

#include "bridge_handlers.hpp"
#include "app_config.hpp"
#include "menu_strings.hpp"
#include "page_events.hpp"
#include "shell_state.hpp"
#include "url_opener.hpp"

#include <cstdlib>
#include <cstring>

namespace tessaline {
namespace {

// Pairs an action name, registered as "app.<name>", with the function it runs on the Shell.
struct MenuAction {
    const char* name;
    void (*run)(Shell& shell);
};

void present_about(Shell& shell) {
    gtk_show_about_dialog(shell.window, "program-name", std::string(config::kProductName).c_str(), "version",
                          std::string(config::kVersion).c_str(), "modal", TRUE, nullptr);
}

void close_main_window(Shell& shell) {
    // Same path as the window manager's close button, so the page can keep unsaved work.
    if (shell.window != nullptr) gtk_window_close(shell.window);
}

// Editing commands go to the web view's content; nothing happens once the view is gone.
void editing(Shell& shell, const char* command) {
    if (shell.view != nullptr) webkit_web_view_execute_editing_command(shell.view, command);
}

// Each entry becomes one GSimpleAction whose handler keeps a pointer into this array, so the array
// must outlive the actions. "quit" and "close-window" share close_main_window and so both pass
// through the page's close request.
const MenuAction kActions[] = {
    {"open-settings", [](Shell& shell) { handle_menu_event(shell, "open-settings"); }},
    {"open-website", [](Shell& shell) { handle_menu_event(shell, "open-website"); }},
    {"about", present_about},
    {"quit", close_main_window},
    {"close-window", close_main_window},
    {"minimize", [](Shell& shell) { if (shell.window != nullptr) gtk_window_iconify(shell.window); }},
    {"zoom",
     [](Shell& shell) {
         if (shell.window == nullptr) return;
         if (gtk_window_is_maximized(shell.window)) {
             gtk_window_unmaximize(shell.window);
         } else {
             gtk_window_maximize(shell.window);
         }
     }},
    {"undo", [](Shell& shell) { editing(shell, WEBKIT_EDITING_COMMAND_UNDO); }},
    {"redo", [](Shell& shell) { editing(shell, WEBKIT_EDITING_COMMAND_REDO); }},
    {"cut", [](Shell& shell) { editing(shell, WEBKIT_EDITING_COMMAND_CUT); }},
    {"copy", [](Shell& shell) { editing(shell, WEBKIT_EDITING_COMMAND_COPY); }},
    {"paste", [](Shell& shell) { editing(shell, WEBKIT_EDITING_COMMAND_PASTE); }},
    {"select-all", [](Shell& shell) { editing(shell, WEBKIT_EDITING_COMMAND_SELECT_ALL); }},
};

// Per-handler data for on_action: one is allocated for each connected action and deleted by the
// closure's destroy notifier.
struct ActionContext {
    Shell* shell;
    const MenuAction* action;
};

void on_action(GSimpleAction*, GVariant*, gpointer data) {
    auto* context = static_cast<ActionContext*>(data);
    context->action->run(*context->shell);
}

void append(GMenu* menu, const std::string& label, const char* action) {
    g_menu_append(menu, label.c_str(), (std::string("app.") + action).c_str());
}

// Adds a new empty section to parent and returns it; the local reference is dropped at once
// because the parent's item holds its own, so the returned pointer is valid only while parent
// lives.
GMenu* section(GMenu* parent) {
    GMenu* part = g_menu_new();
    g_menu_append_section(parent, nullptr, G_MENU_MODEL(part));
    g_object_unref(part);
    return part;
}

// Consumes the caller's reference to submenu; afterwards only the bar holds it.
void add_submenu(GMenu* bar, const std::string& title, GMenu* submenu) {
    g_menu_append_submenu(bar, title.c_str(), G_MENU_MODEL(submenu));
    g_object_unref(submenu);
}

// A menu that refuses to build, so tests can reach the start-up failure path.
bool refusal_requested(const Shell& shell) {
    // Refusal needs both automation mode and the variable set to exactly "1"; any other value
    // builds the menu normally.
    const char* value = std::getenv("TESSALINE_TEST_MENU_FAILURE");
    return shell.automation && value != nullptr && std::strcmp(value, "1") == 0;
}

std::string item_label(GMenuModel* model, int index) {
    gchar* label = nullptr;
    // An item without a label attribute yields an empty string; the label is copied before g_free
    // releases it.
    if (!g_menu_model_get_item_attribute(model, index, G_MENU_ATTRIBUTE_LABEL, "s", &label)) return {};
    std::string text = label;
    g_free(label);
    return text;
}

// The labels of a submenu top to bottom, with "-" between its sections.
void collect_labels(GMenuModel* model, nlohmann::json& labels) {
    for (int i = 0; i < g_menu_model_get_n_items(model); ++i) {
        if (GMenuModel* part = g_menu_model_get_item_link(model, i, G_MENU_LINK_SECTION)) {
            // For a File menu with sections [Settings] and [Close Window, Quit] this gives
            // ["Settings", "-", "Close Window", "Quit"]; the checks keep a dash from leading the
            // list or appearing twice in a row.
            if (!labels.empty() && labels.back() != "-") labels.push_back("-");
            collect_labels(part, labels);
            g_object_unref(part);
        } else {
            labels.push_back(item_label(model, i));
        }
    }
}

}  // namespace

nlohmann::json menu_labels(GMenuModel* bar) {
    nlohmann::json submenus = nlohmann::json::array();
    // A null bar gives an empty array; a top-level item without a submenu link still gets an
    // entry, with empty items.
    for (int i = 0; bar != nullptr && i < g_menu_model_get_n_items(bar); ++i) {
        nlohmann::json items = nlohmann::json::array();
        if (GMenuModel* submenu = g_menu_model_get_item_link(bar, i, G_MENU_LINK_SUBMENU)) {
            collect_labels(submenu, items);
            g_object_unref(submenu);
        }
        submenus.push_back({{"title", item_label(bar, i)}, {"items", std::move(items)}});
    }
    return submenus;
}

void automation_menu_labels_command(Shell& shell, const AutomationMenuLabelsArgs&, Reply reply) {
    reply.resolve(menu_labels(G_MENU_MODEL(shell.menu_bar)));
}

void install_menu_actions(Shell& shell) {
    for (const MenuAction& action : kActions) {
        GSimpleAction* simple = g_simple_action_new(action.name, nullptr);
        // The context lives as long as the connection; the destroy notifier frees it when the
        // handler is disconnected or the action is finalised.
        g_signal_connect_data(simple, "activate", G_CALLBACK(on_action), new ActionContext{&shell, &action},
                              [](gpointer data, GClosure*) { delete static_cast<ActionContext*>(data); },
                              GConnectFlags{});
        g_action_map_add_action(G_ACTION_MAP(shell.app), G_ACTION(simple));
        // The action map holds its own reference, so the local one is released.
        g_object_unref(simple);
    }
}

GMenuModel* build_menu(const Shell& shell, std::string_view language, std::string& error) {
    if (refusal_requested(shell)) {
        error = "the menu could not be built (refused on request of the test environment)";
        return nullptr;
    }
    // Unknown language codes fall back to English inside menu_strings.
    const MenuStrings labels = menu_strings(language, config::kProductName);
    GMenu* bar = g_menu_new();

    GMenu* file = g_menu_new();
    append(section(file), labels.settings, "open-settings");
    // Kept in a variable because two items go into this section; one-item sections are created
    // inline.
    GMenu* file_end = section(file);
    append(file_end, labels.close_window, "close-window");
    append(file_end, labels.quit, "quit");
    add_submenu(bar, labels.file, file);

    GMenu* edit = g_menu_new();
    GMenu* history = section(edit);
    append(history, labels.undo, "undo");
    append(history, labels.redo, "redo");
    GMenu* clipboard = section(edit);
    append(clipboard, labels.cut, "cut");
    append(clipboard, labels.copy, "copy");
    append(clipboard, labels.paste, "paste");
    append(clipboard, labels.select_all, "select-all");
    add_submenu(bar, labels.edit, edit);

    GMenu* window = g_menu_new();
    append(window, labels.minimize, "minimize");
    append(window, labels.zoom, "zoom");
    // Close Window appears in both File and Window; both items trigger the same action.
    append(window, labels.close_window, "close-window");
    add_submenu(bar, labels.window, window);

    GMenu* help = g_menu_new();
    // Two separate sections, so a separator is drawn between the website and About items.
    append(section(help), labels.official_website, "open-website");
    append(section(help), labels.about, "about");
    add_submenu(bar, labels.help, help);

    return G_MENU_MODEL(bar);
}

void prepare_menu_bar(Shell& shell) {
    if (shell.menu_bar != nullptr) return;
    // Created once and kept for the process's life; install_menu refills this object instead of
    // replacing it, since windows use the bar that existed when they were made.
    shell.menu_bar = g_menu_new();
    gtk_application_set_menubar(shell.app, G_MENU_MODEL(shell.menu_bar));
}

bool install_menu(Shell& shell, std::string_view language, std::string& error) {
    GMenuModel* menu = build_menu(shell, language, error);
    if (menu == nullptr) return false;
    prepare_menu_bar(shell);
    // The old items are removed only after a successful build, which is why a failed build leaves
    // the previous menu in place.
    g_menu_remove_all(shell.menu_bar);
    for (int i = 0; i < g_menu_model_get_n_items(menu); ++i) {
        // Each item is copied from the built model together with its submenu link, so the built
        // model can be released afterwards.
        GMenuItem* item = g_menu_item_new_from_model(menu, i);
        g_menu_append_item(shell.menu_bar, item);
        g_object_unref(item);
    }
    g_object_unref(menu);
    return true;
}

// Any id other than the two handled here is ignored.
void handle_menu_event(Shell& shell, std::string_view id) {
    if (id == "open-settings") {
        emit_page_event(shell, "open-settings");
    } else if (id == "open-website") {
        open_url(std::string(config::kWebsiteUrl), {});
    }
}

void set_menu_language_command(Shell& shell, const SetMenuLanguageArgs& args, Reply reply) {
    std::string error;
    // The error text from build_menu is passed to the page unchanged.
    if (!install_menu(shell, args.language, error)) return reply.reject(error);
    reply.resolve(nullptr);
}

}  // namespace tessaline
