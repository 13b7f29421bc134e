import { useId } from "react";
import { translate } from "../../i18n";
import type { CloudSignInProvider } from "./cloudPanelClient";
import { isValidEmailAddress } from "./emailAddress";
import { isFieldEnter } from "./enterKey";

export interface SignInSectionProps {
  readonly isLoading: boolean;
  readonly email: string;
  readonly onEmailChange: (email: string) => void;
  readonly onSignInWith: (provider: CloudSignInProvider) => void;
  /** Asks for a sign-in link to the address, trimmed. */
  readonly onSendLink: (email: string) => void;
}

/** Signed out: sign-in in the browser with GitHub or Google, or by a link sent by e-mail. */
export function SignInSection({ isLoading, email, onEmailChange, onSignInWith, onSendLink }: SignInSectionProps) {
  const headingId = useId();
  const emailId = useId();
  const canSend = isValidEmailAddress(email) && !isLoading;
  const send = () => {
    if (canSend) onSendLink(email.trim());
  };

  return (
    <section className="cloud-section cloud-sign-in" aria-labelledby={headingId}>
      <h3 id={headingId} className="cloud-section-heading">
        {translate("cloud.signInHeading")}
      </h3>
      <p className="cloud-note">{translate("cloud.signInNote")}</p>
      <div className="cloud-provider-buttons">
        <button
          type="button"
          className="cloud-button cloud-sign-in-github"
          disabled={isLoading}
          onClick={() => onSignInWith("github")}
        >
          {translate("cloud.continueWithGithub")}
        </button>
        <button
          type="button"
          className="cloud-button cloud-sign-in-google"
          disabled={isLoading}
          onClick={() => onSignInWith("google")}
        >
          {translate("cloud.continueWithGoogle")}
        </button>
      </div>
      <div className="cloud-divider">
        <span>{translate("common.or")}</span>
      </div>
      <label htmlFor={emailId} className="cloud-field-label">
        {translate("cloud.email")}
      </label>
      <input
        id={emailId}
        className="cloud-input cloud-email-input"
        type="email"
        autoComplete="email"
        spellCheck={false}
        placeholder={translate("cloud.emailPlaceholder")}
        value={email}
        onChange={(event) => onEmailChange(event.target.value)}
        onKeyDown={(event) => {
          if (!isFieldEnter(event)) return;
          event.preventDefault();
          send();
        }}
      />
      <button type="button" className="cloud-button is-primary cloud-send-link" disabled={!canSend} onClick={send}>
        {translate(isLoading ? "cloud.sending" : "cloud.sendLink")}
      </button>
    </section>
  );
}
