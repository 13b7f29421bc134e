import type { DiagramLanguage } from "../../foundations/languages";
import type { DiagramDiagnostic } from "./diagnostics";
import type { DiagramError } from "./errors";
import type { RenderOptions } from "./options";

/** What a drawer made of a source: the SVG as its runtime wrote it, with findings that did not stop it. */
export interface DrawnDiagram {
  readonly svg: string;
  readonly diagnostics?: readonly DiagramDiagnostic[];
  /** The drawer's own marks on the sanitised SVG, in place of the preview background alone. */
  readonly style?: (safeSvg: string) => string;
}

/**
 * One diagram language's runtime: source and options in, raw SVG out. The checks before drawing, the
 * time-out, sanitising, the styling marks and the result are the same for every language and are done
 * around the drawer by the core (DrawingEngine).
 */
export interface DiagramDrawer {
  readonly language: DiagramLanguage;
  /** Milliseconds the last successful initialize took; absent before that and after dispose. */
  readonly initializedAt?: number;
  /** The failure's text for a blank source, such as "Mermaid source is empty.". */
  readonly emptySourceMessage: string;
  /** The diagnostic code a failure inside `draw` carries; without one the failure keeps only its message. */
  readonly drawFailureCode?: string;
  initialize(): Promise<void>;
  validate(source: string): Promise<DiagramDiagnostic[]>;
  /** The drawer's own checks before drawing, in place of the blank-source check and the resource guard. */
  refuse?(source: string, options: RenderOptions): DiagramError | undefined;
  /** Draws; the options' signal says when nobody waits for the picture any more. */
  draw(source: string, options: RenderOptions): Promise<DrawnDiagram>;
  /** Told when a render ran out of time, so that work which would hold the language can be stopped. */
  timedOut?(): void;
  dispose(): Promise<void>;
}
