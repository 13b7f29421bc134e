// The start guard: the page says when it began and when its first picture was shown; the window's end
// closes the record. A start after one that got stuck begins with live rendering paused.
#pragma once

#include "command_reply.hpp"

namespace tessaline {

// The run ends cleanly: written at once, before the program goes.
void end_start(Shell& shell);

}  // namespace tessaline
