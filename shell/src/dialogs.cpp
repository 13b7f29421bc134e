// Native open, save and message dialogs. They answer the page when the user is done; the main loop keeps
// running meanwhile. Under automation, queued answers stand in for the next dialogs.
#include "bridge_handlers.hpp"

#include "shell_state.hpp"

#include <gio/gio.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {
namespace {

using nlohmann::json;

// Answers the dialog from the automation queue when one is waiting there.
bool answer_from_queue(Shell& shell, Reply& reply) {
    // Queued answers are used only in an automation run, first in first out, one per dialog,
    // whatever kind of dialog asks.
    if (!shell.automation || shell.dialog_answers.empty()) return false;
    json answer = std::move(shell.dialog_answers.front());
    shell.dialog_answers.pop_front();
    reply.resolve(std::move(answer));
    return true;
}

// "*.md" matches any letter case: "*.[mM][dD]".
std::string any_case_pattern(const std::string& extension) {
    // Example: "md" gives "*.[mM][dD]". Characters without case stay as they are, so "mp4" gives
    // "*.[mM][pP]4".
    std::string pattern = "*.";
    for (char c : extension) {
        const char lower = static_cast<char>(g_ascii_tolower(c));
        const char upper = static_cast<char>(g_ascii_toupper(c));
        if (lower == upper) {
            pattern += c;
        } else {
            pattern += '[';
            pattern += lower;
            pattern += upper;
            pattern += ']';
        }
    }
    return pattern;
}

void add_filters(GtkFileChooser* chooser, const std::optional<std::vector<bridge::FileFilter>>& filters) {
    if (!filters) return;
    for (const bridge::FileFilter& entry : *filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, entry.name.c_str());
        for (const std::string& ext : entry.extensions) {
            // A bare "*" stays a match-all pattern. Every other extension is matched in any letter
            // case.
            gtk_file_filter_add_pattern(filter, ext == "*" ? "*" : any_case_pattern(ext).c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// Takes ownership of a string allocated by GLib: copies it, turning null into empty, and frees it.
std::string take_string(gchar* text) {
    std::string out = text != nullptr ? text : "";
    g_free(text);
    return out;
}

// run_chooser allocates this on the heap. The response handler owns it and deletes it, and the
// reply waits in it until the user answers.
struct PendingChooser {
    Reply reply;
    bool multiple = false;
};

void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    // Adopting the pointer frees the pending state when the handler returns, whichever path it
    // takes.
    std::unique_ptr<PendingChooser> pending(static_cast<PendingChooser*>(data));
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // Any response other than accept, or an accept with no filename, answers null. A multiple
    // accept answers an array.
    json answer = nullptr;
    if (response == GTK_RESPONSE_ACCEPT) {
        if (pending->multiple) {
            answer = json::array();
            GSList* files = gtk_file_chooser_get_filenames(chooser);
            for (GSList* item = files; item != nullptr; item = item->next) {
                // take_string frees each item's string, so only the list nodes are freed
                // afterwards.
                answer.push_back(take_string(static_cast<gchar*>(item->data)));
            }
            g_slist_free(files);
        } else if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            answer = take_string(name);
        }
    }
    // The dialog is destroyed and the reference from gtk_file_chooser_native_new is dropped before
    // the page is answered.
    gtk_native_dialog_destroy(dialog);
    g_object_unref(dialog);
    pending->reply.resolve(std::move(answer));
}

// Returns at once. The reply moves into the heap state tied to the signal and is resolved only
// when on_chooser_response runs.
void run_chooser(GtkFileChooserNative* chooser, Reply reply, bool multiple) {
    auto* pending = new PendingChooser{std::move(reply), multiple};
    g_signal_connect(chooser, "response", G_CALLBACK(on_chooser_response), pending);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

// An empty path keeps the chooser's defaults. A relative path is only a suggested name. An
// existing absolute path selects that file. A new absolute path such as "/tmp/notes/new.md" opens
// folder "/tmp/notes" with "new.md" filled in.
void set_default_path(GtkFileChooser* chooser, const std::string& default_path) {
    if (default_path.empty()) return;
    if (!g_path_is_absolute(default_path.c_str())) {
        gtk_file_chooser_set_current_name(chooser, default_path.c_str());
        return;
    }
    if (g_file_test(default_path.c_str(), G_FILE_TEST_EXISTS)) {
        gtk_file_chooser_set_filename(chooser, default_path.c_str());
        return;
    }
    const std::string folder = take_string(g_path_get_dirname(default_path.c_str()));
    const std::string name = take_string(g_path_get_basename(default_path.c_str()));
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    gtk_file_chooser_set_current_name(chooser, name.c_str());
}

// A missing or unknown kind falls back to an information message.
GtkMessageType message_type(const std::string& kind) {
    if (kind == "warning") return GTK_MESSAGE_WARNING;
    if (kind == "error") return GTK_MESSAGE_ERROR;
    if (kind == "question") return GTK_MESSAGE_QUESTION;
    return GTK_MESSAGE_INFO;
}

struct PendingMessage {
    Reply reply;
    std::string ok_label;
    std::string cancel_label;
    std::string other_label;
};

// Response id of the optional third button. It is positive, so it cannot clash with GTK's
// predefined responses, which are negative.
constexpr gint kOtherResponse = 1;

// The page receives the label of the button that was pressed. Any other response, such as closing
// the dialog, answers null.
void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<PendingMessage> pending(static_cast<PendingMessage*>(data));
    json answer = nullptr;
    if (response == GTK_RESPONSE_OK) answer = pending->ok_label;
    if (response == GTK_RESPONSE_CANCEL) answer = pending->cancel_label;
    if (response == kOtherResponse) answer = pending->other_label;
    gtk_widget_destroy(GTK_WIDGET(dialog));
    pending->reply.resolve(std::move(answer));
}

}  // namespace

void dialog_open_command(Shell& shell, const DialogOpenArgs& args, Reply reply) {
    if (answer_from_queue(shell, reply)) return;
    // The multiple flag applies in folder mode too, and the default title follows the mode.
    const bool directory = args.directory.value_or(false);
    const bool multiple = args.multiple.value_or(false);
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        args.title.value_or(directory ? "Open Folder" : "Open File").c_str(), shell.window,
        directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), multiple);
    // Local files only, so every chosen item has a filesystem path to send back.
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
    add_filters(GTK_FILE_CHOOSER(chooser), args.filters);
    run_chooser(chooser, std::move(reply), multiple);
}

