// The page's stores, the workspace and the settings, kept as files under $XDG_DATA_HOME/tessaline/
// ("workspace.json", "settings.json"): read at start, and written whole and atomically (temporary file,
// fsync, rename, folder fsync) on a worker thread. No size quota applies.
#pragma once

#include "command_reply.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tessaline {

// The file of a store, or nothing for a name that is not one of the stores.
std::optional<std::string> store_file_path(std::string_view name);

}  // namespace tessaline
