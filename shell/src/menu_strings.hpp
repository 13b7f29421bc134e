// Labels of the native menu, per interface language.
#pragma once

#include <string>
#include <string_view>

namespace tessaline {

struct MenuStrings {
    std::string about;
    std::string quit;
    std::string file;
    std::string settings;
    std::string close_window;
    std::string edit;
    std::string undo;
    std::string redo;
    std::string cut;
    std::string copy;
    std::string paste;
    std::string select_all;
    std::string window;
    std::string minimize;
    std::string zoom;
    std::string help;
    std::string official_website;
};

// The labels for a language code (exact, case-sensitive; anything unknown gives English), with the
// product name put in place of "{product}" in `about` and `quit`.
MenuStrings menu_strings(std::string_view language, std::string_view product);

}  // namespace tessaline
