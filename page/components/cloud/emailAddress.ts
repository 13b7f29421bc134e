// A local part, one "@" and a domain with a "." inside it; no white space and no further "@" anywhere.
const EMAIL_ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** Whether a sign-in link may be sent to the address as typed; blanks around it don't count. */
export function isValidEmailAddress(text: string): boolean {
  return EMAIL_ADDRESS.test(text.trim());
}
