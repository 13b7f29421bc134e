/*
 * Looks up and unpacks the page assets. find does a binary search over entries sorted by path.
 * resolve tries several spellings of a request path before falling back to the entry document.
 * decompress runs Brotli into a buffer of the recorded size. content_type_for maps the last
 * segment's extension to a MIME type, or to the octet-stream fallback.
 */
#include "assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>

namespace tessaline::assets {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kContentTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"wasm", "application/wasm"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"txt", "text/plain; charset=utf-8"},
}};

constexpr std::string_view kFallbackType = "application/octet-stream";

std::string lower(std::string_view text) {
    std::string out(text);
    // Only 'A'..'Z' change, by 32; every other byte, UTF-8 bytes included, stays as it is, so the
    // result does not depend on the locale.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

}  // namespace

const AssetEntry* find(const AssetTable& table, std::string_view path) {
    // Binary search needs the entries sorted by the same byte order that string_view's < uses; any
    // other order would make present paths come back null.
    auto it = std::lower_bound(table.entries.begin(), table.entries.end(), path,
                               [](const AssetEntry& e, std::string_view p) { return e.path < p; });
    if (it == table.entries.end() || it->path != path) return nullptr;
    return &*it;
}

const AssetEntry* resolve(const AssetTable& table, std::string_view request_path) {
    const std::string path(request_path);
    // For "/docs" this tries "/docs", "/docs.html" and "/docs/index.html". "/docs/" gives
    // "/docs//index.html", which misses and falls to the entry document.
    for (const std::string& candidate : {path, path + ".html", path + "/index.html"}) {
        if (const AssetEntry* entry = find(table, candidate)) return entry;
    }
    return find(table, "/index.html");
}

std::optional<std::string> decompress(const AssetTable& table, const AssetEntry& entry) {
    // The buffer is sized to the recorded size, and decoded goes in as that capacity and comes
    // back as the count written, so any output other than exactly entry.size bytes counts as
    // damaged.
    std::string out(entry.size, '\0');
    std::size_t decoded = entry.size;
    const auto result =
        BrotliDecoderDecompress(entry.compressed_size, table.blob + entry.offset, &decoded,
                                reinterpret_cast<std::uint8_t*>(out.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) return std::nullopt;
    return out;
}

std::string_view content_type_for(std::string_view path) {
    const auto slash = path.rfind('/');
    // Only the last segment is searched for a dot: "/a.b/file" gets the fallback type, while
    // "/x/Main.JS" yields "js" after lowering.
    const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return kFallbackType;
    const std::string extension = lower(name.substr(dot + 1));
    for (const auto& [ext, type] : kContentTypes) {
        if (ext == extension) return type;
    }
    return kFallbackType;
}

bool is_html(std::string_view content_type) { return content_type.starts_with("text/html"); }

}  // namespace tessaline::assets
