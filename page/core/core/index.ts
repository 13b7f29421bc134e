export * from "./limits";
export * from "./utf8";
export * from "./theme";
export * from "./cacheKey";
export * from "./cache";
export * from "./scheduler";
export * from "./events";
export * from "./diagramCore";
