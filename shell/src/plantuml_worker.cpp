/*
 * Runs the PlantUML Java worker as a child process and feeds it render requests one at a time over
 * its standard input, reading framed replies from its standard output. A single shared Process is
 * held in a function-local static, and each asynchronous GIO read, write and exit wait keeps it
 * alive through a heap-held shared pointer. The worker announces readiness with a reply of id 0;
 * after that, queued requests go out in order, each waiting for its matching reply before the next
 * is sent. end_process runs once per process and fails every pending callback with one reason.
 */
#include "plantuml_worker.hpp"

#include "desktop_registration.hpp"
#include "plantuml_frames.hpp"

#include <gio/gio.h>

#include <deque>
#include <memory>
#include <utility>

namespace tessaline::plantuml {
namespace {

constexpr const char* kEngineJar = "plantuml.jar";
constexpr const char* kWorkerJar = "plantuml-worker.jar";
// Only the last 4096 bytes of standard error are kept, enough to quote its last line when the
// worker fails to start.
constexpr std::size_t kStderrKept = 4096;

// Takes ownership of a GLib-allocated string: copies it, frees it, and turns null into an empty
// string.
std::string take_text(gchar* text) {
    std::string out = text != nullptr ? text : "";
    g_free(text);
    return out;
}

// The folders that may hold the jars: next to the executable (build tree), then the installed layout.
std::vector<std::string> jar_folders() {
    const std::string exe_dir = take_text(g_path_get_dirname(current_executable().c_str()));
    return {take_text(g_build_filename(exe_dir.c_str(), "plantuml", nullptr)),
            take_text(g_build_filename(exe_dir.c_str(), "..", "share", "tessaline", "plantuml", nullptr))};
}

std::string find_java(bool automation) {
    // Tests can point at a Java that is not there, to see the program say so.
    if (const char* forced = g_getenv("TESSALINE_TEST_PLANTUML_JAVA"); automation && forced != nullptr) {
        // Under automation the override wins even when unusable: a non-executable path gives an
        // empty result, which locate reports as a missing Java, instead of falling back to the
        // normal search.
        return g_file_test(forced, G_FILE_TEST_IS_EXECUTABLE) ? forced : "";
    }
    // An empty JAVA_HOME counts as unset, and one without an executable bin/java falls through to
    // the PATH search.
    if (const char* home = g_getenv("JAVA_HOME"); home != nullptr && *home != '\0') {
        std::string java = take_text(g_build_filename(home, "bin", "java", nullptr));
        if (g_file_test(java.c_str(), G_FILE_TEST_IS_EXECUTABLE)) return java;
    }
    return take_text(g_find_program_in_path("java"));
}

// ---- one worker process ----

struct Request {
    std::string source;
    bool dark;
    RenderCallback done;
};

struct Process {
    GSubprocess* subprocess = nullptr;
    GCancellable* cancellable = nullptr;
    std::string output;   // bytes read and not yet taken as replies
    std::string errors;   // the tail of the worker's standard error
    // ready is set by the id-0 reply; ended is set by end_process, after which this process takes
    // no more work.
    bool ready = false;
    bool ended = false;
    bool stopped_on_purpose = false;
    std::string stop_reason;
    // Callbacks of start_worker calls made before the ready reply arrived.
    std::vector<ReadyCallback> waiting_for_ready;
    std::deque<Request> queue;
    // Ids start at 1 because id 0 is the ready announcement.
    std::uint32_t next_id = 1;
    std::uint32_t in_flight = 0;  // id of the request being drawn, 0 when idle
    RenderCallback in_flight_done;

