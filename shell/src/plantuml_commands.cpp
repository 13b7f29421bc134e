#include "plantuml_commands.hpp"

#include "plantuml_worker.hpp"
#include "shell_state.hpp"

namespace tessaline {

void plantuml_start_command(Shell& shell, const nlohmann::json&, Reply reply) {
    plantuml::start_worker(shell.automation, [reply](std::string error) {
        if (error.empty()) {
            reply.resolve(nullptr);
        } else {
            reply.reject(error);
        }
    });
}

void plantuml_render_command(Shell& shell, const nlohmann::json& args, Reply reply) {
    const auto& lines = args.at("lines");
    std::string source;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) source += '\n';
        source += lines[i].get_ref<const std::string&>();
    }
    const auto dark = args.find("dark");
    const bool is_dark = dark != args.end() && dark->is_boolean() && dark->get<bool>();
    plantuml::render_with_worker(shell.automation, std::move(source), is_dark, [reply](bool ok, std::string text) {
        if (ok) {
            reply.resolve({{"svg", std::move(text)}});
        } else {
            reply.reject(text);
        }
    });
}

void plantuml_stop_command(Shell& shell, const nlohmann::json&, Reply reply) {
    plantuml::stop_worker("The PlantUML worker was stopped.");
    // Start the next one at once, so the following render finds it warm.
    plantuml::start_worker(shell.automation, [](std::string) {});
    reply.resolve(nullptr);
}

}  // namespace tessaline
