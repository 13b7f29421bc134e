// The page assets compiled into the executable: a table of absolute paths to Brotli-compressed bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessaline::assets {

struct AssetEntry {
    std::string_view path;         // absolute, e.g. "/index.html", "/assets/main-1a2b.js"
    std::size_t offset;            // into the blob
    std::size_t compressed_size;
    std::size_t size;              // decompressed
};

struct AssetTable {
    std::span<const AssetEntry> entries;  // sorted by path
    const unsigned char* blob;
};

// The table compiled into this executable.
AssetTable embedded();

// Exact lookup.
const AssetEntry* find(const AssetTable& table, std::string_view path);

// Lookup for a request path: the path, then path + ".html", then path + "/index.html", else the entry
// document "/index.html". Returns nullptr only when the table has no entry document either.
const AssetEntry* resolve(const AssetTable& table, std::string_view request_path);

// The asset's original bytes, or nothing when the compressed data is damaged.
std::optional<std::string> decompress(const AssetTable& table, const AssetEntry& entry);

// Content type by the path's extension.
std::string_view content_type_for(std::string_view path);

bool is_html(std::string_view content_type);

}  // namespace tessaline::assets
