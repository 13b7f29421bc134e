import { translate } from "../../i18n";
import { footerCounts } from "./footerCounts";
import type { SidebarListing } from "./projectListing";

/** The two counts under the list, separated by a bullet. */
export function SidebarFooter({ listing }: { readonly listing: SidebarListing }) {
  const [first, second] = footerCounts(listing);
  return (
    <footer className="sidebar-footer">
      <span>{translate(first.key, { count: first.count })}</span>
      <span className="sidebar-footer-bullet"> • </span>
      <span>{translate(second.key, { count: second.count })}</span>
    </footer>
  );
}
