// The credential store: secrets of the page (API keys, the cloud session) kept in the desktop's Secret
// Service through libsecret, never in the page's own storage. Calls are asynchronous: the main thread never
// waits for the service.
#pragma once

#include "command_reply.hpp"

#include <string_view>

namespace tessaline {

// Only names of the program's own secrets may be used.
bool is_secret_name(std::string_view name);

}  // namespace tessaline
