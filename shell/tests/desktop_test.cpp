/*
 * Checks pure helpers for desktop integration. They cover quoting the program path for a desktop
 * entry's Exec line and the full text of the hidden handler entry for the URL scheme. They also
 * cover picking deep-link URLs of the scheme out of command-line arguments, and building the
 * script that raises an event in the page.
 */
#include "deep_links.hpp"
#include "desktop_registration.hpp"
#include "page_events.hpp"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

// Inside the quotes, a double quote, dollar, backquote or backslash gets a backslash, and every
// backslash is then doubled again, so a quote in the path becomes \\" and a backslash becomes
// four.
TEST(DesktopEntry, ExecArgumentsAreQuotedAndEscaped) {
    const struct {
        const char* path;
        const char* quoted;
    } cases[] = {
        {"/usr/bin/tessaline", R"("/usr/bin/tessaline")"},
        {"/home/a b/tessaline", R"("/home/a b/tessaline")"},
        {R"(/opt/"x"/t)", R"("/opt/\\"x\\"/t")"},
        {"/opt/$HOME/`t`", R"("/opt/\\$HOME/\\`t\\`")"},
        {R"(/opt/back\slash)", R"("/opt/back\\\\slash")"},
    };
    for (const auto& c : cases) EXPECT_EQ(quote_exec_argument(c.path), c.quoted) << c.path;
}

TEST(DesktopEntry, HiddenHandlerOfTheScheme) {
    EXPECT_EQ(handler_desktop_entry("/usr/bin/tessaline", "tessaline"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Tessaline\n"
              "Exec=\"/usr/bin/tessaline\" %u\n"
              "MimeType=x-scheme-handler/tessaline;\n"
              "NoDisplay=true\n"
              "Terminal=false\n");
}

TEST(DeepLinks, CollectsOnlyUrlsOfTheSchemeInOrder) {
    const std::vector<std::string> arguments{
        "/usr/bin/tessaline",
        "tessaline://auth/callback?code=abc",
        "--verbose",
        "TESSALINE://Auth/Callback#x",
        "https://example.com",
        "/home/me/flow.mmd",
        "tessalinex://other",
        "tessaline:opaque",
        "tessaline://with space",
        "",
    };
    // Scheme matching ignores case. A matched scheme is given back in lower case while the rest
    // keeps its case. A longer scheme name, a space or an empty argument is left out, and the
    // opaque form without "//" is kept.
    EXPECT_EQ(collect_scheme_urls(arguments, "tessaline"),
              (std::vector<std::string>{"tessaline://auth/callback?code=abc", "tessaline://Auth/Callback#x",
                                        "tessaline:opaque"}));
    // With no matching argument the result is empty rather than an error.
    EXPECT_TRUE(collect_scheme_urls({"/usr/bin/tessaline", "notes.txt"}, "tessaline").empty());
}

TEST(PageEvents, ScriptCarriesAnyPayloadSafely) {
    EXPECT_EQ(page_event_script("open-settings", nullptr),
              R"(window.dispatchEvent(new CustomEvent("tessaline:event", {detail: {"event":"open-settings","payload":null}}));)");
    const std::string script =
        page_event_script("deep-link", std::vector<std::string>{"tessaline://x?q=\"</script>\u2028é"});
    // The quote inside the payload arrives escaped, so the payload cannot end the string or the
    // script early.
    EXPECT_NE(script.find(R"(\"</script>)"), std::string::npos);
    EXPECT_EQ(script.find("\u2028"), std::string::npos);
    EXPECT_NE(script.find(R"(\u2028\u00e9)"), std::string::npos);
}

}  // namespace
}  // namespace tessaline
