/** The two counts in the sidebar's footer, as catalogue keys with their counts. */

import type { SidebarListing } from "./projectListing";

export interface CountText {
  readonly key: string;
  readonly count: number;
}

/** Projects and documents; while searching, the matches and the number of all documents. */
export function footerCounts(listing: SidebarListing): readonly [CountText, CountText] {
  return listing.searching
    ? [
        { key: "sidebar.matching", count: listing.matchCount },
        { key: "sidebar.ofTotal", count: listing.documentCount },
      ]
    : [
        { key: "sidebar.project", count: listing.projectCount },
        { key: "sidebar.document", count: listing.documentCount },
      ];
}
