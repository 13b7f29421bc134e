/**
 * Monaco as the page uses it: the bare editor API, every editor feature Monaco ships (find, folding,
 * multiple cursors, suggestions from the document's words…) and Markdown highlighting, with the
 * text-services worker from the page's assets. Neither the package root nor its "editor.main" entry is
 * imported: they also bring the TypeScript, CSS, HTML and JSON language services and their workers.
 * Loaded lazily through `loadMonaco`, so all of it forms its own chunk.
 *
 * The feature list matches Monaco's own full editor, except that the find controller is imported
 * directly instead of through "features/find/register": that module patches the find widget's Tab
 * handling in a way that leaves its buttons unreachable after the first close, and the page applies
 * its own adjustment instead (findWidgetTabOrder.ts).
 */
import * as monaco from "monaco-editor/editor";
import "monaco-editor/features/anchorSelect/register";
import "monaco-editor/features/bracketMatching/register";
import "monaco-editor/features/caretOperations/register";
import "monaco-editor/features/clipboard/register";
import "monaco-editor/features/codeAction/register";
import "monaco-editor/features/codeEditor/register";
import "monaco-editor/features/codelens/register";
import "monaco-editor/features/codicon/register";
import "monaco-editor/features/colorPicker/register";
import "monaco-editor/features/comment/register";
import "monaco-editor/features/contextmenu/register";
import "monaco-editor/features/cursorUndo/register";
import "monaco-editor/features/diffEditor/register";
import "monaco-editor/features/diffEditorBreadcrumbs/register";
import "monaco-editor/features/dnd/register";
import "monaco-editor/features/documentSymbols/register";
import "monaco-editor/features/dropOrPasteInto/register";
import "monaco-editor/features/floatingMenu/register";
import "monaco-editor/features/folding/register";
import "monaco-editor/features/fontZoom/register";
import "monaco-editor/features/format/register";
import "monaco-editor/features/gotoError/register";
import "monaco-editor/features/gotoLine/register";
import "monaco-editor/features/gotoSymbol/register";
import "monaco-editor/features/gpu/register";
import "monaco-editor/features/hover/register";
import "monaco-editor/features/iPadShowKeyboard/register";
import "monaco-editor/features/inPlaceReplace/register";
import "monaco-editor/features/indentation/register";
import "monaco-editor/features/inlayHints/register";
import "monaco-editor/features/inlineCompletions/register";
import "monaco-editor/features/inlineProgress/register";
import "monaco-editor/features/insertFinalNewLine/register";
import "monaco-editor/features/inspectTokens/register";
import "monaco-editor/features/lineSelection/register";
import "monaco-editor/features/linesOperations/register";
import "monaco-editor/features/linkedEditing/register";
import "monaco-editor/features/links/register";
import "monaco-editor/features/longLinesHelper/register";
import "monaco-editor/features/middleScroll/register";
import "monaco-editor/features/multicursor/register";
import "monaco-editor/features/parameterHints/register";
import "monaco-editor/features/placeholderText/register";
import "monaco-editor/features/quickCommand/register";
import "monaco-editor/features/quickHelp/register";
import "monaco-editor/features/quickOutline/register";
import "monaco-editor/features/readOnlyMessage/register";
import "monaco-editor/features/referenceSearch/register";
import "monaco-editor/features/rename/register";
import "monaco-editor/features/sectionHeaders/register";
import "monaco-editor/features/semanticTokens/register";
import "monaco-editor/features/smartSelect/register";
import "monaco-editor/features/snippet/register";
import "monaco-editor/features/stickyScroll/register";
import "monaco-editor/features/suggest/register";
import "monaco-editor/features/toggleHighContrast/register";
import "monaco-editor/features/toggleTabFocusMode/register";
import "monaco-editor/features/tokenization/register";
import "monaco-editor/features/unicodeHighlighter/register";
import "monaco-editor/features/unusualLineTerminators/register";
import "monaco-editor/features/wordHighlighter/register";
import "monaco-editor/features/wordOperations/register";
import "monaco-editor/features/wordPartOperations/register";
import "monaco-editor/editor/browser/coreCommands";
import "monaco-editor/editor/contrib/caretOperations/browser/caretOperations";
import "monaco-editor/editor/contrib/dropOrPasteInto/browser/copyPasteContribution";
import "monaco-editor/editor/contrib/find/browser/findController";
import "monaco-editor/editor/contrib/gotoSymbol/browser/goToCommands";
import "monaco-editor/editor/contrib/gotoError/browser/markerSelectionStatus";
import "monaco-editor/editor/contrib/semanticTokens/browser/documentSemanticTokens";
import "monaco-editor/editor/contrib/structuralDiff/common/structuralDiff.contribution";
import "monaco-editor/editor/contrib/suggest/browser/suggestController";
import "monaco-editor/editor/common/standaloneStrings";
import "monaco-editor/languages/definitions/markdown/register";
import { FindWidget } from "monaco-editor/editor/contrib/find/browser/findWidget";
import EditorWorker from "monaco-editor/editor/editor.worker?worker";
import { workerForLabel } from "./editorWorkers";
import { keepClosedFindWidgetOutOfTabOrder } from "./findWidgetTabOrder";

globalThis.MonacoEnvironment = {
  getWorker: (_workerId, label) => workerForLabel(label, () => new EditorWorker()),
};

keepClosedFindWidgetOutOfTabOrder(FindWidget);

export type MonacoApi = typeof monaco;
export { monaco };
