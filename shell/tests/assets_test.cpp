/*
 * Checks the packed asset table. A fixture compresses each file with Brotli into one shared blob
 * and records, for each path, its offset, compressed size and original size. It then builds a
 * path-sorted table over that blob. The tests run resolve, find, decompress and content_type_for
 * against this table. Request paths must map to entries by exact match, an added ".html" or an
 * added "/index.html", with the entry document as the fallback. Stored bytes must come back
 * exactly, and damaged bytes or a wrong recorded size must give no content.
 */
#include "assets.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline::assets {
namespace {

// A small asset table built the way the build packs the real page.
class AssetTableFixture : public ::testing::Test {
protected:
    void add(std::string path, const std::string& content) {
        // The output buffer is sized from the library's worst-case bound; size goes in as the
        // buffer's capacity and comes back as the number of bytes actually written.
        std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(content.size()) + 16);
        std::size_t size = out.size();
        ASSERT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                          content.size(), reinterpret_cast<const uint8_t*>(content.data()), &size,
                                          out.data()));
        paths_.push_back(std::move(path));
        // The offset is the blob's length before appending, so files lie back to back: two files
        // compressing to 10 and 7 bytes get offsets 0 and 10.
        rows_.push_back({blob_.size(), size, content.size()});
        // Only the first size bytes are kept; the rest of the worst-case buffer is dropped.
        blob_.insert(blob_.end(), out.begin(), out.begin() + static_cast<long>(size));
    }

    // Rebuilds the entries from scratch on each call, so a file added after an earlier table()
    // shows up when table() is called again.
    AssetTable table() {
        entries_.clear();
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            entries_.push_back({paths_[i], rows_[i].offset, rows_[i].compressed, rows_[i].size});
        }
        // Sorting happens after pairing, so each entry keeps its own offset and sizes whatever
        // order the files were added in.
        std::sort(entries_.begin(), entries_.end(), [](auto& a, auto& b) { return a.path < b.path; });
        // The blob goes in as a raw pointer, so the table reads the fixture's live bytes, and a
        // later add that grows blob_ may move them.
        return {entries_, blob_.data()};
    }

    // Protected so a test can damage stored bytes in place after the table is built.
    std::vector<unsigned char> blob_;

private:
    // Position and sizes of one file in the blob, kept parallel to paths_ by index.
    struct Row {
        std::size_t offset, compressed, size;
    };
    std::vector<std::string> paths_;
    std::vector<Row> rows_;
    std::vector<AssetEntry> entries_;
};

TEST_F(AssetTableFixture, ResolvesInLookupOrderAndFallsBackToTheEntryDocument) {
    add("/index.html", "<!doctype html><div id=\"root\"></div>");
    add("/assets/main.js", "console.log(1)");
    add("/about.html", "about page");
    add("/docs/index.html", "docs index");
    add("/docs", "a file named docs");
    const AssetTable assets = table();

    const struct {
        const char* request;
        const char* served;
    } cases[] = {
        {"/assets/main.js", "/assets/main.js"},  // exact
        {"/about", "/about.html"},               // + ".html"
        {"/docs", "/docs"},                      // exact wins over "/index.html"
        {"/docs/", "/index.html"},               // "/docs//index.html" does not exist
        {"/no/such/thing", "/index.html"},
        {"/", "/index.html"},
        {"", "/index.html"},
    };
    for (const auto& c : cases) {
        const AssetEntry* entry = resolve(assets, c.request);
        ASSERT_NE(entry, nullptr) << c.request;
        EXPECT_EQ(entry->path, c.served) << c.request;
    }
    // This is added after the first table, so table() is built again. With no "/nested" and no
    // "/nested.html", the request falls through to "/nested/index.html" rather than to the entry
    // document.
    add("/nested/index.html", "nested");
    EXPECT_EQ(resolve(table(), "/nested")->path, "/nested/index.html");
}

TEST_F(AssetTableFixture, DecompressesTheOriginalBytes) {
    std::string big;
    // The lines total 208890 bytes (70 + 720 + 8100 + 90000 + 110000 by digit count), so the whole
    // length must come back, not just a first chunk.
    for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\n";
    add("/index.html", "entry");
    add("/big.txt", big);
    // An empty file must decompress to an empty string, not to a missing result.
    add("/empty.css", "");
    const AssetTable assets = table();
    EXPECT_EQ(decompress(assets, *find(assets, "/big.txt")), big);
    EXPECT_EQ(decompress(assets, *find(assets, "/empty.css")), "");
    EXPECT_EQ(decompress(assets, *find(assets, "/index.html")), "entry");
}

TEST_F(AssetTableFixture, DamagedDataGivesNothing) {
    add("/index.html", std::string(5000, 'x') + "tail");
    const AssetTable assets = table();
    // The entry is copied out of the table so its recorded size can be changed below without
    // altering the table.
    AssetEntry entry = *find(assets, "/index.html");
    // Flipping every bit of the byte halfway through the compressed stream; decompress reads
    // through the table's pointer into blob_, so it sees the damage.
    blob_[entry.offset + entry.compressed_size / 2] ^= 0xff;
    EXPECT_EQ(decompress(assets, entry), std::nullopt);
    entry.size += 1;  // the recorded size disagrees with the data
    EXPECT_EQ(decompress(assets, entry), std::nullopt);
}

TEST(AssetTable, WithoutEntryDocumentNothingResolves) {
    // With no entries and a null blob there is no "/index.html" to fall back on, so even the entry
    // document's own path resolves to null.
    const AssetTable empty{{}, nullptr};
    EXPECT_EQ(resolve(empty, "/index.html"), nullptr);
}

// The cases show that only the last extension counts and is matched regardless of letter case
// (STYLE.CSS). A dot in a folder name, or a name with no extension, falls back to the generic
// binary type.
TEST(ContentTypes, ByExtension) {
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/assets/main-1a2b.js", "text/javascript; charset=utf-8"},
        {"/assets/STYLE.CSS", "text/css; charset=utf-8"},
        {"/assets/viz.wasm", "application/wasm"},
        {"/assets/codicon.ttf", "font/ttf"},
        {"/assets/font.woff2", "font/woff2"},
        {"/icon.svg", "image/svg+xml"},
        {"/assets/editor.worker-x.js", "text/javascript; charset=utf-8"},
        {"/LICENSE", "application/octet-stream"},
        {"/dir.v2/file", "application/octet-stream"},
        {"/data.bin", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(content_type_for(c.path), c.type) << c.path;
    // is_html judges the returned type string, not the path.
    EXPECT_TRUE(is_html(content_type_for("/a.html")));
    EXPECT_FALSE(is_html(content_type_for("/a.js")));
}

}  // namespace
}  // namespace tessaline::assets
