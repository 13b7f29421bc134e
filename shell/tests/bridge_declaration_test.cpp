// Walks the declaration of the bridge's commands: each one has its handler in the dispatch, is permitted
// exactly as declared, and is refused whole when an argument is missing or has the wrong type.
#include "bridge_args.hpp"
#include "commands.hpp"
#include "permissions.hpp"
#include "shell_state.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace tessaline {
namespace {

using nlohmann::json;
using bridge::ArgType;

// A value each argument type accepts, and one it refuses.
const std::map<ArgType, std::pair<json, json>>& samples() {
    // Each pair is an accepted value and a refused one. The refused values sit just outside each
    // rule: 256 past the byte range, a filter with a numeric name and no extensions, an object
    // where an array is wanted and the reverse.
    static const std::map<ArgType, std::pair<json, json>> values{
        {ArgType::String, {"text", 5}},
        {ArgType::Path, {"/tmp/tessaline-not-there/x.mmd", true}},
        {ArgType::Bool, {true, "yes"}},
        {ArgType::Bytes, {json::array({0, 255}), json::array({256})}},
        {ArgType::StringList, {json::array({"a", "b"}), json::array({1})}},
        {ArgType::Filters, {json::array({{{"name", "Mermaid"}, {"extensions", {"mmd"}}}}), json::array({{{"name", 1}}})}},
        {ArgType::Array, {json::array(), json::object()}},
        {ArgType::Object, {json::object(), json::array()}},
    };
    return values;
}

// Runs the command through the real dispatch with automation on, so automation-only commands pass
// the permission check and only argument checks can refuse. The success callback is dropped, and
// any error text is captured by reference as dispatch answers.
std::optional<std::string> refusal(const DeclaredCommand& command, const json& args) {
    Shell shell;
    shell.automation = true;
    std::optional<std::string> error;
    dispatch(shell, command.window, {{"command", command.signature.name}, {"args", args}},
             Reply{[](json) {}, [&](std::string text) { error = std::move(text); }});
    return error;
}

// Every declared argument, required or optional, gets its accepted sample, so the only fault in a
// derived set is the one the test puts in.
json valid_args(const DeclaredCommand& command) {
    json args = json::object();
    for (const bridge::ArgSpec& arg : command.signature.args) args[std::string(arg.key)] = samples().at(arg.type).first;
    return args;
}

TEST(BridgeDeclaration, EveryCommandHasItsHandlerAndOneDeclaration) {
    ASSERT_FALSE(declared_commands().empty());
    std::map<std::string_view, int> seen;
    for (const DeclaredCommand& command : declared_commands()) {
        // Counting names catches a command declared twice, which find_command alone would not
        // reveal.
        ++seen[command.signature.name];
        const CommandEntry* entry = find_command(command.signature.name);
        ASSERT_NE(entry, nullptr) << command.signature.name;
        // The entry must point at this very declaration, not at an equal copy.
        EXPECT_EQ(entry->declared, &command) << command.signature.name;
        EXPECT_NE(entry->invoke, nullptr) << command.signature.name;
    }
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
    // An unknown name gives null rather than a default entry.
    EXPECT_EQ(find_command("format_disk"), nullptr);
}

TEST(BridgeDeclaration, EachCommandIsPermittedExactlyAsDeclared) {
    for (const DeclaredCommand& command : declared_commands()) {
        const std::string_view name = command.signature.name;
        // Picks a window the command is not declared for: commands of "main" are tried from
        // "render-host", and every other command from "main".
        const std::string_view other = command.window == "main" ? "render-host" : "main";
        EXPECT_TRUE(is_permitted(command.window, name, true)) << name;
        // With automation off, only commands not marked automation-only stay permitted.
        EXPECT_EQ(is_permitted(command.window, name, false), !command.automation_only) << name;
        EXPECT_FALSE(is_permitted(other, name, true)) << name << " from " << other;
        EXPECT_FALSE(is_permitted("elsewhere", name, true)) << name;
    }
}

TEST(BridgeDeclaration, EachArgumentIsRefusedWhenMissingOrOfTheWrongType) {
    for (const DeclaredCommand& command : declared_commands()) {
        const std::string name(command.signature.name);
        for (const bridge::ArgSpec& arg : command.signature.args) {
            const std::string key(arg.key);
            json wrong = valid_args(command);
            // Only this key gets the refused sample; the others stay valid, so the refusal has to
            // name this key.
            wrong[key] = samples().at(arg.type).second;
            const std::optional<std::string> error = refusal(command, wrong);
            ASSERT_TRUE(error.has_value()) << name << "." << key;
            // rfind at position 0 checks that the error begins with this prefix; the rest of the
            // text depends on the type's rule.
            EXPECT_EQ(error->rfind("Command \"" + name + "\" refused: argument \"" + key + "\"", 0), 0u) << *error;

            json missing = valid_args(command);
            missing.erase(key);
            // Optional arguments may be absent, so only required ones are expected to be refused
            // when missing.
            if (arg.required) {
                EXPECT_EQ(refusal(command, missing),
                          "Command \"" + name + "\" refused: missing argument \"" + key + "\".");
            }
        }
        // The arguments as a whole must be an object; an array is refused before any single
        // argument is looked at.
        EXPECT_EQ(refusal(command, json::array()), "Command \"" + name + "\" refused: its arguments must be an object.");
    }
}

}  // namespace
}  // namespace tessaline
