/*
 * Tests that build the application menu from a default Shell and inspect it through the GMenuModel
 * interface. They check the submenu titles and labels via menu_labels, the action behind each
 * item, the fallback of unknown language codes to English, and that every entry in the accelerator
 * table names an action present in the menu. Links obtained from the model and menus returned by
 * build_menu are released with g_object_unref.
 */
#include "menu.hpp"
#include "menu_keys.hpp"
#include "shell_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace tessaline {
namespace {

using nlohmann::json;

// The action each item of a submenu triggers, sections flattened.
void collect_actions(GMenuModel* model, std::vector<std::string>& actions) {
    // Section links are walked recursively rather than recorded, so the action lists contain no
    // separator entries even where the labels show "-".
    for (int i = 0; i < g_menu_model_get_n_items(model); ++i) {
        if (GMenuModel* part = g_menu_model_get_item_link(model, i, G_MENU_LINK_SECTION)) {
            collect_actions(part, actions);
            g_object_unref(part);
            continue;
        }
        gchar* action = nullptr;
        // The "s" format leaves action null when an item has no action attribute. An empty string
        // is then recorded so the item still takes its place in the list.
        g_menu_model_get_item_attribute(model, i, G_MENU_ATTRIBUTE_ACTION, "s", &action);
        actions.emplace_back(action != nullptr ? action : "");
        g_free(action);
    }
}

// Each call builds from a fresh Shell; the caller owns the returned reference.
GMenuModel* built(std::string_view language) {
    Shell shell;
    std::string error;
    GMenuModel* menu = build_menu(shell, language, error);
    EXPECT_NE(menu, nullptr) << error;
    return menu;
}

TEST(Menu, FourSubmenusWithTheirItemsInOrder) {
    GMenuModel* menu = built("en");
    EXPECT_EQ(menu_labels(menu), json::parse(R"([
        {"title": "File", "items": ["Settings", "-", "Close Window", "Quit Tessaline"]},
        {"title": "Edit", "items": ["Undo", "Redo", "-", "Cut", "Copy", "Paste", "Select All"]},
        {"title": "Window", "items": ["Minimize", "Zoom", "Close Window"]},
        {"title": "Help", "items": ["Official Website", "-", "About Tessaline"]}
    ])"));

    std::vector<std::vector<std::string>> actions;
    for (int i = 0; i < g_menu_model_get_n_items(menu); ++i) {
        // Each top-level item is expected to carry a submenu link.
        GMenuModel* submenu = g_menu_model_get_item_link(menu, i, G_MENU_LINK_SUBMENU);
        // emplace_back returns a reference to the new inner vector, which collect_actions fills
        // for this submenu.
        collect_actions(submenu, actions.emplace_back());
        g_object_unref(submenu);
    }
    // app.close-window appears in both the File and Window submenus.
    EXPECT_EQ(actions, (std::vector<std::vector<std::string>>{
                           {"app.open-settings", "app.close-window", "app.quit"},
                           {"app.undo", "app.redo", "app.cut", "app.copy", "app.paste", "app.select-all"},
                           {"app.minimize", "app.zoom", "app.close-window"},
                           {"app.open-website", "app.about"},
                       }));
    g_object_unref(menu);
}

TEST(Menu, LabelsFollowTheLanguageAndUnknownCodesGiveEnglish) {
    GMenuModel* japanese = built("ja");
    const json labels = menu_labels(japanese);
    EXPECT_EQ(labels[0], json::parse(R"({"title": "ファイル", "items": ["環境設定", "-", "ウインドウを閉じる", "Tessalineを終了"]})"));
    EXPECT_EQ(labels[3], json::parse(R"({"title": "ヘルプ", "items": ["公式サイト", "-", "Tessalineについて"]})"));
    g_object_unref(japanese);

    GMenuModel* english = built("en");
    // The complete label trees are compared, so every submenu must fall back, not just the titles.
    for (const char* code : {"xx", "", "en-US", "ES", "pt-BR"}) {
        GMenuModel* other = built(code);
        EXPECT_EQ(menu_labels(other), menu_labels(english)) << code;
        g_object_unref(other);
    }
    g_object_unref(english);
}

TEST(Menu, EveryShortcutBelongsToAnItemOfTheMenu) {
    GMenuModel* menu = built("en");
    std::vector<std::string> actions;
    for (int i = 0; i < g_menu_model_get_n_items(menu); ++i) {
        GMenuModel* submenu = g_menu_model_get_item_link(menu, i, G_MENU_LINK_SUBMENU);
        collect_actions(submenu, actions);
        g_object_unref(submenu);
    }
    for (std::size_t i = 0; i < kMenuAcceleratorCount; ++i) {
        const MenuAccelerator& entry = kMenuAccelerators[i];
        // Table actions lack the "app." prefix that menu items use, so it is added before
        // searching.
        EXPECT_NE(std::find(actions.begin(), actions.end(), std::string("app.") + entry.action), actions.end())
            << entry.action;
        // Each table entry must list at least one accelerator.
        EXPECT_NE(entry.accelerators[0], nullptr) << entry.action;
    }
    g_object_unref(menu);
}

}  // namespace
}  // namespace tessaline
