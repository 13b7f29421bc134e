#include "file_commands.hpp"

#include "app_config.hpp"
#include "bridge_request.hpp"
#include "filesystem.hpp"

#include <gio/gio.h>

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

// Reads on a worker thread: a slow disk or a network mount never holds the window. The reply is
// answered, and released, on the main thread.
void read_text_file_command(Shell&, const nlohmann::json& args, Reply reply) {
    struct ReadJob {
        std::string path;
        fs::Outcome outcome;
        Reply reply;
    };
    auto* job = new ReadJob{text_arg(args, "path"), {}, std::move(reply)};
    GTask* task = g_task_new(nullptr, nullptr, [](GObject*, GAsyncResult* result, gpointer) {
        auto* done = static_cast<ReadJob*>(g_task_get_task_data(G_TASK(result)));
        Reply answering = std::move(done->reply);
        fs::Outcome& outcome = done->outcome;
        answer(outcome, answering, outcome.ok ? nlohmann::json(std::move(outcome.value)) : nlohmann::json());
    }, nullptr);
    g_task_set_task_data(task, job, [](gpointer data) { delete static_cast<ReadJob*>(data); });
    g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
        auto* reading = static_cast<ReadJob*>(data);
        reading->outcome = fs::read_text_file(reading->path, config::kMaxSourceBytes);
        g_task_return_boolean(running, TRUE);
    });
    g_object_unref(task);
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
