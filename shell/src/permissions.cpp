#include "permissions.hpp"

#include "bridge_args.hpp"

namespace tessaline {

// Each command belongs to one window, as declared; automation commands answer only automated runs.
bool is_permitted(std::string_view window_label, std::string_view command, bool automation) {
    for (const DeclaredCommand& declared : declared_commands()) {
        if (declared.signature.name != command) continue;
        return declared.window == window_label && (automation || !declared.automation_only);
    }
    return false;
}

}  // namespace tessaline
