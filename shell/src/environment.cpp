/*
 * Applies a default to the renderer variable when it is unset, and reads two test flags that count
 * only when set to exactly "1".
 */
#include "environment.hpp"

#include <cstdlib>
#include <cstring>

namespace tessaline {

bool apply_dmabuf_rule() {
    if (std::getenv(kDmabufVariable) != nullptr) return true;
    return ::setenv(kDmabufVariable, "1", 0) == 0;
}

namespace {

bool variable_is_one(const char* name) {
    const char* value = std::getenv(name);
    // Any other value, such as "true" or "01", counts as unset.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

bool automation_requested() { return variable_is_one("TESSALINE_AUTOMATION"); }

bool automation_keeps_unique() { return variable_is_one("TESSALINE_TEST_UNIQUE"); }

}  // namespace tessaline
