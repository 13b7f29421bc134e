import { describe, expect, it } from "vitest";
import { exposeForAutomation } from "./expose";

describe("exposeForAutomation", () => {
  it("hands the bridge and translate to a test driver", () => {
    const target: Parameters<typeof exposeForAutomation>[0] = { navigator: { webdriver: true } };
    exposeForAutomation(target);
    expect(Object.keys(target.tessalineTest?.bridge ?? {}).sort()).toEqual([
      "chooseDialog",
      "confirmDialog",
      "currentDeepLinks",
      "destroyWindow",
      "errorText",
      "fileStamp",
      "invokeCommand",
      "onCloseRequested",
      "onDeepLink",
      "onFileChanged",
      "onMenuEvent",
      "openDiagramFile",
      "openExternalUrl",
      "readDiagramFile",
      "renameFileOnDisk",
      "saveBytesAs",
      "saveDocumentFile",
      "saveFileAs",
      "setNativeMenuLanguage",
      "watchFile",
    ]);
    expect(target.tessalineTest?.translate("common.save")).toBe("Save");
  });

  it.each([[{}], [{ webdriver: false }]])("exposes nothing without automation (navigator %j)", (navigator) => {
    const target: Parameters<typeof exposeForAutomation>[0] = { navigator };
    exposeForAutomation(target);
    expect("tessalineTest" in target).toBe(false);
  });
});
