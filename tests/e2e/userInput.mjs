// Driving the window as a user does: clicks and keys through WebDriver, real X pointer input through
// xdotool where WebDriver cannot carry modifiers (a wheel turn with Ctrl held).
import { execFile } from "node:child_process";
import { promisify } from "node:util";

const run = promisify(execFile);
const xdotool = (...args) => run("xdotool", args, { timeout: 15000 });

export const KEY = {
  enter: "\uE007",
  escape: "\uE00C",
  backspace: "\uE003",
  end: "\uE010",
  arrowLeft: "\uE012",
  arrowUp: "\uE013",
  arrowRight: "\uE014",
  arrowDown: "\uE015",
  shift: "\uE008",
  control: "\uE009",
};

export async function element(app, css) {
  return Object.values(await app.request("POST", "/element", { using: "css selector", value: css }))[0];
}

export async function click(app, css) {
  await app.request("POST", `/element/${await element(app, css)}/click`, {});
}

// Types into an element as on the keyboard. Modifier keys stay held until the end of one call.
export async function typeInto(app, css, text) {
  await app.request("POST", `/element/${await element(app, css)}/value`, { text });
}

// Presses the keys together (in order) and releases them, wherever the focus is.
export async function pressKeys(app, ...keys) {
  const down = keys.map((value) => ({ type: "keyDown", value }));
  const up = [...keys].reverse().map((value) => ({ type: "keyUp", value }));
  await app.request("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: [...down, ...up] }] });
}

// Presses and releases one key `times` times in a row.
export async function tapKey(app, key, times) {
  const taps = Array.from({ length: times }, () => [{ type: "keyDown", value: key }, { type: "keyUp", value: key }]).flat();
  await app.request("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: taps }] });
}

// One sequence of mouse actions; positions are viewport pixels.
export async function mouse(app, ...actions) {
  await app.request("POST", "/actions", {
    actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions }],
  });
}

export const moveTo = (x, y) => ({ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 });
export const press = { type: "pointerDown", button: 0 };
export const release = { type: "pointerUp", button: 0 };

// Opens a diagram file with the toolbar's Open button, the file dialog answered with `file`, and waits until
// the editor shows it (its text starts with `firstLine`).
export async function openFile(app, file, firstLine) {
  await app.bridge("automation_dialog_answers", { answers: [file] });
  await click(app, 'button[title="Open a diagram file"]');
  await app.waitFor(
    `const lines = document.querySelector(".editor-pane .monaco-editor .view-lines");
     return !!lines && lines.textContent.replace(/\\u00a0/g, " ").startsWith(${JSON.stringify(firstLine)});`,
    { timeoutMs: 30000 },
  );
}

// Real wheel turns over the window, from the X server. `at` is a viewport point; `modifier` an xdotool
// key name ("ctrl", "shift") held during the turn; `button` 4 turns up, 5 down.
export async function xWheel(app, at, button, modifier) {
  const xid = await app.xWindow();
  const offset = await viewportOffset(app, xid);
  await xdotool("mousemove", "--window", xid, String(Math.round(at.x + offset.x)), String(Math.round(at.y + offset.y)));
  const turn = ["click", String(button)];
  await xdotool(...(modifier ? ["keydown", modifier, ...turn, "keyup", modifier] : turn));
}

// Where the page's viewport sits inside the X window (below the native menu bar).
async function viewportOffset(app, xid) {
  await xdotool("mousemove", "--window", xid, "299", "299");
  await app.execute(`window.lastMouse = null;
    window.addEventListener("mousemove", (e) => { window.lastMouse = [e.clientX, e.clientY]; }, { capture: true, once: true });`);
  await xdotool("mousemove", "--window", xid, "300", "300");
  const [x, y] = await app.waitFor("return window.lastMouse;");
  return { x: 300 - x, y: 300 - y };
}
