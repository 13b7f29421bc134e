// The PlantUML worker: one long-lived Java process, started on the first PlantUML render, that renders
// diagrams one at a time. Everything here runs on the main thread without ever waiting for the process:
// writes, reads and its exit are asynchronous.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tessaline::plantuml {

// What the worker is made of; each missing piece is named in the error text.
struct Locations {
    std::string java;
    std::string engine_jar;
    std::string worker_jar;
};

bool locate(Locations& found, std::string& error, bool automation);

// The Java command line of the worker (a small footprint, no network, headless).
std::vector<std::string> worker_command(const Locations& where);

// Called once: with an empty text when the worker is ready, else with the reason it is not.
using ReadyCallback = std::function<void(std::string error)>;
// Called once: `ok` with the SVG, or not `ok` with the error text for the page.
using RenderCallback = std::function<void(bool ok, std::string text)>;

// Starts the worker unless it runs (or is starting); `ready` is called when it can take renders.
void start_worker(bool automation, ReadyCallback ready);

// Queues a render; starts the worker first when it does not run.
void render_with_worker(bool automation, std::string source, bool dark, RenderCallback done);

// Ends the worker at once; a render in progress and any waiting ones fail with `reason`.
void stop_worker(const std::string& reason);

}  // namespace tessaline::plantuml
