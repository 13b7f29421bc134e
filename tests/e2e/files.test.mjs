// File commands through the real bridge: exact results, exact error texts, refusals that write nothing.
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtemp, readFile, writeFile, rm, stat, readdir, symlink } from "node:fs/promises";
import { promisify } from "node:util";
import { tmpdir } from "node:os";
import path from "node:path";
import { launch } from "./harness.mjs";

let app;
let dir;
before(async () => {
  app = await launch();
  dir = await mkdtemp(path.join(tmpdir(), "tessaline-files-"));
});
after(async () => {
  await app?.close();
  await rm(dir, { recursive: true, force: true });
});

test("write → read → rename round trip with the exact error texts", async () => {
  const first = path.join(dir, "flow.mmd");
  const second = path.join(dir, "renamed.mmd");
  const text = "graph TD\r\n  A --> B  %% ünïcödé ✓\n\uFEFFend";

  assert.deepEqual(await app.bridge("write_text_file", { path: first, content: text }), { value: null });
  assert.deepEqual(await app.bridge("read_text_file", { path: first }), { value: text });
  assert.equal(await readFile(first, "utf8"), text);
  assert.deepEqual(await app.bridge("rename_file", { from: first, to: second }), { value: null });
  assert.deepEqual(await app.bridge("read_text_file", { path: second }), { value: text });

  // Missing parent directory: the system error, and no directory is made.
  const orphan = path.join(dir, "missing", "x.mmd");
  assert.deepEqual(await app.bridge("write_text_file", { path: orphan, content: "x" }), {
    error: "No such file or directory (os error 2)",
  });
  await assert.rejects(stat(path.join(dir, "missing")));

  // Not UTF-8 (Latin-1 "é").
  const latin1 = path.join(dir, "latin1.txt");
  await writeFile(latin1, Buffer.from([0x63, 0x61, 0x66, 0xe9]));
  assert.deepEqual(await app.bridge("read_text_file", { path: latin1 }), {
    error: "stream did not contain valid UTF-8",
  });

  // Existing target: refused, both files untouched.
  assert.deepEqual(await app.bridge("rename_file", { from: second, to: latin1 }), {
    error: "latin1.txt already exists in that folder.",
  });
  assert.equal(await readFile(second, "utf8"), text);
  assert.deepEqual([...(await readFile(latin1))], [0x63, 0x61, 0x66, 0xe9]);

  // Vanished source: the full source path as given.
  const gone = path.join(dir, "gone.mmd");
  assert.deepEqual(await app.bridge("rename_file", { from: gone, to: path.join(dir, "new.mmd") }), {
    error: `${gone} no longer exists on disk.`,
  });

  // Same path spelled differently: nothing changes.
  assert.deepEqual(await app.bridge("rename_file", { from: second, to: second.replace(dir, `${dir}//.`) }), {
    value: null,
  });
  assert.equal(await readFile(second, "utf8"), text);

  assert.deepEqual(await app.bridge("read_text_file", { path: path.join(dir, "empty-does-not-exist") }), {
    error: "No such file or directory (os error 2)",
  });
  await writeFile(path.join(dir, "empty.txt"), "");
  assert.deepEqual(await app.bridge("read_text_file", { path: path.join(dir, "empty.txt") }), { value: "" });
});

test("write_binary_file writes exact bytes and refuses a value of 256 without writing anything", async () => {
  const good = path.join(dir, "bytes.bin");
  const bytes = Array.from({ length: 256 }, (_, i) => i);
  assert.deepEqual(await app.bridge("write_binary_file", { path: good, bytes }), { value: null });
  assert.deepEqual([...(await readFile(good))], bytes);

  const bad = path.join(dir, "refused.png");
  const refused = await app.bridge("write_binary_file", { path: bad, bytes: [137, 80, 78, 71, 256] });
  assert.match(refused.error, /write_binary_file/);
  assert.match(refused.error, /256/);
  await assert.rejects(stat(bad));

  // An existing file is not touched by a refused write either.
  const refusedOverGood = await app.bridge("write_binary_file", { path: good, bytes: [1, 2, -3] });
  assert.match(refusedOverGood.error, /write_binary_file/);
  assert.deepEqual([...(await readFile(good))], bytes);
});

test("the bridge refuses unknown commands and bad arguments, naming the command", async () => {
  const cases = [
    ["delete_everything", {}, /delete_everything/],
    ["read_text_file", {}, /read_text_file.*path/],
    ["write_text_file", { path: path.join(dir, "x"), content: 42 }, /write_text_file.*content/],
    ["rename_file", { from: "/a" }, /rename_file.*to/],
    ["set_menu_language", { language: null }, /set_menu_language.*language/],
  ];
  for (const [command, args, pattern] of cases) {
    const answer = await app.bridge(command, args);
    assert.match(answer.error ?? "", pattern, command);
  }
  assert.deepEqual(await readdir(dir).then((names) => names.includes("x")), false);
  assert.deepEqual(await app.bridge("platform_summary", {}), { value: "linux / x86_64" });
  assert.deepEqual(await app.bridge("set_menu_language", { language: "fr" }), { value: null });
});

