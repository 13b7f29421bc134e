// Parsing and checking of page requests before any command code runs: the command must be known,
// permitted for the window, and its arguments present with the right JSON types.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::bridge {

using json = nlohmann::json;

enum class ArgType {
    String,
    Path,        // a string without NUL characters (the system would cut the path short there)
    Bool,
    Bytes,       // array of integers 0..255
    StringList,  // array of strings
    Filters,     // array of {name: string, extensions: [string]}
    Array,       // any array
    Object,      // any object
};

struct ArgSpec {
    std::string_view key;
    ArgType type;
    bool required = true;
};

struct CommandSignature {
    std::string_view name;
    std::vector<ArgSpec> args;
};

// One entry of a Filters argument.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

struct Request {
    std::string command;
    json args;
};

// Splits a raw message {"command": ..., "args": {...}} into its parts; "args" may be absent (empty
// object). Returns the refusal text when the message has no command name.
std::optional<std::string> parse_request(const json& message, Request& out);

// Refusal text naming the command, or nothing when the arguments fit the signature.
std::optional<std::string> check_arguments(const CommandSignature& signature, const json& args);

std::string unknown_command_text(std::string_view command);
std::string not_permitted_text(std::string_view command, std::string_view window_label);

// Bytes argument as raw bytes; only valid after check_arguments accepted it.
std::vector<unsigned char> bytes_argument(const json& value);
// Filters argument as filters; only valid after check_arguments accepted it.
std::vector<FileFilter> filters_argument(const json& value);

}  // namespace tessaline::bridge
