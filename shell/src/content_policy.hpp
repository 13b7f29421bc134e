// The content security policy header value built from the configuration table.
#pragma once

#include <string>

namespace tessaline {

std::string content_policy_header();

}  // namespace tessaline
