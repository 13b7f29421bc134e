import { type ReactNode, useId } from "react";

/** A group of cards under its heading. */
export function SettingGroup({ heading, children }: { readonly heading: string; readonly children: ReactNode }) {
  const headingId = useId();
  return (
    <section className="settings-group" aria-labelledby={headingId}>
      <h3 id={headingId} className="settings-group-heading">
        {heading}
      </h3>
      {children}
    </section>
  );
}

export interface SettingCardProps {
  readonly title: string;
  readonly description?: string;
  /** Cards holding a switch are drawn lower. */
  readonly compact?: boolean;
  /** The control, drawn on the right. */
  readonly children: ReactNode;
}

/** One setting: its title, an optional description under it, and its control on the right. */
export function SettingCard({ title, description, compact = false, children }: SettingCardProps) {
  return (
    <div className={compact ? "settings-card is-compact" : "settings-card"}>
      <div className="settings-card-text">
        <div className="settings-card-title">{title}</div>
        {description === undefined || description === "" ? null : (
          <div className="settings-card-description">{description}</div>
        )}
      </div>
      <div className="settings-card-control">{children}</div>
    </div>
  );
}

/** A note in place of cards. */
export function SettingsNote({ children }: { readonly children: ReactNode }) {
  return <p className="settings-note">{children}</p>;
}
