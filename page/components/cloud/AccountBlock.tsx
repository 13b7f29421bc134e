import { translate } from "../../i18n";

export interface AccountBlockProps {
  readonly email: string;
  readonly isLoading: boolean;
  readonly onSignOut: () => void;
}

/** Signed in: whose account this is, and the way out of it. */
export function AccountBlock({ email, isLoading, onSignOut }: AccountBlockProps) {
  return (
    <div className="cloud-account">
      <span className="cloud-account-glyph" aria-hidden="true">
        ☁
      </span>
      <div className="cloud-account-text">
        <strong className="cloud-account-email">{email}</strong>
        <span className="cloud-account-label">{translate("cloud.accountLabel")}</span>
      </div>
      <button type="button" className="cloud-button cloud-sign-out" disabled={isLoading} onClick={onSignOut}>
        {translate("cloud.signOut")}
      </button>
    </div>
  );
}
