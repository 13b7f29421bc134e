// Which commands the page in a given window may send.
#pragma once

#include <string_view>

namespace tessaline {

// True when the page shown in the window with this label may send the command. Automation-only commands
// are permitted only when the program was started for automated tests.
bool is_permitted(std::string_view window_label, std::string_view command, bool automation);

}  // namespace tessaline
