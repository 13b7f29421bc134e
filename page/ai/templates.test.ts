import { describe, expect, it } from "vitest";
import { fillTemplate, stripCodeFence, templateMessages, type PlaceholderValues } from "./templates";

describe("fillTemplate", () => {
  it.each<[string, string, PlaceholderValues, string]>([
    ["fills every occurrence of a name", "{{A}} and {{A}}", [["A", "x"]], "x and x"],
    ["fills several names", "{{A}}-{{B}}", [["A", "1"], ["B", "2"]], "1-2"],
    ["sends a text without placeholders as typed", "Draw something nice.", [["LANGUAGE", "Mermaid"]], "Draw something nice."],
    ["leaves a placeholder the action does not supply", "{{ERROR}} {{DESCRIPTION}}", [["DESCRIPTION", "d"]], "{{ERROR}} d"],
    ["leaves any other name in double braces", "{{ whatever }} {{lang}}", [["LANGUAGE", "D2"]], "{{ whatever }} {{lang}}"],
    ["matches names case-sensitively", "{{language}}", [["LANGUAGE", "D2"]], "{{language}}"],
    [
      "fills a placeholder that arrives inside an earlier value with the later value",
      "{{DIAGRAM}} / {{INTENT}}",
      [["DIAGRAM", "a {{INTENT}} b"], ["INTENT", "tidy"]],
      "a tidy b / tidy",
    ],
    [
      "never touches a placeholder inside a later value",
      "{{LANGUAGE}} {{INTENT}}",
      [["LANGUAGE", "Mermaid"], ["INTENT", "say {{LANGUAGE}}"]],
      "Mermaid say {{LANGUAGE}}",
    ],
    ["inserts values untrimmed", "[{{A}}]", [["A", "  padded \n"]], "[  padded \n]"],
    ["inserts an empty value", "a{{A}}b", [["A", ""]], "ab"],
    ["inserts replacement patterns literally", "{{A}}", [["A", "$& $$ $1 $`"]], "$& $$ $1 $`"],
    ["fills nothing with no values", "{{A}}", [], "{{A}}"],
  ])("%s", (_case, text, values, filled) => {
    expect(fillTemplate(text, values)).toBe(filled);
  });
});

describe("templateMessages", () => {
  it("sends the system text unfilled, then the user text filled", () => {
    const template = { system: "Speak {{LANGUAGE}}.", user: "In {{LANGUAGE}}: {{DESCRIPTION}}" };
    expect(
      templateMessages(template, [
        ["LANGUAGE", "D2"],
        ["DESCRIPTION", "a queue"],
      ]),
    ).toEqual([
      { role: "system", content: "Speak {{LANGUAGE}}." },
      { role: "user", content: "In D2: a queue" },
    ]);
  });
});

describe("stripCodeFence", () => {
  it.each([
    ["a plain reply, trimmed", "  graph TD\n  A-->B  \n", "graph TD\n  A-->B"],
    ["a block tagged mermaid", "```mermaid\ngraph TD\nA-->B\n```", "graph TD\nA-->B"],
    ["a block tagged MERMAID", "```MERMAID\ngraph TD\n```", "graph TD"],
    ["a block tagged Mermaid with blanks around the reply", "\n  ```Mermaid\ngraph TD\n```  \n", "graph TD"],
    ["a block tagged plantuml", "```plantuml\n@startuml\n@enduml\n```", "@startuml\n@enduml"],
    ["a block tagged puml", "```puml\n@startuml\n```", "@startuml"],
    ["a block tagged graphviz", "```graphviz\ndigraph {}\n```", "digraph {}"],
    ["a block tagged dot", "```DOT\ndigraph {}\n```", "digraph {}"],
    ["a block tagged d2", "```d2\na -> b\n```", "a -> b"],
    ["an untagged block", "```\na -> b\n```", "a -> b"],
    ["a block with CRLF line ends", "```mermaid\r\ngraph TD\r\n```\r\n", "graph TD"],
    ["a tag followed by code on the same line", "```mermaid graph TD\nA-->B\n```", "graph TD\nA-->B"],
    ["a block tagged with another word, which stays", "```js\nconst a = 1;\n```", "js\nconst a = 1;"],
    ["a tag that only begins with a language word, which stays", "```mermaidjs\ngraph TD\n```", "mermaidjs\ngraph TD"],
    ["a block tagged dotted, which stays", "```dotted\nx\n```", "dotted\nx"],
    [
      "a sentence before the block: the sentence and opening fence stay, the closing fence goes",
      "Here you go:\n```mermaid\ngraph TD\n```",
      "Here you go:\n```mermaid\ngraph TD",
    ],
    [
      "prose after the block: the closing fence and prose stay, the opening fence goes",
      "```mermaid\ngraph TD\n```\nHope this helps.",
      "graph TD\n```\nHope this helps.",
    ],
    ["prose on both sides: nothing goes", "See:\n```d2\na\n```\nDone.", "See:\n```d2\na\n```\nDone."],
    ["a reply of only a tagged fence", "```mermaid\n```", ""],
    ["a reply of only an empty fence", "```\n```", ""],
    ["a reply of only three backticks", " ``` ", ""],
    ["an empty reply", "", ""],
  ])("%s", (_case, reply, code) => {
    expect(stripCodeFence(reply)).toBe(code);
  });
});
