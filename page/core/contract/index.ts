export * from "./diagnostics";
export * from "./errors";
export * from "./options";
export * from "./clock";
export * from "./lazyRuntime";
export * from "./timeout";
export * from "./guards";
export * from "./errorText";
