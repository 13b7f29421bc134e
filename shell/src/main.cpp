// Tessaline: a local-first diagram editor. Process entry.
#include "application.hpp"
#include "environment.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The dmabuf rule is applied before the application starts; if it cannot be set, the process
    // names the variable and exits with failure.
    if (!tessaline::apply_dmabuf_rule()) {
        std::fprintf(stderr, "error while running Tessaline Desktop: cannot set %s\n", tessaline::kDmabufVariable);
        return EXIT_FAILURE;
    }
    return tessaline::run_application(argc, argv);
}
