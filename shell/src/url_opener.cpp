/*
 * Hands addresses that pass url_policy to the desktop's default handler asynchronously and reports
 * the outcome through an optional callback.
 */
#include "url_opener.hpp"

#include "bridge_handlers.hpp"
#include "url_policy.hpp"

#include <gio/gio.h>

#include <memory>

namespace tessaline {
namespace {

struct PendingLaunch {
    std::function<void(std::string)> finished;
};

void on_launched(GObject*, GAsyncResult* result, gpointer data) {
    // Taking the boxed callback back into a unique_ptr frees it on both the failure path and the
    // success path.
    std::unique_ptr<PendingLaunch> pending(static_cast<PendingLaunch*>(data));
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
        // The callback may be empty, as when a followed link is opened without anyone waiting. An
        // error without a message gets a fixed text.
        if (pending->finished) pending->finished(error != nullptr ? error->message : "could not open the address");
        g_clear_error(&error);
        return;
    }
    if (pending->finished) pending->finished("");
}

}  // namespace

bool is_openable_url(std::string_view url) { return !url_refusal(url).has_value(); }

void open_url(const std::string& url, std::function<void(std::string)> finished) {
    g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, on_launched,
                                            new PendingLaunch{std::move(finished)});
}

void open_url_command(Shell&, const OpenUrlArgs& args, Reply reply) {
    const std::string& url = args.url;
    // The policy is checked before launching, so a refused address never reaches the handler. The
    // handler's outcome becomes the reply's resolve or reject.
    if (auto refusal = url_refusal(url)) return reply.reject(*refusal);
    open_url(url, [reply](std::string error) {
        if (error.empty()) {
            reply.resolve(nullptr);
        } else {
            reply.reject(error);
        }
    });
}

}  // namespace tessaline
