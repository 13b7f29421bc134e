/*
 * Validates a raw page message in two passes used by dispatch. parse_request pulls out the command
 * name and argument value. check_arguments then walks the signature's arguments in declared order
 * and returns the first refusal text. The extractors at the end convert Bytes and Filters
 * arguments that were already accepted, without checking them again. Keys that the signature does
 * not name are neither refused nor examined.
 */
#include "bridge_request.hpp"

namespace tessaline::bridge {
namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool is_string_list(const json& value) {
    if (!value.is_array()) return false;
    for (const auto& item : value) {
        if (!item.is_string()) return false;
    }
    return true;
}

// Index of the first element that is not an integer 0..255, or -1.
long first_bad_byte(const json& value) {
    long index = 0;
    for (const auto& item : value) {
        // Non-negative values pass through the unsigned test and negative ones through the signed
        // test, which requires at least 0. A float such as 1.0 fails both. For [1, 300, 2] the
        // result is 1.
        const bool ok = (item.is_number_unsigned() && item.get<std::uint64_t>() <= 255) ||
                        (item.is_number_integer() && item.get<std::int64_t>() >= 0 &&
                         item.get<std::int64_t>() <= 255);
        if (!ok) return index;
        ++index;
    }
    return -1;
}

std::string type_name(ArgType type) {
    switch (type) {
        case ArgType::String: return "a string";
        // Path shares the String wording because its extra rule, no NUL, has its own refusal text.
        case ArgType::Path: return "a string";
        case ArgType::Bool: return "a boolean";
        case ArgType::Bytes: return "a list of integers from 0 to 255";
        case ArgType::StringList: return "a list of strings";
        case ArgType::Filters: return "a list of {name, extensions} filters";
        case ArgType::Array: return "a list";
        case ArgType::Object: return "an object";
    }
    // Reached only for an enum value outside the listed cases.
    return "a value";
}

bool is_filter_list(const json& value) {
    if (!value.is_array()) return false;
    for (const auto& filter : value) {
        if (!filter.is_object()) return false;
        const auto name = filter.find("name");
        const auto extensions = filter.find("extensions");
        if (name == filter.end() || !name->is_string()) return false;
        if (extensions == filter.end() || !is_string_list(*extensions)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> parse_request(const json& message, Request& out) {
    if (!message.is_object()) return "Bridge request refused: not an object with a command name.";
    const auto command = message.find("command");
    // An empty name is refused the same way as a missing one.
    if (command == message.end() || !command->is_string() || command->get_ref<const std::string&>().empty()) {
        return "Bridge request refused: no command name.";
    }
    out.command = command->get<std::string>();
    const auto args = message.find("args");
    // A missing or null "args" becomes an empty object, so a command whose arguments are all
    // optional can be called without any. Any other non-object value is kept here and refused
    // later by check_arguments.
    out.args = (args == message.end() || args->is_null()) ? json::object() : *args;
    return std::nullopt;
}

std::optional<std::string> check_arguments(const CommandSignature& signature, const json& args) {
    const std::string command = quoted(signature.name);
    if (!args.is_object()) return "Command " + command + " refused: its arguments must be an object.";
    for (const ArgSpec& arg : signature.args) {
        const auto found = args.find(std::string(arg.key));
        // Null counts as absent. For an optional argument it is skipped; for a required one it
        // gives the "missing argument" refusal.
        if (found == args.end() || found->is_null()) {
            if (!arg.required) continue;
            return "Command " + command + " refused: missing argument " + quoted(arg.key) + ".";
        }
        const json& value = *found;
        bool fits = false;
        switch (arg.type) {
            case ArgType::String: fits = value.is_string(); break;
            case ArgType::Path:
                // A string containing NUL gets its own refusal. A non-string Path falls through to
                // the generic "must be a string" text.
                if (value.is_string() && value.get_ref<const std::string&>().find('\0') != std::string::npos) {
                    return "Command " + command + " refused: argument " + quoted(arg.key) + " contains a NUL character.";
                }
                fits = value.is_string();
                break;
            case ArgType::Bool: fits = value.is_boolean(); break;
            case ArgType::StringList: fits = is_string_list(value); break;
            case ArgType::Filters: fits = is_filter_list(value); break;
            case ArgType::Array: fits = value.is_array(); break;
            case ArgType::Object: fits = value.is_object(); break;
            case ArgType::Bytes:
                // A non-array leaves fits false and reaches the generic text. A bad element names
                // its index and value: [1, 300] gives "element 1 is 300".
                if (value.is_array()) {
                    const long bad = first_bad_byte(value);
                    if (bad >= 0) {
                        return "Command " + command + " refused: argument " + quoted(arg.key) + " must be " +
                               type_name(arg.type) + " (element " + std::to_string(bad) + " is " +
                               value[static_cast<std::size_t>(bad)].dump() + ").";
                    }
                    fits = true;
                }
                break;
        }
        if (!fits) {
            return "Command " + command + " refused: argument " + quoted(arg.key) + " must be " +
                   type_name(arg.type) + ".";
        }
    }
    return std::nullopt;
}

std::string unknown_command_text(std::string_view command) {
    return "Command " + quoted(command) + " refused: no such command.";
}

std::string not_permitted_text(std::string_view command, std::string_view window_label) {
    return "Command " + quoted(command) + " refused: not permitted for the window " + quoted(window_label) + ".";
}

std::vector<unsigned char> bytes_argument(const json& value) {
    std::vector<unsigned char> bytes;
    bytes.reserve(value.size());
    // The narrowing cast keeps each value exactly only because check_arguments has already limited
    // every element to an integer 0..255.
    for (const auto& item : value) bytes.push_back(static_cast<unsigned char>(item.get<unsigned>()));
    return bytes;
}

std::vector<FileFilter> filters_argument(const json& value) {
    std::vector<FileFilter> filters;
    for (const auto& entry : value) {
        // at() and get depend on check_arguments having confirmed both keys and their types; extra
        // keys in a filter are ignored.
        filters.push_back({entry.at("name").get<std::string>(), entry.at("extensions").get<std::vector<std::string>>()});
    }
    return filters;
}

}  // namespace tessaline::bridge
