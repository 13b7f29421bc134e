// The program's own folder under one of the user's XDG base folders ("<base>/tessaline"): the web view's
// storage and cache, and the workspace and settings files.
#pragma once

#include <glib.h>

#include <string>

namespace tessaline {

inline std::string program_folder(const char* base) {
    gchar* folder = g_build_filename(base, "tessaline", nullptr);
    std::string path(folder);
    g_free(folder);
    return path;
}

}  // namespace tessaline
