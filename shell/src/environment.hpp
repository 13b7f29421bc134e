// The one environment rule the shell applies before anything else.
#pragma once

namespace tessaline {

inline constexpr const char* kDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";

// Sets WEBKIT_DISABLE_DMABUF_RENDERER to "1" when it is not set at all; any value already present,
// even an empty one, is left alone. Returns false when the variable cannot be set.
bool apply_dmabuf_rule();

// True when the program was started for automated tests (TESSALINE_AUTOMATION=1).
bool automation_requested();

// An automated run is a separate instance unless its test asks for the single-instance guard
// (TESSALINE_TEST_UNIQUE=1), to be the running copy that a later launch hands over to.
bool automation_keeps_unique();

}  // namespace tessaline
