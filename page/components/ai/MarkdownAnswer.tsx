import { useMemo } from "react";
import { answerHtml } from "./answerHtml";

/** An answer as formatted text; converted again only when its text changes. */
export function MarkdownAnswer({ text }: { readonly text: string }) {
  const html = useMemo(() => answerHtml(text), [text]);
  return <div className="markdown-content" dangerouslySetInnerHTML={{ __html: html }} />;
}
