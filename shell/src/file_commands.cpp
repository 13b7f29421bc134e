#include "file_commands.hpp"

#include "app_config.hpp"
#include "bridge_request.hpp"
#include "filesystem.hpp"
#include "worker_reply.hpp"

#include <string>

namespace tessaline {
namespace {

const std::string& text_arg(const nlohmann::json& args, const char* key) {
    return args.at(key).get_ref<const std::string&>();
}

void answer(const fs::Outcome& outcome, Reply& reply, nlohmann::json value = nullptr) {
    if (outcome.ok) {
        reply.resolve(std::move(value));
    } else {
        reply.reject(outcome.error);
    }
}

}  // namespace

// Read on a worker thread: a slow disk or a network mount never holds the window.
void read_text_file_command(Shell&, const nlohmann::json& args, Reply reply) {
    answer_from_worker(
        [path = text_arg(args, "path")] {
            fs::Outcome outcome = fs::read_text_file(path, config::kMaxSourceBytes);
            return outcome.ok ? WorkAnswer{true, std::move(outcome.value), {}} : WorkAnswer{false, nullptr, outcome.error};
        },
        std::move(reply));
}

void write_text_file_command(Shell&, const nlohmann::json& args, Reply reply) {
    answer(fs::write_text_file(text_arg(args, "path"), text_arg(args, "content")), reply);
}

void write_binary_file_command(Shell&, const nlohmann::json& args, Reply reply) {
    answer(fs::write_binary_file(text_arg(args, "path"), bridge::bytes_argument(args.at("bytes"))), reply);
}

void rename_file_command(Shell&, const nlohmann::json& args, Reply reply) {
    answer(fs::rename_file(text_arg(args, "from"), text_arg(args, "to")), reply);
}

void platform_summary_command(Shell&, const nlohmann::json&, Reply reply) {
    reply.resolve(std::string(config::kOsName) + " / " + std::string(config::kArchName));
}

void app_info_command(Shell&, const nlohmann::json&, Reply reply) {
    reply.resolve({{"name", config::kProductName}, {"version", config::kVersion}, {"identifier", config::kIdentifier}});
}

}  // namespace tessaline
