/** The message of the last failed request, as an alert; nothing while there is none. */
export function RequestError({ error }: { readonly error: string | null }) {
  if (error === null) return null;
  return (
    <div className="ai-error" role="alert">
      {error}
    </div>
  );
}
