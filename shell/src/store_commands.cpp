/*
 * Maps the two store names to JSON files in the program's data folder and reads or writes them on
 * a worker thread, answering through answer_from_worker. Any other name is rejected on the main
 * thread before any work starts.
 */
#include "store_commands.hpp"

#include "bridge_handlers.hpp"
#include "filesystem.hpp"
#include "program_folders.hpp"
#include "worker_reply.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstddef>
#include <sys/stat.h>

namespace tessaline {
namespace {

// Far above any workspace a person writes; only a file that is not one of ours gets near it.
constexpr std::size_t kMaxStoreBytes = std::size_t{512} * 1024 * 1024;

std::string store_folder() { return program_folder(g_get_user_data_dir()); }

std::string unknown_store_text(std::string_view name) {
    return "There is no store named \"" + std::string(name) + "\".";
}

}  // namespace

std::optional<std::string> store_file_path(std::string_view name) {
    // Only "workspace" and "settings" are allowed; "settings", for example, gives <data
    // folder>/settings.json.
    if (name != "workspace" && name != "settings") return std::nullopt;
    return store_folder() + "/" + std::string(name) + ".json";
}

void store_read_command(Shell&, const StoreReadArgs& args, Reply reply) {
    const std::string& name = args.name;
    const std::optional<std::string> path = store_file_path(name);
    if (!path) return reply.reject(unknown_store_text(name));
    answer_from_worker(
        [path = *path] {
            struct stat status {};
            // A store never written yet answers null instead of an error. Any other stat failure
            // falls through to the read, which reports it. Reads are capped at kMaxStoreBytes, 512
            // MiB.
            if (::stat(path.c_str(), &status) != 0 && errno == ENOENT) return WorkAnswer{true, nullptr, {}};
            fs::Outcome outcome = fs::read_text_file(path, kMaxStoreBytes);
            return outcome.ok ? WorkAnswer{true, std::move(outcome.value), {}} : WorkAnswer{false, nullptr, outcome.error};
        },
        std::move(reply));
}

void store_write_command(Shell&, const StoreWriteArgs& args, Reply reply) {
    const std::string& name = args.name;
    const std::optional<std::string> path = store_file_path(name);
    if (!path) return reply.reject(unknown_store_text(name));
    answer_from_worker(
        [path = *path, text = args.text] {
            // The folder is made owner-only (0700) before every write, so a folder removed since
            // the last write is created again.
            if (g_mkdir_with_parents(store_folder().c_str(), 0700) != 0) {
                return WorkAnswer{false, nullptr, fs::os_error_text(errno)};
            }
            const fs::Outcome outcome = fs::write_text_file(path, text);
            return outcome.ok ? WorkAnswer{true, nullptr, {}} : WorkAnswer{false, nullptr, outcome.error};
        },
        std::move(reply));
}

}  // namespace tessaline
