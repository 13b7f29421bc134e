#include "url_opener.hpp"

#include <gio/gio.h>

#include <array>
#include <memory>

namespace tessaline {
namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes{"http", "https", "mailto"};

struct PendingLaunch {
    std::function<void(std::string)> finished;
};

void on_launched(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PendingLaunch> pending(static_cast<PendingLaunch*>(data));
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
        if (pending->finished) pending->finished(error != nullptr ? error->message : "could not open the address");
        g_clear_error(&error);
        return;
    }
    if (pending->finished) pending->finished("");
}

}  // namespace

bool is_openable_url(std::string_view url) {
    const std::string text(url);
    gchar* scheme = g_uri_parse_scheme(text.c_str());
    if (scheme == nullptr) return false;
    const std::string lowered(scheme);
    g_free(scheme);
    for (std::string_view allowed : kOpenableSchemes) {
        if (g_ascii_strcasecmp(lowered.c_str(), std::string(allowed).c_str()) == 0) return true;
    }
    return false;
}

void open_url(const std::string& url, std::function<void(std::string)> finished) {
    g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, on_launched,
                                            new PendingLaunch{std::move(finished)});
}

void open_url_command(Shell&, const nlohmann::json& args, Reply reply) {
    const std::string& url = args.at("url").get_ref<const std::string&>();
    if (!is_openable_url(url)) {
        return reply.reject("Only http, https and mailto addresses can be opened: " + url);
    }
    open_url(url, [reply](std::string error) {
        if (error.empty()) {
            reply.resolve(nullptr);
        } else {
            reply.reject(error);
        }
    });
}

}  // namespace tessaline
