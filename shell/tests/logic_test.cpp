#include "content_policy.hpp"
#include "environment.hpp"
#include "menu_strings.hpp"
#include "permissions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tessaline {
namespace {

TEST(ContentPolicy, HeaderListsEveryDirectiveInOrder) {
    EXPECT_EQ(content_policy_header(),
              "default-src 'self'; img-src 'self' asset: data: blob:; style-src 'self' 'unsafe-inline'; "
              "script-src 'self' 'unsafe-eval'; worker-src 'self' blob:; child-src 'self' blob:; "
              "font-src 'self' data:; connect-src tessaline-app: http: https:");
}

TEST(DmabufRule, SetsOneOnlyWhenUnset) {
    const char* saved = std::getenv(kDmabufVariable);
    const std::optional<std::string> original = saved ? std::optional<std::string>(saved) : std::nullopt;

    const struct {
        std::optional<std::string> before;
        std::string after;
    } cases[] = {{std::nullopt, "1"}, {"0", "0"}, {"", ""}, {"1", "1"}, {"yes", "yes"}};
    for (const auto& c : cases) {
        if (c.before) {
            ::setenv(kDmabufVariable, c.before->c_str(), 1);
        } else {
            ::unsetenv(kDmabufVariable);
        }
        ASSERT_TRUE(apply_dmabuf_rule());
        const char* now = std::getenv(kDmabufVariable);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now, c.after) << (c.before ? *c.before : "<unset>");
    }

    if (original) {
        ::setenv(kDmabufVariable, original->c_str(), 1);
    } else {
        ::unsetenv(kDmabufVariable);
    }
}

TEST(MenuStrings, EnglishWithTheProductNameAndEnglishForUnknownCodes) {
    for (const char* code : {"en", "", "en-US", "EN", "zz"}) {
        const MenuStrings labels = menu_strings(code, "Tessaline");
        EXPECT_EQ(labels.about, "About Tessaline") << code;
        EXPECT_EQ(labels.quit, "Quit Tessaline") << code;
        EXPECT_EQ(labels.file, "File") << code;
        EXPECT_EQ(labels.close_window, "Close Window") << code;
        EXPECT_EQ(labels.official_website, "Official Website") << code;
    }
}

TEST(Permissions, MainWindowCommandsAndTheAutomationSeam) {
    for (const char* command : {"read_text_file", "write_text_file", "write_binary_file", "rename_file",
                                "set_menu_language", "platform_summary", "dialog_open", "dialog_save",
                                "dialog_message", "open_url", "window_destroy", "event_listen", "deep_link_current"}) {
        EXPECT_TRUE(is_permitted("main", command, false)) << command;
    }
    EXPECT_FALSE(is_permitted("main", "automation_dialog_answers", false));
    EXPECT_TRUE(is_permitted("main", "automation_dialog_answers", true));
    EXPECT_FALSE(is_permitted("other", "read_text_file", true));
    EXPECT_FALSE(is_permitted("main", "", true));
}

}  // namespace
}  // namespace tessaline
