// Commands through which the page's PlantUML engine uses the worker.
#include "bridge_handlers.hpp"

#include "plantuml_worker.hpp"
#include "shell_state.hpp"

namespace tessaline {

void plantuml_start_command(Shell& shell, const PlantumlStartArgs&, Reply reply) {
    plantuml::start_worker(shell.automation, [reply](std::string error) {
        if (error.empty()) {
            reply.resolve(nullptr);
        } else {
            reply.reject(error);
        }
    });
}

void plantuml_render_command(Shell& shell, const PlantumlRenderArgs& args, Reply reply) {
    std::string source;
    for (std::size_t i = 0; i < args.lines.size(); ++i) {
        if (i > 0) source += '\n';
        source += args.lines[i];
    }
    plantuml::render_with_worker(shell.automation, std::move(source), args.dark.value_or(false), [reply](bool ok, std::string text) {
        if (ok) {
            reply.resolve({{"svg", std::move(text)}});
        } else {
            reply.reject(text);
        }
    });
}

void plantuml_stop_command(Shell& shell, const PlantumlStopArgs&, Reply reply) {
    plantuml::stop_worker("The PlantUML worker was stopped.");
    // Start the next one at once, so the following render finds it warm.
    plantuml::start_worker(shell.automation, [](std::string) {});
    reply.resolve(nullptr);
}

}  // namespace tessaline
