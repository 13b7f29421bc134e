/*
 * Table-driven tests for the shell's pure decision functions: which addresses may be opened and
 * the exact refusal message otherwise, the exact content security policy header, the rule that
 * fills the dmabuf environment variable only when it is unset, and the localized menu labels with
 * the product name inserted. Each test walks a case table and streams the offending input into the
 * failure message, so one run reports every failing case. The dmabuf test changes the process
 * environment and puts the earlier value back at the end.
 */
#include "content_policy.hpp"
#include "environment.hpp"
#include "menu_strings.hpp"
#include "url_policy.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tessaline {
namespace {

// The cases check that scheme matching ignores case ("HTTP", "MAILTO"). They also check that
// control characters are caught even when percent-encoded (%0D%0A, %00), and that an attachment
// parameter is caught whatever its case or encoding.
TEST(UrlPolicy, OpensWebAndMailAddressesOnly) {
    const struct {
        const char* url;
        // A null refusal means url_refusal must return no value; any other text must match the
        // returned message exactly.
        const char* refusal;  // null: opened
    } cases[] = {
        {"https://example.com/docs?a=1&b=2#x", nullptr},
        {"HTTP://example.com", nullptr},
        {"mailto:someone@example.com?subject=Diagram&body=Hello%20there", nullptr},
        {"mailto:a@example.com?cc=b@example.com&attachments-note=x", nullptr},
        {"file:///etc/passwd", "Only http, https and mailto addresses can be opened: file:///etc/passwd"},
        {"javascript:alert(1)", "Only http, https and mailto addresses can be opened: javascript:alert(1)"},
        {"example.com", "Only http, https and mailto addresses can be opened: example.com"},
        {"", "Only http, https and mailto addresses can be opened: "},
        {"https://example.com/a\nb", "Addresses with line breaks or other control characters cannot be opened."},
        {"https://example.com/a%0D%0AX-Injected:1", "Addresses with line breaks or other control characters cannot be opened."},
        {"mailto:a@example.com?body=x%00y", "Addresses with line breaks or other control characters cannot be opened."},
        {"mailto:a@example.com?attach=/home/me/.ssh/id_rsa", "Mail addresses that attach files cannot be opened."},
        {"mailto:a@example.com?subject=x&Attachment=%2Fetc%2Fshadow", "Mail addresses that attach files cannot be opened."},
        {"MAILTO:a@example.com?%61ttach=/tmp/x", "Mail addresses that attach files cannot be opened."},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> refusal = url_refusal(c.url);
        if (c.refusal == nullptr) {
            // value_or("") puts the unexpected refusal text into the failure output.
            EXPECT_FALSE(refusal.has_value()) << c.url << ": " << refusal.value_or("");
        } else {
            // The "(opened)" placeholder makes a wrongly accepted address fail the comparison with
            // a readable value instead of an empty one.
            EXPECT_EQ(refusal.value_or("(opened)"), c.refusal) << c.url;
        }
    }
}

TEST(ContentPolicy, HeaderListsEveryDirectiveInOrder) {
    // This is an exact string comparison, so the directive order, the spacing and the "; "
    // separators all matter.
    EXPECT_EQ(content_policy_header(),
              "default-src 'self'; img-src 'self' asset: data: blob:; style-src 'self' 'unsafe-inline'; "
              "script-src 'self' 'unsafe-eval'; worker-src 'self' blob:; child-src 'self' blob:; "
              "font-src 'self' data:; connect-src tessaline-app: http: https:");
}

TEST(DmabufRule, SetsOneOnlyWhenUnset) {
    // The environment is shared by the whole process, so the prior value is kept and put back
    // after the cases run.
    const char* saved = std::getenv(kDmabufVariable);
    // The value is copied into a std::string because the pointer returned by getenv may not stay
    // valid once setenv changes the variable.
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
        // apply_dmabuf_rule must report success and leave the variable defined in every case.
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

// The expected strings place the product name according to each language's word order, before or
// after the verb, with or without a space.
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
    // These spot-check fields outside the table, one per language.
    EXPECT_EQ(menu_strings("ja", "Tessaline").minimize, "しまう");
    EXPECT_EQ(menu_strings("de", "Tessaline").paste, "Einsetzen");
    EXPECT_EQ(menu_strings("pt", "Tessaline").select_all, "Selecionar Tudo");
}

TEST(MenuStrings, EnglishWithTheProductNameAndEnglishForUnknownCodes) {
    // Matching is exact and case-sensitive with no prefix fallback. "ES", "pt-BR" and "zh" get
    // English even though "es", "pt" and "zh-CN" have translations.
    for (const char* code : {"en", "", "en-US", "EN", "zz", "zh", "pt-BR", "ES"}) {
        const MenuStrings labels = menu_strings(code, "Tessaline");
        EXPECT_EQ(labels.about, "About Tessaline") << code;
        EXPECT_EQ(labels.quit, "Quit Tessaline") << code;
        EXPECT_EQ(labels.file, "File") << code;
        EXPECT_EQ(labels.close_window, "Close Window") << code;
        EXPECT_EQ(labels.official_website, "Official Website") << code;
    }
}

}  // namespace
}  // namespace tessaline
