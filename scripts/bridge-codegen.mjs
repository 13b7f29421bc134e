#!/usr/bin/env node
// Everything the bridge's commands need, made from their one declaration (bridge/commands.json): the
// shell's argument structs, signatures, permission table and dispatch, the page's typed command map and
// docs/bridge-protocol.md.
// Usage: bridge-codegen.mjs --cpp <output dir>   the C++ files (the build runs this)
//        bridge-codegen.mjs --sources            the page's command map and the protocol document
//        bridge-codegen.mjs --check              fails when those two are not what the declaration makes
import { mkdir, readFile, rename, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
export const DECLARATION = path.join(root, "bridge/commands.json");
export const DOC_TEMPLATE = path.join(root, "bridge/bridge-protocol.template.md");
export const COMMAND_MAP = path.join(root, "page/foundations/bridge/commandMap.ts");
export const PROTOCOL_DOC = path.join(root, "docs/bridge-protocol.md");

// Each argument type: the shell's check, its C++ type and reading, the page's type, the doc's words.
const TYPES = {
  string: { check: "String", cpp: "std::string", read: (v) => `${v}.get<std::string>()`, ts: "string", doc: "string" },
  path: { check: "Path", cpp: "std::string", read: (v) => `${v}.get<std::string>()`, ts: "string", doc: "path" },
  bool: { check: "Bool", cpp: "bool", read: (v) => `${v}.get<bool>()`, ts: "boolean", doc: "boolean" },
  bytes: { check: "Bytes", cpp: "std::vector<unsigned char>", read: (v) => `bridge::bytes_argument(${v})`, ts: "readonly number[]", doc: "integers 0–255" },
  stringList: { check: "StringList", cpp: "std::vector<std::string>", read: (v) => `${v}.get<std::vector<std::string>>()`, ts: "readonly string[]", doc: "list of strings" },
  filters: { check: "Filters", cpp: "std::vector<bridge::FileFilter>", read: (v) => `bridge::filters_argument(${v})`, ts: "readonly BridgeFileFilter[]", doc: "[{name, extensions: [string]}]" },
  array: { check: "Array", cpp: "nlohmann::json", read: (v) => v, ts: "readonly unknown[]", doc: "list" },
  object: { check: "Object", cpp: "nlohmann::json", read: (v) => v, ts: "object", doc: "object" },
};

const WINDOWS = new Set(["main", "render-host"]);
const NAME = /^[a-z][a-z0-9_]*$/;
const ARG_NAME = /^[a-z][A-Za-z0-9]*$/;

/** The declaration, checked: a mistake in it stops the build with the command's name. */
export function readDeclaration(text) {
  const declaration = JSON.parse(text);
  const seen = new Set();
  for (const command of declaration.commands) {
    const where = `bridge/commands.json: "${command.name}"`;
    if (!NAME.test(command.name ?? "")) throw new Error(`${where}: a command name is lower_snake_case`);
    if (seen.has(command.name)) throw new Error(`${where}: declared twice`);
    seen.add(command.name);
    if (!WINDOWS.has(command.window)) throw new Error(`${where}: unknown window "${command.window}"`);
    if (command.automationOnly && command.window !== "main") throw new Error(`${where}: automation commands belong to the main window`);
    if (typeof command.result !== "string" || typeof command.doc !== "string") throw new Error(`${where}: needs a result and a doc line`);
    if (!("timeLimitMs" in command) || command.timeLimitMs === null || Number.isInteger(command.timeLimitMs)) {
      // fine: absent (the default), none, or milliseconds
    } else {
      throw new Error(`${where}: timeLimitMs is milliseconds or null`);
    }
    const argNames = new Set();
    for (const arg of command.args) {
      if (!ARG_NAME.test(arg.name ?? "") || argNames.has(arg.name)) throw new Error(`${where}: bad or repeated argument "${arg.name}"`);
      argNames.add(arg.name);
      if (!(arg.type in TYPES)) throw new Error(`${where}: argument "${arg.name}" has unknown type "${arg.type}"`);
    }
  }
  return declaration;
}

const pascal = (name) => name.replace(/(^|_)([a-z0-9])/g, (_, __, letter) => letter.toUpperCase());
const argsStruct = (command) => `${pascal(command.name)}Args`;
const cppString = (text) => JSON.stringify(text);
const GENERATED = "Generated from bridge/commands.json by scripts/bridge-codegen.mjs: edit the declaration, not this file.";

function cppArgsHeader(declaration) {
  const structs = declaration.commands.map((command) => {
    const fields = command.args.map((arg) => {
      const type = TYPES[arg.type].cpp;
      return `    ${arg.optional ? `std::optional<${type}>` : type} ${arg.name};`;
    });
    return [`// ${command.name}: ${command.doc}`, `struct ${argsStruct(command)} {`, ...fields, "};"].join("\n");
  });
  const readers = declaration.commands.map((command) => `${argsStruct(command)} read_${command.name}_args(const nlohmann::json& args);`);
  return `// ${GENERATED}
// The bridge's commands as declared: each one's arguments as a struct, and the table of signatures, windows
// and automation flags that the permission check and the dispatch read.
#pragma once

#include "bridge_request.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

${structs.join("\n\n")}

struct DeclaredCommand {
    bridge::CommandSignature signature;
    std::string_view window;
    bool automation_only;
};

std::span<const DeclaredCommand> declared_commands();

// Each command's arguments from its request; only for arguments that check_arguments accepted.
${readers.join("\n")}

}  // namespace tessaline
`;
}

function cppDeclarationSource(declaration) {
  const entries = declaration.commands.map((command) => {
    const args = command.args.map((arg) => `{${cppString(arg.name)}, bridge::ArgType::${TYPES[arg.type].check}, ${arg.optional ? "false" : "true"}}`);
    return `        {{${cppString(command.name)}, {${args.join(", ")}}}, ${cppString(command.window)}, ${command.automationOnly ? "true" : "false"}},`;
  });
  const readers = declaration.commands.map((command) => {
    const lines = command.args.map((arg) => {
      const read = TYPES[arg.type].read;
      if (!arg.optional) return `    out.${arg.name} = ${read(`args.at(${cppString(arg.name)})`)};`;
      return [
        `    if (const auto found = args.find(${cppString(arg.name)}); found != args.end() && !found->is_null()) {`,
        `        out.${arg.name} = ${read("(*found)")};`,
        "    }",
      ].join("\n");
    });
    const parameter = command.args.length > 0 ? "const nlohmann::json& args" : "const nlohmann::json&";
    return [`${argsStruct(command)} read_${command.name}_args(${parameter}) {`, `    ${argsStruct(command)} out;`, ...lines, "    return out;", "}"].join("\n");
  });
  return `// ${GENERATED}
#include "bridge_args.hpp"

namespace tessaline {

std::span<const DeclaredCommand> declared_commands() {
    static const std::vector<DeclaredCommand> commands{
${entries.join("\n")}
    };
    return commands;
}

${readers.join("\n\n")}

}  // namespace tessaline
`;
}

function cppHandlersHeader(declaration) {
  const handlers = declaration.commands.map(
    (command) => `void ${command.name}_command(Shell& shell, const ${argsStruct(command)}& args, Reply reply);`,
  );
  return `// ${GENERATED}
// The handler of every command, each defined beside the code it drives; and the dispatch table.
#pragma once

#include "bridge_args.hpp"
#include "command_reply.hpp"

#include <span>

namespace tessaline {

${handlers.join("\n")}

// Reads a checked request's arguments and runs its handler.
using CommandInvoker = void (*)(Shell& shell, const nlohmann::json& args, Reply reply);

struct CommandEntry {
    const DeclaredCommand* declared;
    CommandInvoker invoke;
};

// Every declared command with its handler, in the order of the declaration.
std::span<const CommandEntry> command_table();

}  // namespace tessaline
`;
}

function cppDispatchSource(declaration) {
  const entries = declaration.commands.map(
    (command, index) =>
      `        {&declared[${index}], [](Shell& shell, const nlohmann::json& args, Reply reply) {\n` +
      `             ${command.name}_command(shell, read_${command.name}_args(args), std::move(reply));\n` +
      "         }},",
  );
  return `// ${GENERATED}
#include "bridge_handlers.hpp"

#include <utility>
#include <vector>

namespace tessaline {

std::span<const CommandEntry> command_table() {
    static const std::span<const DeclaredCommand> declared = declared_commands();
    static const std::vector<CommandEntry> entries{
${entries.join("\n")}
    };
    return entries;
}

}  // namespace tessaline
`;
}

export function commandMapSource(declaration) {
  const entries = declaration.commands.map((command) => {
    const args = command.args.map((arg) => `${arg.name}${arg.optional ? "?" : ""}: ${TYPES[arg.type].ts}`);
    return `  /** ${command.doc.replace(/\*\//g, "* /")} */\n  ${command.name}: { args: { ${args.join("; ")}${args.length ? ";" : ""} }; result: ${command.result} };`;
  });
  const limits = declaration.commands
    .filter((command) => "timeLimitMs" in command)
    .map((command) => `  ${command.name}: ${command.timeLimitMs === null ? "null" : command.timeLimitMs},`);
  return `// ${GENERATED}

/** A file type offered by the open and save dialogs. */
export interface BridgeFileFilter {
  readonly name: string;
  readonly extensions: readonly string[];
}

/** Every command the shell answers: its arguments and what it resolves with. */
export interface BridgeCommands {
${entries.join("\n").replace(/\{  \}/g, "{}")}
}

export type CommandName = keyof BridgeCommands;

/**
 * How long the page waits for a command that has a limit of its own: none for commands that wait for the
 * user (dialogs, the keyring's unlock prompt); minutes for drawing. Others have the default.
 */
export const COMMAND_TIME_LIMITS_MS: Readonly<Partial<Record<CommandName, number | null>>> = {
${limits.join("\n")}
};
`;
}

function docArgs(command) {
  if (command.args.length === 0) return "—";
  return command.args
    .map((arg) => `\`${arg.name}\`${arg.optional ? "?" : ""}: ${TYPES[arg.type].doc}`)
    .join(", ");
}

export function protocolDoc(declaration, template) {
  const windowLabel = (command) => (command.automationOnly ? `${command.window}, automation only` : command.window);
  const rows = declaration.commands.map(
    (command) => `| \`${command.name}\` | ${docArgs(command)} | ${command.doc.replace(/\|/g, "\\|")} | ${windowLabel(command)} |`,
  );
  const table = ["| Command | Arguments | Result | Window |", "|---|---|---|---|", ...rows].join("\n");
  if (!template.includes("<!-- commands -->")) throw new Error("the protocol template has no <!-- commands --> mark");
  return `<!-- ${GENERATED} -->\n${template.replace("<!-- commands -->", table)}`;
}

async function writeIfChanged(file, text) {
  const old = await readFile(file, "utf8").catch(() => null);
  if (old === text) return;
  await mkdir(path.dirname(file), { recursive: true });
  await writeFile(`${file}.tmp`, text);
  await rename(`${file}.tmp`, file);
}

async function main(argv) {
  const declaration = readDeclaration(await readFile(DECLARATION, "utf8"));
  const [mode, out] = argv;
  if (mode === "--cpp" && out) {
    await writeIfChanged(path.join(out, "bridge_args.hpp"), cppArgsHeader(declaration));
    await writeIfChanged(path.join(out, "bridge_args.cpp"), cppDeclarationSource(declaration));
    await writeIfChanged(path.join(out, "bridge_handlers.hpp"), cppHandlersHeader(declaration));
    await writeIfChanged(path.join(out, "bridge_dispatch.cpp"), cppDispatchSource(declaration));
    return 0;
  }
  const wanted = [
    [COMMAND_MAP, commandMapSource(declaration)],
    [PROTOCOL_DOC, protocolDoc(declaration, await readFile(DOC_TEMPLATE, "utf8"))],
  ];
  if (mode === "--sources") {
    for (const [file, text] of wanted) await writeIfChanged(file, text);
    return 0;
  }
  if (mode === "--check") {
    let stale = 0;
    for (const [file, text] of wanted) {
      if ((await readFile(file, "utf8").catch(() => null)) !== text) {
        console.error(`${path.relative(root, file)} is not what bridge/commands.json makes: run scripts/bridge-codegen.mjs --sources`);
        stale += 1;
      }
    }
    return stale === 0 ? 0 : 1;
  }
  console.error("usage: bridge-codegen.mjs --cpp <output dir> | --sources | --check");
  return 2;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).then(
    (status) => process.exit(status),
    (error) => {
      console.error(`bridge-codegen: ${error.message}`);
      process.exit(1);
    },
  );
}
