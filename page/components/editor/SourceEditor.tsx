import { useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore } from "react";
import { EDITOR_LANGUAGE_ID, editorAccessibleName, editorOptions } from "./editorOptions";
import { editorThemeFor } from "./editorTheme";
import { loadMonaco } from "./loadMonaco";
import { editorModelUri } from "./modelUri";
import type { MonacoApi } from "./monacoRuntime";
import { subscribeSystemColorScheme, systemPrefersDark } from "./systemColorScheme";
import "./SourceEditor.css";

export interface SourceEditorProps {
  /** The active document's id; each id gets its own editor instance and model. */
  readonly documentId: string;
  /** The active document's language: the model URI's extension and the accessible name. */
  readonly language: string;
  /** The active document's text. A different value from outside replaces the editor's text. */
  readonly value: string;
  /** Called with the whole text after each edit by the user, never for a replacement from `value`. */
  readonly onChange: (text: string) => void;
  /** The app appearance setting: "light", "dark" or "system". */
  readonly theme: string;
  /** The editor font size in pixels. */
  readonly fontSize: number;
}

type CodeEditor = ReturnType<MonacoApi["editor"]["create"]>;

/** Source text that did not come from typing in the editor is applied under this edit source. */
const EXTERNAL_EDIT_SOURCE = "tessaline.externalValue";

function useSystemPrefersDark(): boolean {
  return useSyncExternalStore(subscribeSystemColorScheme, () => systemPrefersDark(), () => false);
}

/** The diagram source editor: Monaco, loaded on first use, with one model per document. */
export function SourceEditor({ documentId, language, value, onChange, theme, fontSize }: SourceEditorProps) {
  const hostRef = useRef<HTMLDivElement>(null);
  const [monaco, setMonaco] = useState<MonacoApi | null>(null);
  // The living instance. The state copy only re-runs the effects below once an instance exists; they
  // read the ref, because in the commit that switches documents the state still names the old one.
  const editorRef = useRef<CodeEditor | null>(null);
  const [editor, setEditor] = useState<CodeEditor | null>(null);
  const themeName = editorThemeFor(theme, useSystemPrefersDark());

  // The instance is created from the props of the moment and later reports through the newest
  // callback; neither should recreate it.
  const latest = useRef({ language, value, onChange, themeName, fontSize });
  useLayoutEffect(() => {
    latest.current = { language, value, onChange, themeName, fontSize };
  });
  // True while the editor applies text that came in through `value`, which is not reported back.
  const applyingValue = useRef(false);

  useEffect(() => {
    let current = true;
    loadMonaco().then(
      (api) => {
        if (current) setMonaco(api);
      },
      (error: unknown) => {
        console.error("The source editor could not be loaded.", error);
      },
    );
    return () => {
      current = false;
    };
  }, []);

  useEffect(() => {
    const host = hostRef.current;
    if (monaco === null || host === null) return;
    const props = latest.current;
    const model = monaco.editor.createModel(
      props.value,
      EDITOR_LANGUAGE_ID,
      monaco.Uri.parse(editorModelUri(documentId, props.language)),
    );
    const instance = monaco.editor.create(host, {
      ...editorOptions(props.language, props.fontSize),
      model,
      theme: props.themeName,
    });
    const subscription = model.onDidChangeContent(() => {
      if (!applyingValue.current) latest.current.onChange(model.getValue());
    });
    editorRef.current = instance;
    setEditor(instance);
    return () => {
      editorRef.current = null;
      subscription.dispose();
      instance.dispose();
      model.dispose();
      setEditor(null);
    };
  }, [monaco, documentId]);

  useEffect(() => {
    const instance = editorRef.current;
    const model = instance?.getModel();
    if (instance == null || model == null || model.getValue() === value) return;
    applyingValue.current = true;
    try {
      // One edit between two undo stops: a single Undo brings back the text from before it.
      instance.pushUndoStop();
      instance.executeEdits(EXTERNAL_EDIT_SOURCE, [{ range: model.getFullModelRange(), text: value }]);
      instance.pushUndoStop();
    } finally {
      applyingValue.current = false;
    }
  }, [editor, value]);

  useEffect(() => {
    editorRef.current?.updateOptions({ fontSize, ariaLabel: editorAccessibleName(language) });
  }, [editor, fontSize, language]);

  useEffect(() => {
    monaco?.editor.setTheme(themeName);
  }, [monaco, themeName]);

  return (
    <div className="source-editor">
      <div ref={hostRef} className="source-editor-host" />
      {editor === null ? <div className="source-editor-loading" aria-busy="true" /> : null}
    </div>
  );
}
