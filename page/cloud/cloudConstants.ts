/** Fixed names of the cloud sign-in. */

/** Where the browser returns after a sign-in; the backend must accept it as a redirect target. */
export const AUTH_CALLBACK_URL = "tessaline://auth/callback";

/** Only URLs under this prefix are sign-in callbacks; any path below it is accepted. */
export const AUTH_CALLBACK_PREFIX = "tessaline://auth/";

/**
 * The credential-store name of the session; the sign-in library names the PKCE verifiers of sign-ins in
 * progress after it ("…-code-verifier" and the like).
 */
export const AUTH_STORAGE_KEY = "tessaline.diagram-cloud.auth";
