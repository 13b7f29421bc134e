// Monaco's find widget class, which the package ships without type declarations.
declare module "monaco-editor/editor/contrib/find/browser/findWidget" {
  import type { FindWidgetClass } from "./findWidgetTabOrder";
  export const FindWidget: FindWidgetClass;
}
