#include "render_commands.hpp"

#include "render_host.hpp"

namespace tessaline {

void render_diagram_command(Shell& shell, const nlohmann::json& args, Reply reply) {
    call_render_host(shell, "render", args.at("request"), std::move(reply));
}

void render_cancel_command(Shell& shell, const nlohmann::json& args, Reply reply) {
    call_render_host(shell, "cancel", {{"id", args.at("id")}}, std::move(reply));
}

void render_warm_up_command(Shell& shell, const nlohmann::json& args, Reply reply) {
    call_render_host(shell, "warmUp", {{"language", args.at("language")}}, std::move(reply));
}

void render_host_ready_command(Shell& shell, const nlohmann::json&, Reply reply) {
    reply.resolve(nullptr);
    mark_render_host_ready(shell);
}

void render_host_crash_command(Shell& shell, const nlohmann::json&, Reply reply) {
    end_render_host_process(shell);
    reply.resolve(nullptr);
}

}  // namespace tessaline
