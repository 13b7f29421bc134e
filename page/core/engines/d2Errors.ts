/**
 * D2's compile errors as a user reads them. The library reports a JSON list of {range, errmsg} whose
 * messages begin with "<file>:<line>:<column>: "; the main text is the file "index".
 */

import type { DiagramDiagnostic } from "../contract";

const MAIN_FILE = "index";
const LOCATED = /^(.+?):(\d+):(\d+):\s*(.*)$/s;
// "index,<line>:<column>:<offset>-…", both 0-based.
const RANGE = /^(.+?),(\d+):(\d+):/;

interface D2Problem {
  readonly range?: unknown;
  readonly errmsg?: unknown;
}

function problemsIn(text: string): D2Problem[] | null {
  if (!text.trimStart().startsWith("[")) return null;
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) && parsed.every((entry) => typeof entry === "object" && entry !== null)
      ? (parsed as D2Problem[])
      : null;
  } catch {
    return null;
  }
}

function diagnosticOf(problem: D2Problem, code: string): DiagramDiagnostic {
  const errmsg = typeof problem.errmsg === "string" ? problem.errmsg.trim() : "";
  const located = LOCATED.exec(errmsg);
  const range = typeof problem.range === "string" ? RANGE.exec(problem.range) : null;
  const file = located?.[1] ?? range?.[1] ?? MAIN_FILE;
  const line = located ? Number(located[2]) : range ? Number(range[2]) + 1 : undefined;
  const column = located ? Number(located[3]) : range ? Number(range[3]) + 1 : undefined;
  const text = located?.[4] ?? errmsg;
  const where = line === undefined ? "" : `${file === MAIN_FILE ? "" : `${file}:`}${line}:${column} `;
  return {
    severity: "error",
    code,
    message: `${where}${text}`,
    engine: "d2",
    ...(file === MAIN_FILE && line !== undefined ? { line, column } : {}),
  };
}

/** One diagnostic per error of D2's report, "line:column message"; null when the text is not such a report. */
export function d2Diagnostics(failureText: string, code: string): DiagramDiagnostic[] | null {
  const problems = problemsIn(failureText);
  if (problems === null || problems.length === 0) return null;
  return problems.map((problem) => diagnosticOf(problem, code));
}
