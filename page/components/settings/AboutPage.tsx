import { translate } from "../../i18n";
import { componentLine, OPEN_SOURCE_COMPONENTS, PAGE_VERSION } from "./aboutInfo";

/** The program's name, the page's version and the open-source components of the build. */
export function AboutPage() {
  return (
    <div className="settings-about">
      <h3 className="settings-about-name">{translate("settings.licenses.appName")}</h3>
      <p className="settings-about-version">{translate("settings.licenses.version", { version: PAGE_VERSION })}</p>
      <h4 className="settings-group-heading">{translate("settings.licenses.openSource")}</h4>
      <ul className="settings-licenses">
        {OPEN_SOURCE_COMPONENTS.map((component) => (
          <li key={component.name} className="settings-licence">
            {componentLine(component)}
          </li>
        ))}
      </ul>
    </div>
  );
}
