// Runs slow work (disk reads and writes) on a worker thread so that the window never waits for it; the
// page's reply is answered, and released, on the main thread.
#pragma once

#include "command_reply.hpp"

#include <functional>
#include <string>

namespace tessaline {

// What the work found: a JSON result, or the error text for the page.
struct WorkAnswer {
    bool ok = false;
    nlohmann::json value;
    std::string error;
};

void answer_from_worker(std::function<WorkAnswer()> work, Reply reply);

}  // namespace tessaline
