export * from "./languages";
export * from "./ids";
export * from "./documents";
