/** Reading the URL the browser returns to after a sign-in. */

import { AUTH_CALLBACK_PREFIX } from "./cloudConstants";

export interface AuthCallback {
  /** Identifies the callback within this run: the code, else the refresh token, else the whole URL. */
  readonly key: string;
  /** The authorisation code of the PKCE flow (query only). */
  readonly code: string | null;
  /** The tokens of the implicit form (fragment only). */
  readonly accessToken: string | null;
  readonly refreshToken: string | null;
  /** The failure the browser reports, "+" read as blanks, or null. */
  readonly error: string | null;
}

function present(value: string | null): string | null {
  return value === null || value === "" ? null : value;
}

/**
 * The callback carried by `url`, or null when the URL is not a sign-in callback (it doesn't begin with
 * "tessaline://auth/"). Throws when a callback URL cannot be parsed.
 */
export function readAuthCallback(url: string): AuthCallback | null {
  if (!url.startsWith(AUTH_CALLBACK_PREFIX)) return null;
  const parsed = new URL(url);
  const query = parsed.searchParams;
  const fragment = new URLSearchParams(parsed.hash.replace(/^#/, ""));
  const anywhere = (name: string): string | null => present(query.get(name)) ?? present(fragment.get(name));

  const code = present(query.get("code"));
  const accessToken = present(fragment.get("access_token"));
  const refreshToken = present(fragment.get("refresh_token"));
  const reported = anywhere("error_description") ?? anywhere("error");
  return {
    key: code ?? refreshToken ?? url,
    code,
    accessToken,
    refreshToken,
    error: reported === null ? null : reported.replaceAll("+", " "),
  };
}
