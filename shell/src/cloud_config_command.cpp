/*
 * Answers with an object holding only the overrides whose environment variables are set; with none
 * set, the answer is an empty object.
 */
#include "cloud_config_command.hpp"

#include "bridge_handlers.hpp"
#include <cstdlib>

namespace tessaline {

void automation_cloud_config_command(Shell&, const AutomationCloudConfigArgs&, Reply reply) {
    nlohmann::json overrides = nlohmann::json::object();
    for (const CloudConfigOverride& entry : kCloudConfigOverrides) {
        if (const char* value = std::getenv(entry.variable)) overrides[entry.field] = value;
    }
    reply.resolve(std::move(overrides));
}

}  // namespace tessaline
