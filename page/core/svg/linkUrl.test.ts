import { describe, expect, it } from "vitest";
import { isSafeLinkUrl } from "./linkUrl";

describe("isSafeLinkUrl", () => {
  it.each([
    ["https://example.com/docs?q=1#top"],
    ["http://example.com"],
    ["HTTPS://EXAMPLE.COM/"],
    ["mailto:someone@example.org"],
    ["https://example.com/päth"],
  ])("accepts %s", (url) => {
    expect(isSafeLinkUrl(url)).toBe(true);
  });

  it.each([
    ["javascript:alert(1)"],
    ["JavaScript:alert(1)"],
    ["vbscript:msgbox(1)"],
    ["data:text/html,<script>alert(1)</script>"],
    ["ftp://example.com/"],
    ["//example.com/"],
    ["/relative"],
    ["#fragment"],
    ["https://"],
    ["mailto:"],
    [" https://example.com/"],
    ["https://example.com/ b"],
    ["https://example.com/\tb"],
    ["https://example.com/\nb"],
    ["https://example.com/\u0085"],
    ["https://example.com/\u00a0"],
    ["https://example.com/\u007f"],
    ['https://example.com/"onclick="x'],
    ["https://example.com/'x"],
    ["https://example.com/`x"],
    ["https://example.com/<x>"],
    ["https://example.com\\@evil.example"],
    ["jav\tascript:https://x"],
  ])("refuses %j", (url) => {
    expect(isSafeLinkUrl(url)).toBe(false);
  });
});
