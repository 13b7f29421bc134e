// Commands that read, write and rename files, and the two information commands.
#include "bridge_handlers.hpp"

#include "app_config.hpp"
#include "bridge_request.hpp"
#include "filesystem.hpp"
#include "worker_reply.hpp"

#include <string>

namespace tessaline {
namespace {

void answer(const fs::Outcome& outcome, Reply& reply, nlohmann::json value = nullptr) {
    if (outcome.ok) {
        reply.resolve(std::move(value));
    } else {
        reply.reject(outcome.error);
    }
}

}  // namespace

// Read on a worker thread: a slow disk or a network mount never holds the window.
void read_text_file_command(Shell&, const ReadTextFileArgs& args, Reply reply) {
    answer_from_worker(
        [path = args.path] {
            fs::Outcome outcome = fs::read_text_file(path, config::kMaxSourceBytes);
            return outcome.ok ? WorkAnswer{true, std::move(outcome.value), {}} : WorkAnswer{false, nullptr, outcome.error};
        },
        std::move(reply));
}

void write_text_file_command(Shell&, const WriteTextFileArgs& args, Reply reply) {
    answer(fs::write_text_file(args.path, args.content), reply);
}

void write_binary_file_command(Shell&, const WriteBinaryFileArgs& args, Reply reply) {
    answer(fs::write_binary_file(args.path, args.bytes), reply);
}

void rename_file_command(Shell&, const RenameFileArgs& args, Reply reply) {
    answer(fs::rename_file(args.from, args.to), reply);
}

// Stat on a worker thread too: a path on a sleeping network mount never holds the window.
void file_stamp_command(Shell&, const FileStampArgs& args, Reply reply) {
    answer_from_worker(
        [path = args.path] {
            const fs::StampOutcome outcome = fs::file_stamp(path);
            if (!outcome.error.empty()) return WorkAnswer{false, nullptr, outcome.error};
            if (!outcome.found) return WorkAnswer{true, nullptr, {}};
            return WorkAnswer{true, {{"size", outcome.stamp.size}, {"modified", outcome.stamp.modified}}, {}};
        },
        std::move(reply));
}

void platform_summary_command(Shell&, const PlatformSummaryArgs&, Reply reply) {
    reply.resolve(std::string(config::kOsName) + " / " + std::string(config::kArchName));
}

void app_info_command(Shell&, const AppInfoArgs&, Reply reply) {
    reply.resolve({{"name", config::kProductName}, {"version", config::kVersion}, {"identifier", config::kIdentifier}});
}

}  // namespace tessaline
