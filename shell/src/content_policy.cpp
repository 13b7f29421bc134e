/*
 * Joins the policy table, in table order, into one header value: "name sources" for each
 * directive, separated by "; ", as in "default-src 'self'; img-src …".
 */
#include "content_policy.hpp"

#include "app_config.hpp"

namespace tessaline {

std::string content_policy_header() {
    std::string header;
    for (const auto& directive : config::kContentPolicy) {
        if (!header.empty()) header += "; ";
        header += directive.name;
        header += ' ';
        header += directive.sources;
    }
    return header;
}

}  // namespace tessaline