    // The GIO objects are unreferenced only when the last shared owner goes, which pending async
    // callbacks delay.
    ~Process() {
        if (cancellable != nullptr) g_object_unref(cancellable);
        if (subprocess != nullptr) g_object_unref(subprocess);
    }
};

// The one current worker: reset by end_process, and replaced by running when it is absent or
// ended.
std::shared_ptr<Process>& current() {
    static std::shared_ptr<Process> process;
    return process;
}

// Async callbacks keep their process alive through a heap copy of the shared pointer.
using Handle = std::shared_ptr<Process>;
// Each async start gets its own heap Handle, and its callback calls release once, which deletes it
// and returns the shared pointer, so the Process outlives every pending operation.
Handle* hold(const Handle& process) { return new Handle(process); }
Handle release(gpointer data) {
    std::unique_ptr<Handle> held(static_cast<Handle*>(data));
    return *held;
}

void send_next(const Handle& process);
void read_more(const Handle& process);

// Called from on_exit, after the wait has finished, when the exit status is known.
std::string exit_description(GSubprocess* subprocess) {
    if (g_subprocess_get_if_signaled(subprocess)) {
        return "killed by signal " + std::to_string(g_subprocess_get_term_sig(subprocess));
    }
    return "exit status " + std::to_string(g_subprocess_get_exit_status(subprocess));
}

// Trailing line breaks are dropped first, so "a\nb\n" gives "b" rather than an empty line.
std::string last_line(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

// The process is gone (or must be treated as gone): everyone still waiting learns why.
void end_process(const Handle& process, const std::string& reason) {
    // The guard lets the exit handler, a failed write and an unreadable reply each reach this
    // without repeating it.
    if (process->ended) return;
    process->ended = true;
    g_cancellable_cancel(process->cancellable);
    if (process->subprocess != nullptr) g_subprocess_force_exit(process->subprocess);
    // The global slot is cleared only while it still holds this process, so a different worker
    // held there is left alone.
    if (current() == process) current().reset();

    // The lists are moved out before any callback runs, so a callback that starts or queues work
    // reaches a fresh worker, not this ended one.
    auto waiting = std::move(process->waiting_for_ready);
    auto in_flight = std::move(process->in_flight_done);
    auto queue = std::move(process->queue);
    for (auto& ready : waiting) ready(reason);
    if (in_flight) in_flight(false, reason);
    for (auto& request : queue) request.done(false, reason);
}

void on_reply(const Handle& process, Reply reply) {
    // Id 0 is the worker's ready announcement, not an answer to a request.
    if (reply.id == 0) {
        process->ready = true;
        auto waiting = std::move(process->waiting_for_ready);
        for (auto& ready : waiting) ready("");
        send_next(process);
        return;
    }
    // Replies with any other id, or arriving after the in-flight callback was taken, are dropped.
    if (reply.id != process->in_flight || !process->in_flight_done) return;
    // The callback is moved out and in_flight cleared before it runs, so a render it queues can be
    // sent at once by send_next.
    RenderCallback done = std::move(process->in_flight_done);
    process->in_flight = 0;
    switch (reply.status) {
        case ReplyStatus::Svg: done(true, std::move(reply.text)); break;
        case ReplyStatus::DiagramError: done(false, diagram_error_text(reply)); break;
        case ReplyStatus::WorkerFailure: done(false, std::move(reply.text)); break;
    }
    send_next(process);
}

void on_read(GObject* stream, GAsyncResult* result, gpointer data) {
    Handle process = release(data);
    GError* error = nullptr;
    GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, &error);
    // Zero bytes mean end of stream, and null means an error or cancellation; neither re-arms the
    // read.
    if (bytes == nullptr || g_bytes_get_size(bytes) == 0) {
        if (bytes != nullptr) g_bytes_unref(bytes);
        g_clear_error(&error);
        return;  // end of output: the exit handler reports what happened
    }
    gsize size = 0;
    const auto* chunk = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    process->output.append(chunk, size);
    g_bytes_unref(bytes);
    bool malformed = false;
    while (auto reply = take_reply(process->output, malformed)) on_reply(process, std::move(*reply));
    if (malformed) return end_process(process, "The PlantUML worker sent an answer that could not be read.");
    // A reply's callback may have ended the process, so the read is re-armed only while it has not
    // ended.
    if (!process->ended) read_more(process);
}

void read_more(const Handle& process) {
    GInputStream* out = g_subprocess_get_stdout_pipe(process->subprocess);
    // Reads at most 64 KiB per call; on_read releases the handle held here.
    g_input_stream_read_bytes_async(out, 1 << 16, G_PRIORITY_DEFAULT, process->cancellable, on_read, hold(process));
}

void on_stderr(GObject* stream, GAsyncResult* result, gpointer data) {
    Handle process = release(data);
    GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, nullptr);
    if (bytes == nullptr || g_bytes_get_size(bytes) == 0) {
        if (bytes != nullptr) g_bytes_unref(bytes);
        return;
    }
    gsize size = 0;
    process->errors.append(static_cast<const char*>(g_bytes_get_data(bytes, &size)), size);
    g_bytes_unref(bytes);
    // Drops the oldest bytes so errors never exceeds kStderrKept: 4000 kept plus a 200-byte chunk
    // erases the first 104.
    if (process->errors.size() > kStderrKept) process->errors.erase(0, process->errors.size() - kStderrKept);
    g_input_stream_read_bytes_async(G_INPUT_STREAM(stream), 4096, G_PRIORITY_DEFAULT, process->cancellable,
                                    on_stderr, hold(process));
}

void on_exit(GObject*, GAsyncResult*, gpointer data) {
    Handle process = release(data);
    // A stop, a failed write or an unreadable reply already ended it and gave the reason, so the
    // exit adds nothing.
    if (process->ended) return;
    std::string reason;
    if (process->stopped_on_purpose) {
        reason = process->stop_reason;
    } else if (!process->ready) {
        const std::string detail = last_line(process->errors);
        reason = "The PlantUML worker could not start (" + exit_description(process->subprocess) + ")" +
                 (detail.empty() ? "." : ": " + detail);
    } else {
        reason = "The PlantUML worker stopped unexpectedly (" + exit_description(process->subprocess) + ").";
    }
    end_process(process, reason);
}

// A frame on its way to the worker, kept alive until the write is done.
struct PendingWrite {
    Handle process;
    std::string frame;
};

void on_written(GObject* stream, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PendingWrite> write(static_cast<PendingWrite*>(data));
    GError* error = nullptr;
    if (!g_output_stream_write_all_finish(G_OUTPUT_STREAM(stream), result, nullptr, &error)) {
        // A cancelled write means end_process already ran; any other failure ends the worker.
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_clear_error(&error);
        if (!cancelled) end_process(write->process, "The PlantUML worker stopped taking requests.");
    }
}

void send_next(const Handle& process) {
    // Each guard makes this a no-op unless the worker is ready, alive, idle and has work, so
    // callers may call it at any time.
    if (!process->ready || process->ended || process->in_flight != 0 || process->queue.empty()) return;
    Request request = std::move(process->queue.front());
    process->queue.pop_front();
    // The id ties the coming reply to in_flight_done; on_reply drops replies with other ids.
    process->in_flight = process->next_id++;
    process->in_flight_done = std::move(request.done);
    // The frame lives in the heap-allocated PendingWrite because the async write reads from it
    // until on_written runs.
    auto* write = new PendingWrite{process, encode_request(process->in_flight, request.dark, request.source)};
    g_output_stream_write_all_async(g_subprocess_get_stdin_pipe(process->subprocess), write->frame.data(),
                                    write->frame.size(), G_PRIORITY_DEFAULT, process->cancellable, on_written, write);
}

Handle spawn(bool automation, std::string& error) {
    Locations where;
    // locate fills error when Java or the jars are missing.
    if (!locate(where, error, automation)) return nullptr;
    const std::vector<std::string> command = worker_command(where);
    std::vector<const gchar*> argv;
    for (const std::string& part : command) argv.push_back(part.c_str());
    // spawnv needs a null-terminated argv; the pointers stay valid while command lives.
    argv.push_back(nullptr);

    GSubprocessLauncher* launcher = g_subprocess_launcher_new(static_cast<GSubprocessFlags>(
        G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE));
    // PlantUML may not read local files under its profile; it runs in a neutral folder all the same.
    g_subprocess_launcher_set_cwd(launcher, g_get_tmp_dir());
    GError* gerror = nullptr;
    GSubprocess* subprocess = g_subprocess_launcher_spawnv(launcher, argv.data(), &gerror);
    g_object_unref(launcher);
    if (subprocess == nullptr) {
        error = std::string("The PlantUML worker could not start: ") + (gerror != nullptr ? gerror->message : "unknown error");
        g_clear_error(&gerror);
        return nullptr;
    }
    auto process = std::make_shared<Process>();
    process->subprocess = subprocess;
    process->cancellable = g_cancellable_new();
    // The wait gets no cancellable, so cancelling the process's cancellable never cuts off the
    // exit notification.
    g_subprocess_wait_async(subprocess, nullptr, on_exit, hold(process));
    // The output and standard error reads start at once; the ready reply and any start-up errors
    // arrive through them.
    read_more(process);
    g_input_stream_read_bytes_async(g_subprocess_get_stderr_pipe(subprocess), 4096, G_PRIORITY_DEFAULT,
                                    process->cancellable, on_stderr, hold(process));
    return process;
}

// The running (or starting) worker, started when there is none.
Handle running(bool automation, std::string& error) {
    // An ended worker is replaced, so after a stop or crash the next call starts a fresh one; if
    // spawning fails, current() becomes null and error is set.
    if (!current() || current()->ended) current() = spawn(automation, error);
    return current();
}

}  // namespace

