/*
 * Keeps the page's secrets in the desktop Secret Service. Each command first checks that the name
 * carries the program's prefix, then starts an asynchronous libsecret call keyed by the single
 * "name" attribute of one fixed schema. The reply reaches the C callback inside a heap-allocated
 * Pending. The callback takes that Pending back into a unique_ptr, so it is freed on every return
 * path. Service errors become a rejection text built by unavailable.
 */
#include "secrets.hpp"

#include "bridge_handlers.hpp"
#include "app_config.hpp"

#include <libsecret/secret.h>

#include <memory>
#include <string>

namespace tessaline {
namespace {

constexpr std::string_view kNamePrefix = "tessaline.";

// Built once on first use and returned by address, so every libsecret call reads the same
// definition for the whole run. The attribute list holds only "name", ended by the null entry.
const SecretSchema* schema() {
    static const SecretSchema definition = {
        "com.halvern.tessaline.Secret",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &definition;
}

// Takes the error over and clears it, so callers must not touch it afterwards. A null error still
// yields a text.
std::string unavailable(GError* error) {
    std::string text = "The credential store is unavailable: ";
    text += error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

// Checks the name; answers the refusal itself and returns false when it is not one of ours.
bool accept_name(const std::string& name, Reply& reply) {
    if (is_secret_name(name)) return true;
    reply.reject("Secret names must begin with \"tessaline.\": " + name);
    return false;
}

// Carries the reply through libsecret's C callback, which receives only an untyped pointer.
struct Pending {
    Reply reply;
};

}  // namespace

// The name must be strictly longer than the prefix: "tessaline." alone is refused, while
// "tessaline.token" is accepted.
bool is_secret_name(std::string_view name) {
    return name.size() > kNamePrefix.size() && name.starts_with(kNamePrefix);
}

void secret_read_command(Shell&, const SecretReadArgs& args, Reply reply) {
    const std::string& name = args.name;
    if (!accept_name(name, reply)) return;
    secret_password_lookup(
        schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            GError* error = nullptr;
            // The lookup ends in one of three ways. It can end with an error. It can end with no
            // value, meaning nothing is stored under the name, which is answered as null. Or it
            // ends with the text, which is copied before libsecret's copy is freed.
            gchar* value = secret_password_lookup_finish(result, &error);
            if (error != nullptr) return pending->reply.reject(unavailable(error));
            if (value == nullptr) return pending->reply.resolve(nullptr);
            std::string text(value);
            secret_password_free(value);
            pending->reply.resolve(std::move(text));
        },
        new Pending{std::move(reply)}, "name", name.c_str(), nullptr);
}

void secret_write_command(Shell&, const SecretWriteArgs& args, Reply reply) {
    const std::string& name = args.name;
    if (!accept_name(name, reply)) return;
    // The label is what the desktop keyring shows beside the entry; items are matched only by the
    // "name" attribute. Storing a name that is already present therefore replaces that item.
    const std::string label = std::string(config::kProductName) + ": " + name;
    secret_password_store(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), args.value.c_str(),
        nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            GError* error = nullptr;
            if (!secret_password_store_finish(result, &error)) return pending->reply.reject(unavailable(error));
            pending->reply.resolve(nullptr);
        },
        new Pending{std::move(reply)}, "name", name.c_str(), nullptr);
}

void secret_delete_command(Shell&, const SecretDeleteArgs& args, Reply reply) {
    const std::string& name = args.name;
    if (!accept_name(name, reply)) return;
    secret_password_clear(
        schema(), nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            GError* error = nullptr;
            // Nothing to remove is not a failure.
            secret_password_clear_finish(result, &error);
            if (error != nullptr) return pending->reply.reject(unavailable(error));
            pending->reply.resolve(nullptr);
        },
        new Pending{std::move(reply)}, "name", name.c_str(), nullptr);
}

}  // namespace tessaline
