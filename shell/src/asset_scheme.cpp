/*
 * Answers each request under the private page scheme from the embedded asset table. The escaped
 * request path is unescaped, resolved to an entry, decompressed, and handed to WebKit as an
 * in-memory stream with status 200. HTML answers also carry the content security policy header. A
 * missing or damaged asset finishes the request with a GIO error instead of a response.
 */
#include "asset_scheme.hpp"

#include "app_config.hpp"
#include "assets.hpp"
#include "content_policy.hpp"

#include <string>

namespace tessaline {
namespace {

void finish_with_error(WebKitURISchemeRequest* request, const char* message) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, message);
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

void answer_request(WebKitURISchemeRequest* request, gpointer) {
    // When the unescaper returns null, the path becomes "/", which resolve maps to the entry
    // document.
    gchar* unescaped = g_uri_unescape_string(webkit_uri_scheme_request_get_path(request), nullptr);
    const std::string path = unescaped != nullptr ? unescaped : "/";
    g_free(unescaped);

    const assets::AssetTable table = assets::embedded();
    const assets::AssetEntry* entry = assets::resolve(table, path);
    if (entry == nullptr) return finish_with_error(request, "the page assets are missing");
    std::optional<std::string> body = assets::decompress(table, *entry);
    if (!body) return finish_with_error(request, "a page asset is damaged");

    const std::string content_type(assets::content_type_for(entry->path));
    // The decompressed string moves to the heap so the GBytes can point at its buffer without
    // copying. The free function deletes it only when the last reference to the bytes is dropped,
    // which may happen after this function returns.
    auto* text = new std::string(std::move(*body));
    GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(),
                                               [](gpointer data) { delete static_cast<std::string*>(data); }, text);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, 200, nullptr);
    webkit_uri_scheme_response_set_content_type(response, content_type.c_str());

    // The content type also goes among the headers: WebAssembly streaming reads it from there.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    soup_message_headers_append(headers, "Cache-Control", "no-cache");
    if (assets::is_html(content_type)) {
        soup_message_headers_append(headers, "Content-Security-Policy", content_policy_header().c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership

    webkit_uri_scheme_request_finish_with_response(request, response);
    // These calls drop only this function's references; the response, stream and bytes stay alive
    // for as long as WebKit still holds them.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context) {
    webkit_web_context_register_uri_scheme(context, std::string(config::kPageScheme).c_str(), answer_request,
                                           nullptr, nullptr);
}

}  // namespace tessaline