test("reads refuse what is not a regular file or is too large, at once, and the window keeps answering", async () => {
  const fifo = path.join(dir, "pipe.mmd");
  await promisify(execFile)("mkfifo", [fifo]);
  const linked = path.join(dir, "x.mmd");
  await symlink(fifo, linked);
  const zero = path.join(dir, "zero.mmd");
  await symlink("/dev/zero", zero);
  for (const target of ["/dev/zero", fifo, linked, zero, dir]) {
    const started = Date.now();
    assert.deepEqual(await app.bridge("read_text_file", { path: target }), { error: `${target} is not a regular file.` });
    assert.ok(Date.now() - started < 5000, `${target} answered after ${Date.now() - started} ms`);
  }
  const big = path.join(dir, "big.mmd");
  await writeFile(big, `graph TD\n${"  A --> B\n".repeat(60000)}`);
  assert.deepEqual(await app.bridge("read_text_file", { path: big }), {
    error: `${big} is larger than 524288 bytes, the most a diagram may have.`,
  });
  assert.equal(await app.execute("return 1 + 1;"), 2);
});

test("a path with a NUL is refused before it can name another file", async () => {
  const short = path.join(dir, "a");
  await writeFile(short, "kept");
  const answer = await app.bridge("write_text_file", { path: `${short}\u0000.mmd`, content: "overwritten" });
  assert.equal(answer.error, 'Command "write_text_file" refused: argument "path" contains a NUL character.');
  assert.equal(await readFile(short, "utf8"), "kept");
});

test("open_url refuses control characters and mail addresses that attach files", async () => {
  const cases = [
    ["mailto:a@example.com?attach=/home/me/.ssh/id_rsa", "Mail addresses that attach files cannot be opened."],
    ["mailto:a@example.com?subject=x&Attachment=%2Fetc%2Fshadow", "Mail addresses that attach files cannot be opened."],
    ["https://example.com/a\nb", "Addresses with line breaks or other control characters cannot be opened."],
    ["https://example.com/%0d%0aX: y", "Addresses with line breaks or other control characters cannot be opened."],
    ["file:///etc/passwd", "Only http, https and mailto addresses can be opened: file:///etc/passwd"],
  ];
  for (const [url, error] of cases) assert.deepEqual(await app.bridge("open_url", { url }), { error }, url);
});

test("every request from the page gets an answer, also one whose arguments cannot be sent", async () => {
  const answers = await app.evaluate(`
    const invoke = window.tessalineTest.bridge.invokeCommand;
    let deep = [];
    for (let i = 0; i < 100000; i += 1) deep = [deep];
    const cyclic = {}; cyclic.self = cyclic;
    const tries = [{ path: "/nowhere/x", content: () => 1 }, { path: Symbol("p"), content: "" }, { path: "/nowhere/x", content: deep }, { path: "/nowhere/x", content: cyclic }];
    const out = [];
    for (const args of tries) {
      try { await invoke("write_text_file", args); out.push("sent"); } catch (error) { out.push(error.message); }
    }
    return out;`);
  assert.deepEqual(answers.value, [
    'Cannot run "write_text_file": its arguments cannot be sent, as a function has no JSON form.',
    'Cannot run "write_text_file": its arguments cannot be sent, as a symbol has no JSON form.',
    'Cannot run "write_text_file": its arguments cannot be sent, as they are nested deeper than 64 levels.',
    'Cannot run "write_text_file": its arguments cannot be sent, as they contain themselves.',
  ]);
});

test("the page-side bridge saves through the native save dialog and renames on disk", async () => {
  const target = path.join(dir, "chosen.dot");
  await app.bridge("automation_dialog_answers", { answers: [target, null] });
  const saved = await app.evaluate(`
    const b = window.tessalineTest.bridge;
    const first = await b.saveDocumentFile("digraph { a -> b }", "graphviz", null, false);
    const cancelled = await b.saveDocumentFile("digraph { c }", "graphviz", null, false);
    const plain = await b.saveDocumentFile("digraph { a -> c }", "graphviz", first, false);
    const renamed = await b.renameFileOnDisk(first, "final.dot");
    let clash = null;
    try { await b.renameFileOnDisk(renamed, "latin1.txt"); } catch (e) { clash = b.errorText(e); }
    return { first, cancelled, plain, renamed, clash };
  `);
  assert.deepEqual(saved.value, {
    first: target,
    cancelled: null,
    plain: target,
    renamed: path.join(dir, "final.dot"),
    clash: "latin1.txt already exists in that folder.",
  });
  assert.equal(await readFile(path.join(dir, "final.dot"), "utf8"), "digraph { a -> c }");
});
