// The app appearance menu switches the whole window and the source editor between light and dark, and
// "system" follows the view's colour scheme (which WebKitGTK takes from the GTK theme). Screenshots of
// the main window in light and dark with each language's sample document rendered are kept in
// build/screenshots.
import { describe, test, afterEach } from "node:test";
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launch, makeHome, testTools } from "./harness.mjs";
import { samples } from "./diagramSources.mjs";
import { decodePng } from "./png.mjs";
import {
  chooseFromMenu,
  click,
  editorSelector,
  languageNames,
  newDocument,
  pressKeys,
  screenshot,
  selectDocument,
  waitForEditorOf,
  waitForEditorText,
} from "./mainWindow.mjs";

const screenshots = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/screenshots");
const APPEARANCE_TRIGGER = 'button[title="App appearance"]';

// Every program started here is closed when its test ends, passed or failed.
const running = new Set();
const closeAll = () => Promise.all([...running].map((app) => app.close().finally(() => running.delete(app))));
afterEach(closeAll);

async function start(env, home) {
  const app = await launch({ env, home });
  running.add(app);
  await app.waitFor(`return !!document.querySelector(${JSON.stringify(editorSelector("mermaid"))})`, { timeoutMs: 30000 });
  return app;
}

// What each resolved appearance paints: the colour tokens on the window's parts, and Monaco's theme.
const looks = {
  light: {
    canvas: "rgb(243, 243, 243)", surface: "rgb(249, 249, 249)", panel: "rgb(255, 255, 255)", ink: "rgb(27, 27, 27)",
    flyout: "rgb(249, 249, 249)", editorClass: "vs", editorBackground: "rgb(255, 255, 254)",
  },
  dark: {
    canvas: "rgb(32, 32, 32)", surface: "rgb(39, 39, 39)", panel: "rgb(43, 43, 43)", ink: "rgb(255, 255, 255)",
    flyout: "rgb(44, 44, 44)", editorClass: "vs-dark", editorBackground: "rgb(30, 30, 30)",
  },
};

// The window as it is painted now.
function paintedWindow(app) {
  return app.execute(`
    const style = (selector) => getComputedStyle(document.querySelector(selector));
    const editor = document.querySelector('.editor-pane .monaco-editor');
    return {
      rootClass: document.querySelector('#root > .app').className,
      systemDark: matchMedia('(prefers-color-scheme: dark)').matches,
      canvas: style('.app').backgroundColor,
      ink: style('.app').color,
      toolbar: style('.toolbar').backgroundColor,
      sidebar: style('.sidebar').backgroundColor,
      editorPane: style('.editor-pane').backgroundColor,
      previewPane: style('.preview-pane').backgroundColor,
      editorClass: ['vs-dark', 'vs'].find((name) => editor.classList.contains(name)) ?? editor.className,
      editorBackground: style('.editor-pane .monaco-editor-background').backgroundColor,
    };`);
}

function expectedWindow(choice, systemDark) {
  const look = looks[choice === "dark" || (choice === "system" && systemDark) ? "dark" : "light"];
  return {
    rootClass: `app theme-${choice}`,
    systemDark,
    canvas: look.canvas,
    ink: look.ink,
    toolbar: look.surface,
    sidebar: look.surface,
    editorPane: look.panel,
    previewPane: look.panel,
    editorClass: look.editorClass,
    editorBackground: look.editorBackground,
  };
}

// Reopens the menu to read its check mark, its colours and whether the trigger shows the chosen icon.
async function appearanceMenuState(app) {
  await click(app, APPEARANCE_TRIGGER);
  await app.waitFor('return !!document.querySelector(\'[role="menu"][aria-label="Appearance"]\')');
  const state = await app.execute(`
    const menu = document.querySelector('[role="menu"][aria-label="Appearance"]');
    const checked = [...menu.querySelectorAll('[aria-checked="true"]')].map((item) => item.dataset.itemId);
    const icon = (item) => menu.querySelector('[data-item-id="' + item + '"] .fluent-flyout-icon svg').innerHTML;
    const triggerIcon = document.querySelector(${JSON.stringify(APPEARANCE_TRIGGER)} + ' svg').innerHTML;
    return {
      checked,
      triggerShows: ['light', 'dark', 'system'].filter((item) => icon(item) === triggerIcon),
      flyout: getComputedStyle(menu).backgroundColor,
    };`);
  await pressKeys(app, ["Escape"]);
  await app.waitFor('return !document.querySelector(\'[role="menu"][aria-label="Appearance"]\')');
  return state;
}

async function waitForPainted(app, expected) {
  // Monaco applies its theme in its own update; the tokens apply with the class.
  try {
    await app.waitFor(`return document.querySelector('.editor-pane .monaco-editor')?.classList.contains(${JSON.stringify(expected.editorClass)})
      && document.querySelector('#root > .app').className === ${JSON.stringify(expected.rootClass)}`);
  } finally {
    assert.deepEqual(await paintedWindow(app), expected);
  }
}

