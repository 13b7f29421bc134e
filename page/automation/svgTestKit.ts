/** The hostile SVG corpus and its checker, for the end-to-end test that sanitises it inside WebKit. */
export { hostileSvgCorpus, assertNothingExecutable } from "../core/svg/hostileSvgCorpus";
