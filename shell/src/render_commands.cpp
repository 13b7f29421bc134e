// Commands of the main page that the render host answers: draw a diagram, stop waiting for one, load an
// engine ahead of its first diagram.
#include "bridge_handlers.hpp"

#include "render_host.hpp"

namespace tessaline {

void render_diagram_command(Shell& shell, const RenderDiagramArgs& args, Reply reply) {
    call_render_host(shell, "render", args.request, std::move(reply));
}

void render_cancel_command(Shell& shell, const RenderCancelArgs& args, Reply reply) {
    call_render_host(shell, "cancel", {{"id", args.id}}, std::move(reply));
}

void render_warm_up_command(Shell& shell, const RenderWarmUpArgs& args, Reply reply) {
    call_render_host(shell, "warmUp", {{"language", args.language}}, std::move(reply));
}

void render_host_ready_command(Shell& shell, const RenderHostReadyArgs&, Reply reply) {
    reply.resolve(nullptr);
    mark_render_host_ready(shell);
}

void automation_render_host_crash_command(Shell& shell, const AutomationRenderHostCrashArgs&, Reply reply) {
    end_render_host_process(shell);
    reply.resolve(nullptr);
}

}  // namespace tessaline
