/*
 * Registers the running program with the desktop for one URL scheme: it writes a hidden desktop
 * entry for the current user, makes that entry the default handler of the scheme's MIME type, and
 * starts a refresh of the entry database. register_url_scheme compares the wanted entry with the
 * file on disk, so an unchanged entry is not rewritten and triggers no refresh. Making the entry
 * the default still runs on every call. On failure the call returns false and puts a message in
 * the caller's string.
 */
#include "desktop_registration.hpp"

#include "app_config.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cerrno>
#include <memory>

namespace tessaline {
namespace {

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreeDeleter>;

// Copies the message, or a fallback when there is no error, and frees the error. The caller's
// GError* then points at freed memory, so it must not be used again.
std::string take_error(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

// A file that is missing or cannot be read counts as different, so the entry gets written.
bool file_holds(const std::string& path, const std::string& content) {
    gchar* current = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &current, &length, nullptr)) return false;
    const bool same = std::string_view(current, length) == content;
    g_free(current);
    return same;
}

}  // namespace

// Example: `/opt/a b$` becomes `"/opt/a b\$"` after the first pass, and `"/opt/a b\\$"` once the
// backslash is doubled.
std::string quote_exec_argument(std::string_view argument) {
    // Inside double quotes, `"`, `` ` ``, `$` and `\` take a backslash; then the value's own escaping
    // doubles every backslash.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        escaped += c;
        if (c == '\\') escaped += '\\';
    }
    return escaped;
}

std::string handler_desktop_entry(std::string_view executable, std::string_view scheme) {
    std::string entry = "[Desktop Entry]\n";
    entry += "Type=Application\n";
    entry += "Name=" + std::string(config::kProductName) + "\n";
    // %u is the field code that the launcher replaces with the single link it was given.
    entry += "Exec=" + quote_exec_argument(executable) + " %u\n";
    entry += "MimeType=x-scheme-handler/" + std::string(scheme) + ";\n";
    entry += "NoDisplay=true\n";
    entry += "Terminal=false\n";
    return entry;
}

bool register_url_scheme(const std::string& executable, std::string_view scheme, std::string& error) {
    const OwnedText folder(g_build_filename(g_get_user_data_dir(), "applications", nullptr));
    if (g_mkdir_with_parents(folder.get(), 0755) != 0) {
        error = std::string(g_strerror(errno)) + ": " + folder.get();
        return false;
    }
    const OwnedText path(g_build_filename(folder.get(), std::string(kHandlerEntryName).c_str(), nullptr));
    const std::string entry = handler_desktop_entry(executable, scheme);
    // This one flag decides both whether the file is written and whether the database refresh is
    // started further down.
    const bool changed = !file_holds(path.get(), entry);
    GError* gerror = nullptr;
    if (changed && !g_file_set_contents(path.get(), entry.c_str(), static_cast<gssize>(entry.size()), &gerror)) {
        error = take_error(gerror);
        return false;
    }

    // The entry is loaded back from its file, whether it was just written or left as it was, so
    // that it can be made the default handler.
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(path.get());
    if (info == nullptr) {
        error = std::string("the desktop entry cannot be read back: ") + path.get();
        return false;
    }
    const std::string mime_type = "x-scheme-handler/" + std::string(scheme);
    const bool made_default = g_app_info_set_as_default_for_type(G_APP_INFO(info), mime_type.c_str(), &gerror);
    g_object_unref(info);
    if (!made_default) {
        error = take_error(gerror);
        return false;
    }

    if (changed) {
        // Refresh the desktop's cache of entries; it runs on its own, the program does not wait.
        gchar* argv[] = {const_cast<gchar*>("update-desktop-database"), folder.get(), nullptr};
        if (!g_spawn_async(nullptr, argv, nullptr,
                           static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                    G_SPAWN_STDERR_TO_DEV_NULL),
                           nullptr, nullptr, nullptr, &gerror)) {
            error = take_error(gerror);
            return false;
        }
    }
    return true;
}

std::string current_executable() {
    // /proc/self/exe is a link to the running program. When it cannot be read, the result is an
    // empty string.
    OwnedText path(g_file_read_link("/proc/self/exe", nullptr));
    return path ? std::string(path.get()) : std::string();
}

}  // namespace tessaline
