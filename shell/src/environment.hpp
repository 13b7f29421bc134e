// The one environment rule the shell applies before anything else.
#pragma once

namespace tessaline {

inline constexpr const char* kDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";

// Sets WEBKIT_DISABLE_DMABUF_RENDERER to "1" when it is not set at all; any value already present,
// even an empty one, is left alone. Returns false when the variable cannot be set.
bool apply_dmabuf_rule();

// True when the program was started for automated tests (TESSALINE_AUTOMATION=1).
bool automation_requested();

}  // namespace tessaline
