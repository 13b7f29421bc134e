/** The hostile SVG corpus, its checker and the sanitiser's two paths, for the end-to-end tests that sanitise inside WebKit. */
export { hostileSvgCorpus, assertNothingExecutable } from "../core/svg/hostileSvgCorpus";
export { sanitizerPaths } from "../core/svg/sanitizeSvg";
