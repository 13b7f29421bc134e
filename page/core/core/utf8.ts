const BEYOND_ASCII = /[^\u0000-\u007f]/;

/**
 * The UTF-8 byte length of a text without encoding it. A lone surrogate counts as the three bytes of
 * the replacement character it would be encoded as.
 */
export function utf8ByteLength(text: string): number {
  // Up to the first character outside ASCII, each is one byte.
  const firstWide = text.search(BEYOND_ASCII);
  if (firstWide < 0) return text.length;
  let bytes = firstWide;
  for (let index = firstWide; index < text.length; index += 1) {
    const unit = text.charCodeAt(index);
    if (unit < 0x80) bytes += 1;
    else if (unit < 0x800) bytes += 2;
    else if (unit >= 0xd800 && unit <= 0xdbff && isLowSurrogate(text.charCodeAt(index + 1))) {
      bytes += 4;
      index += 1;
    } else bytes += 3;
  }
  return bytes;
}

function isLowSurrogate(unit: number): boolean {
  return unit >= 0xdc00 && unit <= 0xdfff;
}
