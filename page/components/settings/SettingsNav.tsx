import { translate } from "../../i18n";
import { SETTINGS_PAGES, type SettingsPage, settingsPageLabelKey } from "./settingsPages";

export interface SettingsNavProps {
  readonly page: SettingsPage;
  readonly onShow: (page: SettingsPage) => void;
}

/** The navigation column: one button per page, the shown one marked as the current page. */
export function SettingsNav({ page, onShow }: SettingsNavProps) {
  return (
    <nav className="settings-nav" aria-label={translate("settings.title")}>
      {SETTINGS_PAGES.map((each) => (
        <button
          key={each}
          type="button"
          className={each === page ? "settings-nav-item is-active" : "settings-nav-item"}
          data-page={each}
          aria-current={each === page ? "page" : undefined}
          onClick={() => onShow(each)}
        >
          {translate(settingsPageLabelKey(each))}
        </button>
      ))}
    </nav>
  );
}
