#include "menu_strings.hpp"

#include <array>

namespace tessaline {
namespace {

struct LabelRow {
    std::string_view language;
    MenuStrings labels;  // `about` and `quit` hold "{product}"
};

const std::array<LabelRow, 1>& label_table() {
    static const std::array<LabelRow, 1> table{{
        {"en",
         {"About {product}", "Quit {product}", "File", "Settings", "Close Window", "Edit", "Undo", "Redo", "Cut",
          "Copy", "Paste", "Select All", "Window", "Minimize", "Zoom", "Help", "Official Website"}},
    }};
    return table;
}

std::string with_product(std::string text, std::string_view product) {
    constexpr std::string_view marker = "{product}";
    if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), product);
    return text;
}

}  // namespace

MenuStrings menu_strings(std::string_view language, std::string_view product) {
    const auto& table = label_table();
    const LabelRow* row = &table.front();
    for (const LabelRow& candidate : table) {
        if (candidate.language == language) row = &candidate;
    }
    MenuStrings strings = row->labels;
    strings.about = with_product(strings.about, product);
    strings.quit = with_product(strings.quit, product);
    return strings;
}

}  // namespace tessaline