void dialog_save_command(Shell& shell, const DialogSaveArgs& args, Reply reply) {
    if (answer_from_queue(shell, reply)) return;
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(args.title.value_or("Save File").c_str(),
                                                                shell.window, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                                nullptr, nullptr);
    GtkFileChooser* file_chooser = GTK_FILE_CHOOSER(chooser);
    // The chooser asks before replacing an existing file, so the page only receives a path the
    // user agreed to overwrite.
    gtk_file_chooser_set_do_overwrite_confirmation(file_chooser, TRUE);
    gtk_file_chooser_set_local_only(file_chooser, TRUE);
    add_filters(file_chooser, args.filters);
    set_default_path(file_chooser, args.defaultPath.value_or(""));
    run_chooser(chooser, std::move(reply), false);
}

void dialog_message_command(Shell& shell, const DialogMessageArgs& args, Reply reply) {
    if (answer_from_queue(shell, reply)) return;
    // The labels are copied into the pending state because the response handler needs them after
    // `args` is gone. A missing otherLabel becomes empty here, but its button is added only when
    // the label is present.
    auto* pending = new PendingMessage{std::move(reply), args.okLabel, args.cancelLabel, args.otherLabel.value_or("")};
    // No built-in buttons, so the labels added below are the only choices. The dialog is modal and
    // goes away with its parent window.
    GtkWidget* dialog = gtk_message_dialog_new(shell.window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               message_type(args.kind.value_or("info")), GTK_BUTTONS_NONE,
                                               "%s", args.message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), args.title.value_or("").c_str());
    // Buttons are added in the order cancel, other, OK, and they appear in that order.
    gtk_dialog_add_button(GTK_DIALOG(dialog), pending->cancel_label.c_str(), GTK_RESPONSE_CANCEL);
    if (args.otherLabel) gtk_dialog_add_button(GTK_DIALOG(dialog), args.otherLabel->c_str(), kOtherResponse);
    gtk_dialog_add_button(GTK_DIALOG(dialog), pending->ok_label.c_str(), GTK_RESPONSE_OK);
    // Every question the page asks risks work on OK (discard, close anyway, delete, replace): Enter keeps it.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), pending);
    gtk_widget_show_all(dialog);
}

void automation_dialog_answers_command(Shell& shell, const AutomationDialogAnswersArgs& args, Reply reply) {
    // New answers go after any still in the queue. This command does not check for automation, but
    // answer_from_queue uses the queue only in an automation run.
    for (const json& answer : args.answers) shell.dialog_answers.push_back(answer);
    reply.resolve(nullptr);
}

}  // namespace tessaline