bool locate(Locations& found, std::string& error, bool automation) {
    found.java = find_java(automation);
    if (found.java.empty()) {
        error = "PlantUML needs a Java runtime (version 17 or newer), but no \"java\" program was found.";
        return false;
    }
    // The jar override applies only under automation and replaces the engine jar for every folder
    // searched, while the worker jar must still be in that folder.
    const char* forced_jar = automation ? g_getenv("TESSALINE_TEST_PLANTUML_JAR") : nullptr;
    for (const std::string& folder : jar_folders()) {
        const std::string engine = forced_jar != nullptr ? forced_jar : take_text(g_build_filename(folder.c_str(), kEngineJar, nullptr));
        const std::string worker = take_text(g_build_filename(folder.c_str(), kWorkerJar, nullptr));
        // Both jars must be regular files; the first folder that holds both wins.
        if (g_file_test(engine.c_str(), G_FILE_TEST_IS_REGULAR) && g_file_test(worker.c_str(), G_FILE_TEST_IS_REGULAR)) {
            found.engine_jar = engine;
            found.worker_jar = worker;
            return true;
        }
    }
    // Without an override, the error names the engine path in the first folder, the one next to
    // the executable.
    const std::string expected = forced_jar != nullptr ? forced_jar : take_text(g_build_filename(jar_folders().front().c_str(), kEngineJar, nullptr));
    error = "The PlantUML engine was not found: " + expected + " is missing.";
    return false;
}

