import type { CloudStatus } from "../../cloud/cloudCore";

/** The client's last message: an error is an alert, anything else a polite status. */
export function CloudStatusLine({ status }: { readonly status: CloudStatus | null }) {
  if (status === null) return null;
  return (
    <div className={`cloud-status is-${status.tone}`} role={status.tone === "error" ? "alert" : "status"}>
      {status.text}
    </div>
  );
}
