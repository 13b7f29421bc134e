// How a command answers the page: once, with a JSON result or an error text. Commands that finish
// later (dialogs, the URL opener) keep the reply and answer when they are done.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tessaline {

struct Shell;

struct Reply {
    std::function<void(nlohmann::json)> resolve;
    std::function<void(std::string)> reject;
    // Resolves with a result that is already JSON text, passed on as it is (large answers of the render
    // host); empty where the channel has no such path, and then the text is parsed for `resolve`.
    std::function<void(std::string)> resolve_json_text = {};
};

using CommandHandler = void (*)(Shell& shell, const nlohmann::json& args, Reply reply);

}  // namespace tessaline
