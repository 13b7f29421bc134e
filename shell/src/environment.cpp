#include "environment.hpp"

#include <cstdlib>
#include <cstring>

namespace tessaline {

bool apply_dmabuf_rule() {
    if (std::getenv(kDmabufVariable) != nullptr) return true;
    return ::setenv(kDmabufVariable, "1", 0) == 0;
}

bool automation_requested() {
    const char* value = std::getenv("TESSALINE_AUTOMATION");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace tessaline
