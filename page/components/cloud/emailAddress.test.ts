import { describe, expect, it } from "vitest";
import { isValidEmailAddress } from "./emailAddress";

describe("isValidEmailAddress", () => {
  it.each([
    ["ada@example.com", true],
    ["a@b.c", true],
    ["  ada@example.com\t", true],
    ["first.last+tag@mail.example.co.uk", true],
    ["ada@.example.com", true],
    ["ada@example..com", true],
    ["ada@exa_mple.c", true],
    ["", false],
    ["   ", false],
    ["ada", false],
    ["ada@", false],
    ["@example.com", false],
    ["ada@example", false],
    ["ada@.com", false],
    ["ada@example.", false],
    ["ada@@example.com", false],
    ["ada@exa@mple.com", false],
    ["a da@example.com", false],
    ["ada@exa mple.com", false],
    ["ada@example.c om", false],
    ["ada@example.\u00a0com", false],
  ])("%j is valid: %s", (address, valid) => {
    expect(isValidEmailAddress(address)).toBe(valid);
  });
});
