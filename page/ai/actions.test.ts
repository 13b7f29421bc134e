import { describe, expect, it, vi } from "vitest";
import { defaultSettings, type AppSettings } from "../foundations/settings";
import { askAboutDiagram, fixDiagram, generateDiagram, type SendChat } from "./actions";
import { defaultPrompts } from "./prompts";

const SOURCE = "graph TD\n  A --> B";

function settingsWith(fields: Partial<AppSettings> = {}): AppSettings {
  return { ...defaultSettings(), model: "llama3", ...fields };
}

function replying(reply: string) {
  return vi.fn<SendChat>(async () => reply);
}

function failing(message: string) {
  return vi.fn<SendChat>(async () => {
    throw new Error(message);
  });
}

describe("generateDiagram", () => {
  it("sends the saved Generate template filled with the language name and the description as typed", async () => {
    const settings = settingsWith();
    const send = replying("graph LR");
    await generateDiagram(settings, "plantuml", "  a login flow \n", send);
    expect(send).toHaveBeenCalledExactlyOnceWith(settings, [
      { role: "system", content: defaultPrompts.generate.system },
      {
        role: "user",
        content:
          "Diagram language: PlantUML\n\nDescription:\n  a login flow \n\n\nOutput the PlantUML diagram code only.",
      },
    ]);
  });

  it("uses the user's edited template, leaving placeholders Generate does not supply", async () => {
    const settings = settingsWith({
      prompts: { ...defaultPrompts, generate: { system: "Be {{LANGUAGE}}.", user: "{{DESCRIPTION}} {{ERROR}} {{LANGUAGE}}" } },
    });
    const send = replying("x");
    await generateDiagram(settings, "d2", "queue", send);
    expect(send.mock.calls[0]?.[1]).toEqual([
      { role: "system", content: "Be {{LANGUAGE}}." },
      { role: "user", content: "queue {{ERROR}} D2" },
    ]);
  });

  it.each([
    ["a fenced reply", "```d2\na -> b\n```", "a -> b"],
    ["a reply of only a fence", "```mermaid\n```", ""],
  ])("proposes %s without its fence", async (_case, reply, proposal) => {
    await expect(generateDiagram(settingsWith(), "d2", "x", replying(reply))).resolves.toBe(proposal);
  });

  it("fails with the client's message", async () => {
    await expect(generateDiagram(settingsWith(), "d2", "x", failing("connection refused"))).rejects.toThrow(
      "connection refused",
    );
  });
});

describe("fixDiagram", () => {
  const userPrompt = (send: ReturnType<typeof replying>) => send.mock.calls[0]?.[1][1]?.content;

  it("sends the saved Fix template with the source, the whole render error and the intent", async () => {
    const settings = settingsWith();
    const send = replying("```mermaid\ngraph TD\n```");
    const proposal = await fixDiagram(settings, "mermaid", SOURCE, "Parse error on line 2\nExpecting 'EOF'", " keep it ", send);
    expect(proposal).toBe("graph TD");
    expect(send).toHaveBeenCalledExactlyOnceWith(settings, [
      { role: "system", content: defaultPrompts.fix.system },
      {
        role: "user",
        content: [
          "Diagram language: Mermaid",
          "",
          "Diagram source:",
          "graph TD",
          "  A --> B",
          "",
          "Render error:",
          "Parse error on line 2",
          "Expecting 'EOF'",
          "",
          "User intent (optional):",
          " keep it ",
          "",
          "Return the corrected Mermaid source code only.",
        ].join("\n"),
      },
    ]);
  });

  it("says that no render error was reported, and keeps the intent line empty without an intent", async () => {
    const send = replying("digraph {}");
    await fixDiagram(settingsWith(), "graphviz", "digraph {", null, "", send);
    expect(userPrompt(send)).toContain("\nRender error:\nNo render error reported.\n");
    expect(userPrompt(send)).toContain("\nUser intent (optional):\n\n\nReturn the corrected Graphviz source code only.");
  });

  it("fills the intent into placeholder text that arrives inside the source, but not the other way round", async () => {
    const send = replying("x");
    await fixDiagram(settingsWith(), "d2", "label: {{INTENT}}", null, "note {{DIAGRAM}}", send);
    expect(userPrompt(send)).toContain("Diagram source:\nlabel: note {{DIAGRAM}}\n");
    expect(userPrompt(send)).toContain("User intent (optional):\nnote {{DIAGRAM}}\n");
  });

  it("fails with the client's message", async () => {
    await expect(fixDiagram(settingsWith(), "d2", "a", null, "", failing("model not found"))).rejects.toThrow(
      "model not found",
    );
  });
});

describe("askAboutDiagram", () => {
  it("sends the fixed prompts with the source and the trimmed question, and trims the answer", async () => {
    const settings = settingsWith();
    const send = replying("\n  It draws **two** boxes.\n\n");
    const answer = await askAboutDiagram(settings, "mermaid", SOURCE, "  What does it draw?\n", send);
    expect(answer).toBe("It draws **two** boxes.");
    expect(send).toHaveBeenCalledExactlyOnceWith(settings, [
      {
        role: "system",
        content: "You are a concise Mermaid diagram assistant. Explain the supplied diagram and answer the user's question.",
      },
      { role: "user", content: "Mermaid source:\ngraph TD\n  A --> B\n\nQuestion:\nWhat does it draw?" },
    ]);
  });

  it("keeps a fence in the answer", async () => {
    await expect(askAboutDiagram(settingsWith(), "d2", "a", "why?", replying("```d2\na\n```"))).resolves.toBe(
      "```d2\na\n```",
    );
  });

  it.each(["", "   ", "\n\t "])("sends nothing for the blank question %j", async (question) => {
    const send = replying("never");
    await expect(askAboutDiagram(settingsWith(), "d2", "a", question, send)).resolves.toBeNull();
    expect(send).not.toHaveBeenCalled();
  });

  it("fails with the client's message", async () => {
    await expect(askAboutDiagram(settingsWith(), "d2", "a", "why?", failing("HTTP 500"))).rejects.toThrow("HTTP 500");
  });
});
