import { type KeyboardEvent, type PointerEvent, useEffect, useId, useRef, useState } from "react";
import { translate } from "../../i18n";
import type { NameDialogRequest } from "./ports";
import "./NameDialog.css";

export interface NameDialogProps {
  readonly request: NameDialogRequest;
  /** Called when the dialog goes away, after a confirmation as well as on Cancel, Escape or the backdrop. */
  readonly onClose: () => void;
}

/**
 * The modal dialog that asks for a document's or a project's name. It keeps the focus: the field is
 * focused when it opens and takes the focus back whenever it leaves the dialog.
 */
export function NameDialog({ request, onClose }: NameDialogProps) {
  const [shownRequest, setShownRequest] = useState(request);
  const [value, setValue] = useState(request.initialValue);
  // A new request starts over with its own initial value.
  if (shownRequest !== request) {
    setShownRequest(request);
    setValue(request.initialValue);
  }
  const dialogRef = useRef<HTMLDivElement>(null);
  const fieldRef = useRef<HTMLInputElement>(null);
  const titleId = useId();
  const fieldId = useId();
  const name = value.trim();

  useEffect(() => {
    fieldRef.current?.focus();
  }, [request]);

  useEffect(() => {
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      onClose();
    };
    const onFocusIn = (event: FocusEvent) => {
      const dialog = dialogRef.current;
      if (dialog !== null && event.target instanceof Node && !dialog.contains(event.target)) {
        fieldRef.current?.focus();
      }
    };
    document.addEventListener("keydown", onKeyDown);
    document.addEventListener("focusin", onFocusIn);
    return () => {
      document.removeEventListener("keydown", onKeyDown);
      document.removeEventListener("focusin", onFocusIn);
    };
  }, [onClose]);

  const confirm = () => {
    if (name === "") return;
    onClose();
    request.onSubmit(name);
  };

  // Enter while an input method is composing text belongs to the input method.
  const pressKeyInField = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing) return;
    event.preventDefault();
    confirm();
  };

  const pressBackdrop = (event: PointerEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };

  return (
    <div className="dialog-scrim" onPointerDown={pressBackdrop}>
      <div ref={dialogRef} className="name-dialog" role="dialog" aria-modal="true" aria-labelledby={titleId}>
        <h2 id={titleId} className="name-dialog-title">
          {request.title}
        </h2>
        <form
          className="name-dialog-form"
          onSubmit={(event) => {
            event.preventDefault();
            confirm();
          }}
        >
          <label htmlFor={fieldId} className="name-dialog-label">
            {request.label}
          </label>
          <div className="name-dialog-field">
            <input
              ref={fieldRef}
              id={fieldId}
              className="name-dialog-input"
              type="text"
              autoComplete="off"
              spellCheck={false}
              value={value}
              onChange={(event) => setValue(event.target.value)}
              onFocus={(event) => event.currentTarget.select()}
              onKeyDown={pressKeyInField}
            />
            {request.suffix === undefined || request.suffix === "" ? null : (
              <span className="name-dialog-suffix">{request.suffix}</span>
            )}
          </div>
          <div className="name-dialog-actions">
            <button type="submit" className="name-dialog-button is-primary" disabled={name === ""}>
              {request.okLabel}
            </button>
            <button type="button" className="name-dialog-button" onClick={onClose}>
              {translate("common.cancel")}
            </button>
          </div>
        </form>
      </div>
    </div>
  );
}
