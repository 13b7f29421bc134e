/*
 * Drives the bridge dispatch end to end with messages made of a command name and an args object,
 * and checks both refusals and real runs. A helper dispatches a message, then pumps the GLib main
 * loop until the reply's success or error callback fires, because file work answers later from a
 * worker. Each fixture test gets a fresh Shell and its own scratch folder, so reads, writes and
 * renames act on real files. The tests cover argument checks, file round trips, dialog answers
 * queued under automation, listener counts and secret name rules.
 */
#include "bridge_request.hpp"
#include "commands.hpp"
#include "shell_state.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace tessaline {
namespace {

using nlohmann::json;

// Holds whichever callback fired; both fields empty means no answer came before the deadline.
struct Answer {
    std::optional<json> value;
    std::optional<std::string> error;
};

// Dispatches the message and runs the main loop until it is answered (file reads answer from a worker
// thread) or ten seconds have passed.
Answer send(Shell& shell, const json& message) {
    // Shared ownership lets the callbacks keep the Answer alive even if they run after this call
    // has given up waiting.
    auto answer = std::make_shared<Answer>();
    dispatch(shell, "main", message,
             Reply{[answer](json value) { answer->value = std::move(value); },
                   [answer](std::string error) { answer->error = std::move(error); }});
    // Ten seconds from now on the monotonic clock, counted in microseconds.
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (!answer->value && !answer->error && g_get_monotonic_time() < deadline) {
        // One non-blocking iteration handles any pending event; when none was pending, a 1 ms
        // sleep keeps the loop from spinning while a worker is busy.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    // Returns a copy of whatever arrived; on timeout both fields are empty.
    return *answer;
}

class BridgeDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the folders of parallel runs and of different
        // tests apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("tessaline-bridge-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    Shell shell_;
    std::filesystem::path dir_;
};

TEST_F(BridgeDispatch, RefusesBeforeAnyCommandRunsAndNamesTheCommand) {
    const std::string target = path("out.bin");
    // Each case breaks one rule. A null content counts as missing, and an array of args is refused
    // as a whole. A bad byte list names its first bad element by index, for example element 2 for
    // {1, 2, 256}, while a string in place of the list gets the message without an element.
    const struct {
        json message;
        std::string error;
    } cases[] = {
        {{{"command", "format_disk"}}, "Command \"format_disk\" refused: no such command."},
        {{{"command", "automation_dialog_answers"}, {"args", {{"answers", json::array()}}}},
         "Command \"automation_dialog_answers\" refused: not permitted for the window \"main\"."},
        {{{"command", "read_text_file"}, {"args", json::object()}},
         "Command \"read_text_file\" refused: missing argument \"path\"."},
        {{{"command", "read_text_file"}, {"args", {{"path", 7}}}},
         "Command \"read_text_file\" refused: argument \"path\" must be a string."},
        // The system would stop reading the path at the NUL and write to another file.
        {{{"command", "write_text_file"}, {"args", {{"path", target + std::string(1, '\0') + ".mmd"}, {"content", "x"}}}},
         "Command \"write_text_file\" refused: argument \"path\" contains a NUL character."},
        {{{"command", "rename_file"}, {"args", {{"from", target}, {"to", std::string("a\0b", 3)}}}},
         "Command \"rename_file\" refused: argument \"to\" contains a NUL character."},
        {{{"command", "read_text_file"}, {"args", {{"path", std::string("/etc/passwd\0.mmd", 16)}}}},
         "Command \"read_text_file\" refused: argument \"path\" contains a NUL character."},
        {{{"command", "write_text_file"}, {"args", {{"path", target}}}},
         "Command \"write_text_file\" refused: missing argument \"content\"."},
        {{{"command", "write_text_file"}, {"args", {{"path", target}, {"content", nullptr}}}},
         "Command \"write_text_file\" refused: missing argument \"content\"."},
        {{{"command", "rename_file"}, {"args", json::array({"a", "b"})}},
         "Command \"rename_file\" refused: its arguments must be an object."},
        {{{"command", "write_binary_file"}, {"args", {{"path", target}, {"bytes", {1, 2, 256}}}}},
         "Command \"write_binary_file\" refused: argument \"bytes\" must be a list of integers from 0 to 255 "
         "(element 2 is 256)."},
        {{{"command", "write_binary_file"}, {"args", {{"path", target}, {"bytes", {0, -1}}}}},
         "Command \"write_binary_file\" refused: argument \"bytes\" must be a list of integers from 0 to 255 "
         "(element 1 is -1)."},
        {{{"command", "write_binary_file"}, {"args", {{"path", target}, {"bytes", {1.5}}}}},
         "Command \"write_binary_file\" refused: argument \"bytes\" must be a list of integers from 0 to 255 "
         "(element 0 is 1.5)."},
        {{{"command", "write_binary_file"}, {"args", {{"path", target}, {"bytes", {"7"}}}}},
         "Command \"write_binary_file\" refused: argument \"bytes\" must be a list of integers from 0 to 255 "
         "(element 0 is \"7\")."},
        {{{"command", "write_binary_file"}, {"args", {{"path", target}, {"bytes", "AAEC"}}}},
         "Command \"write_binary_file\" refused: argument \"bytes\" must be a list of integers from 0 to 255."},
        {{{"command", "dialog_open"}, {"args", {{"filters", {{{"name", "Diagrams"}}}}}}},
         "Command \"dialog_open\" refused: argument \"filters\" must be a list of {name, extensions} filters."},
        {{{"command", "dialog_message"}, {"args", {{"message", "m"}, {"okLabel", "OK"}}}},
         "Command \"dialog_message\" refused: missing argument \"cancelLabel\"."},
        {{{"args", json::object()}}, "Bridge request refused: no command name."},
        {json("read_text_file"), "Bridge request refused: not an object with a command name."},
    };
    for (const auto& c : cases) {
        const Answer answer = send(shell_, c.message);
        // A refused request must never also produce a value.
        EXPECT_FALSE(answer.value.has_value()) << c.message.dump();
        EXPECT_EQ(answer.error.value_or("<no error>"), c.error) << c.message.dump();
    }
    // Several cases aim at out.bin, so its absence shows that no refused write reached the disk.
    EXPECT_FALSE(std::filesystem::exists(target)) << "a refused write must write nothing";
}

TEST_F(BridgeDispatch, RunsCommandsAndPassesTheirResultsAndErrors) {
    const std::string file = path("a.mmd");
    Answer written = send(shell_, {{"command", "write_text_file"}, {"args", {{"path", file}, {"content", "graph TD\n"}}}});
    // A successful write answers null.
    EXPECT_EQ(written.value, json(nullptr));
    Answer read = send(shell_, {{"command", "read_text_file"}, {"args", {{"path", file}}}});
    EXPECT_EQ(read.value, json("graph TD\n"));

    Answer bytes = send(shell_, {{"command", "write_binary_file"},
                                 {"args", {{"path", path("b.bin")}, {"bytes", {0, 255, 10, 128}}}}});
    EXPECT_EQ(bytes.value, json(nullptr));
    std::ifstream in(path("b.bin"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The four bytes come back exactly, including a zero byte and bytes above 127, so nothing was
    // treated as text on the way.
    EXPECT_EQ(content, std::string("\x00\xff\x0a\x80", 4));

    Answer missing = send(shell_, {{"command", "read_text_file"}, {"args", {{"path", path("nope")}}}});
    // A failing read passes the system error text through unchanged.
    EXPECT_EQ(missing.error, "No such file or directory (os error 2)");

    // Extra arguments are ignored; a missing args object counts as empty.
    EXPECT_EQ(send(shell_, {{"command", "platform_summary"}}).value, json("linux / x86_64"));
    EXPECT_EQ(send(shell_, {{"command", "platform_summary"}, {"args", {{"x", 1}}}}).value, json("linux / x86_64"));
    // app_info needs no arguments and answers a fixed object with name, version and identifier.
    EXPECT_EQ(send(shell_, {{"command", "app_info"}}).value,
              json({{"name", "Tessaline"}, {"version", "0.3.0"}, {"identifier", "com.halvern.tessaline"}}));
}

TEST_F(BridgeDispatch, DialogAnswersQueueOnlyUnderAutomationAndStandsInForTheNextDialogs) {
    // Without automation, the queueing command is refused for the main window, as the refusal
    // cases show.
    shell_.automation = true;
    // Three answers are queued and used in order by the next three dialogs: a path for open, null
    // for save and a button label for the message.
    ASSERT_EQ(send(shell_, {{"command", "automation_dialog_answers"},
                            {"args", {{"answers", {"/tmp/a.mmd", nullptr, "Discard"}}}}}).value,
              json(nullptr));
    EXPECT_EQ(send(shell_, {{"command", "dialog_open"}, {"args", json::object()}}).value, json("/tmp/a.mmd"));
    EXPECT_EQ(send(shell_, {{"command", "dialog_save"}, {"args", {{"defaultPath", "diagram.mmd"}}}}).value,
              json(nullptr));
    EXPECT_EQ(send(shell_, {{"command", "dialog_message"},
                            {"args", {{"message", "m"}, {"okLabel", "Discard"}, {"cancelLabel", "Cancel"}}}})
                  .value,
              json("Discard"));
}

TEST_F(BridgeDispatch, ListenersAreCountedPerEvent) {
    send(shell_, {{"command", "event_listen"}, {"args", {{"event", "close-requested"}}}});
    send(shell_, {{"command", "event_listen"}, {"args", {{"event", "close-requested"}}}});
    send(shell_, {{"command", "event_unlisten"}, {"args", {{"event", "close-requested"}}}});
    // Two listens and one unlisten leave a count of one.
    EXPECT_EQ(shell_.listeners["close-requested"], 1);
    send(shell_, {{"command", "event_unlisten"}, {"args", {{"event", "close-requested"}}}});
    send(shell_, {{"command", "event_unlisten"}, {"args", {{"event", "close-requested"}}}});
    // Unlistening at zero keeps the count at zero rather than going negative.
    EXPECT_EQ(shell_.listeners["close-requested"], 0);
}

TEST_F(BridgeDispatch, SecretsOnlyUnderTheProgramsOwnNames) {
    // The prefix check is exact and case-sensitive, and the bare prefix with nothing after it is
    // refused as well.
    for (const char* name : {"", "tessaline", "tessaline.", "other.ai.key", "Tessaline.ai.key", "login"}) {
        const Answer answer = send(shell_, {{"command", "secret_read"}, {"args", {{"name", name}}}});
        EXPECT_EQ(answer.error.value_or(""), std::string("Secret names must begin with \"tessaline.\": ") + name);
    }
    // A name without the prefix fails for writes too; the test checks only that some error comes
    // back.
    const Answer write = send(shell_, {{"command", "secret_write"}, {"args", {{"name", "x"}, {"value", "k"}}}});
    EXPECT_TRUE(write.error.has_value());
}

TEST(BridgeRequest, BytesArgumentKeepsOrder) {
    // Bytes come back in the order the list gives them, edge values 0 and 255 included.
    EXPECT_EQ(bridge::bytes_argument(json({0, 1, 254, 255})), (std::vector<unsigned char>{0, 1, 254, 255}));
}

}  // namespace
}  // namespace tessaline
