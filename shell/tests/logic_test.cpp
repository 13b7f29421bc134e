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

TEST(MenuStrings, EveryLanguageWithTheProductNameInPlace) {
    const struct {
        const char* code;
        const char* file;
        const char* quit;
        const char* about;
        const char* help;
    } cases[] = {
        {"zh-CN", "文件", "退出Tessaline", "关于Tessaline", "帮助"},
        {"zh-TW", "檔案", "結束Tessaline", "關於Tessaline", "輔助說明"},
        {"es", "Archivo", "Salir de Tessaline", "Acerca de Tessaline", "Ayuda"},
        {"fr", "Fichier", "Quitter Tessaline", "À propos de Tessaline", "Aide"},
        {"de", "Datei", "Tessaline beenden", "Über Tessaline", "Hilfe"},
        {"ja", "ファイル", "Tessalineを終了", "Tessalineについて", "ヘルプ"},
        {"ko", "파일", "Tessaline 종료", "Tessaline 정보", "도움말"},
        {"pt", "Arquivo", "Sair do Tessaline", "Sobre o Tessaline", "Ajuda"},
        {"ar", "ملف", "إنهاء Tessaline", "حول Tessaline", "مساعدة"},
    };
    for (const auto& c : cases) {
        const MenuStrings labels = menu_strings(c.code, "Tessaline");
        EXPECT_EQ(labels.file, c.file) << c.code;
        EXPECT_EQ(labels.quit, c.quit) << c.code;
        EXPECT_EQ(labels.about, c.about) << c.code;
        EXPECT_EQ(labels.help, c.help) << c.code;
    }
    EXPECT_EQ(menu_strings("ja", "Tessaline").minimize, "しまう");
    EXPECT_EQ(menu_strings("de", "Tessaline").paste, "Einsetzen");
    EXPECT_EQ(menu_strings("pt", "Tessaline").select_all, "Selecionar Tudo");
}

TEST(MenuStrings, EnglishWithTheProductNameAndEnglishForUnknownCodes) {
    for (const char* code : {"en", "", "en-US", "EN", "zz", "zh", "pt-BR", "ES"}) {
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
    for (const char* command : {"automation_dialog_answers", "automation_menu_labels", "automation_cloud_config"}) {
        EXPECT_FALSE(is_permitted("main", command, false)) << command;
        EXPECT_TRUE(is_permitted("main", command, true)) << command;
    }
    EXPECT_FALSE(is_permitted("other", "read_text_file", true));
    EXPECT_FALSE(is_permitted("main", "", true));
}

// The page with the editor asks the render host for pictures; only the host talks to the PlantUML worker,
// and the host page can do nothing else, not even under automation.
TEST(Permissions, RenderHostDrawsAndNothingElse) {
    for (const char* command : {"render_diagram", "render_cancel", "render_warm_up"}) {
        EXPECT_TRUE(is_permitted("main", command, false)) << command;
        EXPECT_FALSE(is_permitted("render-host", command, true)) << command;
    }
    for (const char* command : {"render_host_ready", "plantuml_start", "plantuml_render", "plantuml_stop"}) {
        EXPECT_TRUE(is_permitted("render-host", command, false)) << command;
        EXPECT_FALSE(is_permitted("main", command, false)) << command;
    }
    for (const char* command : {"read_text_file", "write_text_file", "open_url", "secret_read",
                                "automation_dialog_answers", "window_destroy"}) {
        EXPECT_FALSE(is_permitted("render-host", command, true)) << command;
    }
}

}  // namespace
}  // namespace tessaline