std::vector<std::string> worker_command(const Locations& where) {
    // The classpath joins both jars with ':' so the worker class can load the engine.
    return {
        where.java,
        // A small, quickly started JVM: one render at a time needs little heap and no optimising compiler.
        "-Xmx128m", "-Xss4m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-XX:-UsePerfData", "-Xshare:auto",
        "-Djava.awt.headless=true", "-Dfile.encoding=UTF-8",
        // No network, no local files, no environment: diagrams are drawn from their own text only.
        "-DPLANTUML_SECURITY_PROFILE=SANDBOX",
        "-cp", where.engine_jar + ":" + where.worker_jar,
        "tessaline.plantuml.PlantUmlWorker",
    };
}

void start_worker(bool automation, ReadyCallback ready) {
    std::string error;
    Handle process = running(automation, error);
    // With no process the callback runs at once with the error, and with a ready one at once with
    // empty text; otherwise it waits for the id-0 reply or for end_process.
    if (!process) return ready(error);
    if (process->ready) return ready("");
    process->waiting_for_ready.push_back(std::move(ready));
}

void render_with_worker(bool automation, std::string source, bool dark, RenderCallback done) {
    std::string error;
    Handle process = running(automation, error);
    if (!process) return done(false, error);
    // Requests queue even while the worker starts; send_next holds them until it is ready.
    process->queue.push_back({std::move(source), dark, std::move(done)});
    send_next(process);
}

void stop_worker(const std::string& reason) {
    // The local copy keeps the process alive while end_process resets current().
    Handle process = current();
    if (!process || process->ended) return;
    process->stopped_on_purpose = true;
    process->stop_reason = reason;
    end_process(process, reason);
}

}  // namespace tessaline::plantuml
