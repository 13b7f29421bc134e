// Automated runs only: the cloud addresses a test points the page at (its fake servers).
#pragma once

#include "command_reply.hpp"

#include <nlohmann/json.hpp>

namespace tessaline {

// One entry per overridable setting: the page's name for it and the variable that carries it.
struct CloudConfigOverride {
    const char* field;
    const char* variable;
};

inline constexpr CloudConfigOverride kCloudConfigOverrides[] = {
    {"authBackendUrl", "TESSALINE_TEST_AUTH_BACKEND_URL"},
    {"authBackendPublishableKey", "TESSALINE_TEST_AUTH_PUBLISHABLE_KEY"},
    {"cloudApiBaseUrl", "TESSALINE_TEST_CLOUD_API_URL"},
};

}  // namespace tessaline
