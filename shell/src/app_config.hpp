// Fixed application configuration: identity, main window, content policy and URL scheme.
// Everything here is decided at build time and cannot change while the program runs.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tessaline::config {

inline constexpr std::string_view kProductName = "Tessaline";
inline constexpr std::string_view kVersion = "0.3.0";
inline constexpr std::string_view kIdentifier = "com.halvern.tessaline";
inline constexpr std::string_view kEntryDocument = "index.html";
// Shown on standard error when the program cannot start at all.
inline constexpr std::string_view kRunFailurePrefix = "error while running Tessaline Desktop";

// The desktop URL scheme whose links reach the page (deep links).
inline constexpr std::string_view kUrlScheme = "tessaline";
// The private scheme and origin from which the page itself is served.
inline constexpr std::string_view kPageScheme = "tessaline-app";
inline constexpr std::string_view kPageOrigin = "tessaline-app://localhost";

inline constexpr std::string_view kWebsiteUrl = "https://halvern.com/tessaline";

// Servers the page may read answers from without their cross-origin headers: the language-model servers
// the user points it at (a local Ollama or LM Studio sends none for the page's private origin) and the
// cloud service. What the page may connect to at all is still the content policy's business.
inline constexpr const char* kCorsAllowlist[] = {"http://*/*", "https://*/*", nullptr};

// The largest diagram source the program reads from a file; the page's render limit is the same
// (maxSourceBytes in page/core/core/limits.ts).
inline constexpr std::size_t kMaxSourceBytes = 524288;

// Name of the script-message handler that carries page → shell commands.
inline constexpr std::string_view kBridgeHandler = "tessaline";
// DOM event that carries shell → page events.
inline constexpr std::string_view kPageEventName = "tessaline:event";

struct WindowConfig {
    std::string_view label;
    std::string_view title;
    int width;
    int height;
    int min_width;
    int min_height;
    bool resizable;
    bool decorated;
};

inline constexpr WindowConfig kMainWindow{
    .label = "main",
    .title = "Tessaline",
    .width = 1280,
    .height = 820,
    .min_width = 760,
    .min_height = 560,
    .resizable = true,
    .decorated = true,
};

struct PolicyDirective {
    std::string_view name;
    std::string_view sources;
};

// Content security policy carried by every HTML answer. font-src admits data: fonts because D2's
// pictures embed their fonts as data addresses.
inline constexpr std::array<PolicyDirective, 8> kContentPolicy{{
    {"default-src", "'self'"},
    {"img-src", "'self' asset: data: blob:"},
    {"style-src", "'self' 'unsafe-inline'"},
    {"script-src", "'self' 'unsafe-eval'"},
    {"worker-src", "'self' blob:"},
    {"child-src", "'self' blob:"},
    {"font-src", "'self' data:"},
    {"connect-src", "tessaline-app: http: https:"},
}};

// Build-time facts reported by platform_summary.
inline constexpr std::string_view kOsName = "linux";
#if defined(__x86_64__)
inline constexpr std::string_view kArchName = "x86_64";
#elif defined(__aarch64__)
inline constexpr std::string_view kArchName = "aarch64";
#else
inline constexpr std::string_view kArchName = "unknown";
#endif

}  // namespace tessaline::config