describe("app appearance", () => {
  // Each start runs under a GTK theme; the choices are made in order from the toolbar's Appearance menu.
  const runs = [
    { gtkTheme: "Adwaita", systemDark: false, choices: ["dark", "light", "system"] },
    { gtkTheme: "Adwaita:dark", systemDark: true, choices: ["light", "dark", "system"] },
  ];

  for (const { gtkTheme, systemDark, choices } of runs) {
    test(`under the GTK theme ${gtkTheme}: ${choices.join(", ")} switch the window and the editor`, async () => {
      const app = await start({ GTK_THEME: gtkTheme });
      // A fresh settings record follows the system.
      await waitForPainted(app, expectedWindow("system", systemDark));

      for (const choice of choices) {
        await chooseFromMenu(app, APPEARANCE_TRIGGER, "Appearance", choice);
        const expected = expectedWindow(choice, systemDark);
        await waitForPainted(app, expected);
        const resolved = expected.editorClass === "vs-dark" ? "dark" : "light";
        assert.deepEqual(await appearanceMenuState(app), {
          checked: [choice],
          triggerShows: [choice],
          flyout: looks[resolved].flyout,
        }, `the menu after choosing ${choice}`);
      }
    });
  }

  test("the chosen appearance is the one the next start shows, also when the window is closed at once", async () => {
    const home = await makeHome();
    try {
      const first = await start({ GTK_THEME: "Adwaita" }, home);
      await chooseFromMenu(first, APPEARANCE_TRIGGER, "Appearance", "dark");
      await waitForPainted(first, expectedWindow("dark", false));
      await promisify(execFile)(path.join(testTools, "wm-delete"), [await first.xWindow()]);
      assert.ok(await first.waitForExit(15000), "with nothing unsaved the window closes at once");

      const second = await start({ GTK_THEME: "Adwaita" }, home);
      await waitForPainted(second, expectedWindow("dark", false));
      assert.deepEqual((await appearanceMenuState(second)).checked, ["dark"]);
    } finally {
      await closeAll();
      await home.remove();
    }
  });

  // The marker is text that only the picture of that language's sample holds.
  const languages = [
    { language: "mermaid", marker: "Edit Mermaid" },
    { language: "plantuml", marker: "Edit PlantUML" },
    { language: "graphviz", marker: "Editor->Renderer" },
    { language: "d2", marker: "Edit D2" },
  ];

  test("screenshots of the window in light and dark with each language's sample rendered", async () => {
    await mkdir(screenshots, { recursive: true });
    const app = await start({ GTK_THEME: "Adwaita" });
    const averages = {};
    for (const [round, appearance] of ["light", "dark"].entries()) {
      await chooseFromMenu(app, APPEARANCE_TRIGGER, "Appearance", appearance);
      await waitForPainted(app, expectedWindow(appearance, false));
      for (const { language, marker } of languages) {
        const name = `${languageNames[language]} sample`;
        if (round === 0) {
          await newDocument(app, language, name);
        } else {
          await selectDocument(app, name);
          await waitForEditorOf(app, language, name);
        }
        await waitForEditorText(app, samples[language]);
        await app.waitFor(
          `const sheet = document.querySelector('.preview-pane .preview-sheet');
           const svg = sheet?.querySelector('svg');
           return !!svg && svg.textContent.includes(${JSON.stringify(marker)}) && svg.getBoundingClientRect().height > 0`,
          { timeoutMs: 60000 },
        );
        // Every part shows the chosen appearance once the picture is in.
        await waitForPainted(app, expectedWindow(appearance, false));

        const shot = await screenshot(app);
        const file = path.join(screenshots, `${appearance}-${language}.png`);
        await writeFile(file, shot);

        const image = decodePng(shot);
        const view = await app.execute(`
          const box = (selector) => { const r = document.querySelector(selector).getBoundingClientRect();
            return { left: r.left * devicePixelRatio, top: r.top * devicePixelRatio,
                     width: r.width * devicePixelRatio, height: r.height * devicePixelRatio }; };
          return { width: Math.round(innerWidth * devicePixelRatio), height: Math.round(innerHeight * devicePixelRatio),
                   workbench: box('.workbench'), picture: box('.preview-pane .preview-sheet svg') };`);
        assert.deepEqual([image.width, image.height], [view.width, view.height], `${file} is the size of the window`);
        // The workbench's margin shows the window background; the picture is drawn, not blank.
        const canvas = image.pixel(view.workbench.left + 4, view.workbench.top + 4);
        assert.equal(`rgb(${canvas.join(", ")})`, looks[appearance].canvas, `${file}: window background`);
        assert.ok(image.coloursIn(view.picture) > 2, `${file}: the diagram is painted`);
        assert.ok(image.coloursIn({ left: 0, top: 0, width: image.width, height: image.height }) > 50, `${file} is not blank`);
        averages[`${appearance}-${language}`] = brightness(image);
      }
    }
    for (const { language } of languages) {
      assert.ok(
        averages[`dark-${language}`] < averages[`light-${language}`] - 40,
        `the dark ${language} window is darker than the light one: ${JSON.stringify(averages)}`,
      );
    }
  });
});

// Mean brightness (0 to 255) over a grid of samples.
function brightness(image) {
  let sum = 0;
  let count = 0;
  for (let y = 0; y < image.height; y += 7) {
    for (let x = 0; x < image.width; x += 7) {
      const [r, g, b] = image.pixel(x, y);
      sum += 0.2126 * r + 0.7152 * g + 0.0722 * b;
      count += 1;
    }
  }
  return sum / count;
}
