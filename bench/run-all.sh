#!/usr/bin/env bash
# Prints the project's figures. Needs a build (make build).
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- node bench/startup.mjs "${RUNS:-7}" 2>/dev/null
xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- node bench/render.mjs "${RUNS:-9}" 2>/dev/null
xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- node bench/insert.mjs "${INSERT_RUNS:-5}" 2>/dev/null
xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- node bench/plantuml.mjs "${RUNS:-9}" 2>/dev/null
xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- node bench/export.mjs "${EXPORT_RUNS:-5}" 2>/dev/null
xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- node bench/typing.mjs 2>/dev/null
