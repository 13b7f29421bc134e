/*
 * Routes one page request through fixed checks in dispatch, and the first failure rejects the
 * reply. A handler therefore runs only for a known, permitted command whose arguments fit its
 * signature.
 */
#include "commands.hpp"

#include "permissions.hpp"
#include "shell_state.hpp"

namespace tessaline {

const CommandEntry* find_command(std::string_view name) {
    // Linear scan in table order; the first entry with a matching name wins.
    for (const CommandEntry& entry : command_table()) {
        if (entry.declared->signature.name == name) return &entry;
    }
    return nullptr;
}

void dispatch(Shell& shell, std::string_view window_label, const nlohmann::json& message, Reply reply) {
    bridge::Request request;
    if (auto refusal = bridge::parse_request(message, request)) return reply.reject(*refusal);
    const CommandEntry* entry = find_command(request.command);
    if (entry == nullptr) return reply.reject(bridge::unknown_command_text(request.command));
    // Permission is checked before arguments, so a window that is not permitted gets the
    // not-permitted text even when its arguments are also wrong.
    if (!is_permitted(window_label, request.command, shell.automation)) {
        return reply.reject(bridge::not_permitted_text(request.command, window_label));
    }
    if (auto refusal = bridge::check_arguments(entry->declared->signature, request.args)) return reply.reject(*refusal);
    entry->invoke(shell, request.args, std::move(reply));
}

}  // namespace tessaline
