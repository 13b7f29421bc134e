// Working the main window the way a user does: clicks, menus, the name dialog and typing into the source
// editor, all through WebDriver element commands; and reading back what the window shows.

const ELEMENT_KEY = "element-6066-11e4-a52e-4a6e2e1f1b54";

export const languageNames = { mermaid: "Mermaid", plantuml: "PlantUML", graphviz: "Graphviz", d2: "D2" };

export async function element(app, css, using = "css selector") {
  const found = await app.request("POST", "/element", { using, value: css });
  return found[ELEMENT_KEY] ?? Object.values(found)[0];
}

// Clicks the element once it is there and nothing covers it (a part still loading may lie over it for a
// moment on a busy machine, as a user would see and wait for).
export async function click(app, css, { timeoutMs = 15000 } = {}) {
  await app.waitFor(`return !!document.querySelector(${JSON.stringify(css)})`, { timeoutMs });
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      await app.request("POST", `/element/${await element(app, css)}/click`, {});
      return;
    } catch (error) {
      if (!String(error.message).includes("element click intercepted") || Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
}

// Sends keys to the element as typed text ("\n" is Enter). WebDriver moves the caret of a text field
// to its end first, so this is for plain fields, not for the source editor.
export async function type(app, css, text) {
  await app.request("POST", `/element/${await element(app, css)}/value`, { text });
}

const KEYS = { "\n": "\uE007", Escape: "\uE00C", Control: "\uE009", End: "\uE010", Home: "\uE011" };

// Presses keys on the keyboard as they come: each a character, "\n", or a chord like ["Control", "End"].
export async function pressKeys(app, ...strokes) {
  const actions = [];
  for (const stroke of strokes) {
    const keys = Array.isArray(stroke) ? stroke.map((key) => KEYS[key] ?? key) : [...stroke].map((key) => KEYS[key] ?? key);
    if (Array.isArray(stroke)) {
      for (const key of keys) actions.push({ type: "keyDown", value: key });
      for (const key of [...keys].reverse()) actions.push({ type: "keyUp", value: key });
    } else {
      for (const key of keys) actions.push({ type: "keyDown", value: key }, { type: "keyUp", value: key });
    }
  }
  await app.request("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  await app.request("DELETE", "/actions");
}

// Clicks into the source editor, goes to the end of the text and types there, as a user would.
export async function typeAtEndOfEditor(app, text) {
  await click(app, ".editor-pane .monaco-editor .view-lines");
  await app.waitFor("return !!document.activeElement?.closest('.editor-pane .monaco-editor')");
  await pressKeys(app, ["Control", "End"], text);
}

export async function replaceText(app, css, text) {
  const id = await element(app, css);
  await app.request("POST", `/element/${id}/clear`, {});
  await app.request("POST", `/element/${id}/value`, { text });
}

// Opens a toolbar flyout by its trigger and chooses the item with that id.
export async function chooseFromMenu(app, triggerCss, menuLabel, itemId) {
  await click(app, triggerCss);
  await click(app, `[role="menu"][aria-label="${menuLabel}"] [data-item-id="${itemId}"]`);
  await app.waitFor(`return !document.querySelector('[role="menu"][aria-label="${menuLabel}"]')`);
}

export const editorSelector = (language) =>
  `.editor-pane .monaco-editor textarea[aria-label="${languageNames[language]} source editor"]`;

// New document of a language from the New menu, named in the name dialog; waits for its editor.
export async function newDocument(app, language, name) {
  await chooseFromMenu(app, 'button.fluent-flyout-toggle[aria-label="New options"]', "New", language);
  await app.waitFor("return !!document.querySelector('.name-dialog-input')");
  await replaceText(app, ".name-dialog-input", name);
  await click(app, ".name-dialog-button.is-primary");
  await app.waitFor("return !document.querySelector('.name-dialog')");
  await waitForEditorOf(app, language, name);
}

// Waits until the editor pane shows the named document in an editor of its language.
export async function waitForEditorOf(app, language, name) {
  try {
    await app.waitFor(
      `return document.querySelector('.editor-pane .pane-title-name')?.textContent === ${JSON.stringify(name)}
        && !!document.querySelector(${JSON.stringify(editorSelector(language))})`,
      { timeoutMs: 30000 },
    );
  } catch (error) {
    // What the window showed instead, for the one who reads the failure.
    const shown = await app
      .execute(`return { title: document.querySelector('.editor-pane .pane-title-name')?.textContent ?? null,
        editor: document.querySelector('.editor-pane .monaco-editor textarea')?.getAttribute('aria-label') ?? null,
        dialog: document.querySelector('.name-dialog-input')?.value ?? null,
        notice: document.querySelector('.toolbar-notice')?.textContent ?? null };`)
      .catch(() => null);
    throw new Error(`${error.message}; the window showed ${JSON.stringify(shown)}`);
  }
}

// The source editor's text as shown: the rendered lines in order, a wrapped line joined back together
// (a continuation has no line number and starts with the wrap indent, an unstyled span).
const READ_EDITOR_TEXT = `
  const numbered = new Set([...document.querySelectorAll('.editor-pane .margin-view-overlays > div')]
    .filter((row) => row.querySelector('.line-numbers')?.textContent.trim())
    .map((row) => parseFloat(row.style.top)));
  const rows = [...document.querySelectorAll('.editor-pane .view-lines .view-line')]
    .sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top));
  const lines = [];
  for (const row of rows) {
    const spans = [...(row.firstElementChild?.children ?? [])];
    if (numbered.has(parseFloat(row.style.top)) || lines.length === 0) {
      lines.push(row.textContent);
    } else {
      lines[lines.length - 1] += spans.filter((span, i) => !(i === 0 && span.className === '')).map((span) => span.textContent).join('');
    }
  }
  return lines.join('\\n').replace(/\\u00a0/g, ' ');`;

export function editorText(app) {
  return app.execute(READ_EDITOR_TEXT);
}

export async function waitForEditorText(app, expected, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let shown;
  for (;;) {
    shown = await editorText(app);
    if (shown === expected) return;
    if (Date.now() > deadline) throw new Error(`the editor shows ${JSON.stringify(shown)}, not ${JSON.stringify(expected)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The sidebar's documents: shown name and whether the row carries the unsaved mark.
export function sidebarDocuments(app) {
  return app.execute(`
    return [...document.querySelectorAll('.document-row')].map((row) => ({
      name: row.querySelector('.document-name').textContent,
      unsaved: !!row.querySelector('.document-dirty'),
    }));`);
}

export async function selectDocument(app, name) {
  const xpath = `//li[contains(@class, "document-row")][.//strong[text()=${JSON.stringify(name)}]]//button[contains(@class, "document-select")]`;
  await app.request("POST", `/element/${await element(app, xpath, "xpath")}/click`, {});
}

// A box outside the view, there for two frames: the page paints a frame without any visible change.
const PAINT_A_FRAME = `
  const box = document.createElement('div');
  box.style.cssText = 'position: fixed; left: -64px; top: -64px; width: 16px; height: 16px; background: #000';
  document.body.append(box);
  requestAnimationFrame(() => requestAnimationFrame(() => box.remove()));`;

// The window's content as PNG bytes. WebKitGTK answers a screenshot with the next frame the view paints,
// and a page where nothing changes paints none; so frames are asked for until the picture comes.
export async function screenshot(app) {
  let pending = true;
  const shot = app.request("GET", "/screenshot", undefined, 60000).finally(() => (pending = false));
  while (pending) {
    await app.execute(PAINT_A_FRAME);
    await Promise.race([shot.catch(() => undefined), new Promise((resolve) => setTimeout(resolve, 250))]);
  }
  return Buffer.from(await shot, "base64");
}

// A page-side function, shownPicture(), answering the preview's picture as an SVG element: the one shown,
// or, when a large picture is shown as the render host's bitmap, the SVG the bitmap was drawn from.
export const SHOWN_PICTURE = `
  const shownPicture = () => {
    const body = document.querySelector(".preview-pane .pane-body");
    if (body?.querySelector(".preview-sheet img.preview-raster")) {
      return new DOMParser().parseFromString(window.tessalineTest.lastRenderedSvg(), "image/svg+xml").documentElement;
    }
    return body?.querySelector(".preview-sheet svg") ?? null;
  };`;
