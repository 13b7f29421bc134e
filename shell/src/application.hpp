// The GTK application: single instance on the session bus, start-up order, and hand-overs from later
// launches.
#pragma once

namespace tessaline {

// Runs the program; returns the process exit status.
int run_application(int argc, char** argv);

}  // namespace tessaline
