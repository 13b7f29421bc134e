import { type RefObject, useEffect, useRef } from "react";

/**
 * What a modal dialog asks of the document while it is open: Escape anywhere closes it (unless a
 * control inside took the key, or an input method is composing), and the focus stays inside.
 */
export function useDialogKeeping(dialog: RefObject<HTMLElement | null>, onClose: () => void): void {
  const close = useRef(onClose);
  useEffect(() => {
    close.current = onClose;
  }, [onClose]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented || event.isComposing) return;
      event.preventDefault();
      close.current();
    };
    const onFocusIn = (event: FocusEvent) => {
      const box = dialog.current;
      if (box !== null && event.target instanceof Node && !box.contains(event.target)) box.focus();
    };
    document.addEventListener("keydown", onKeyDown);
    document.addEventListener("focusin", onFocusIn);
    return () => {
      document.removeEventListener("keydown", onKeyDown);
      document.removeEventListener("focusin", onFocusIn);
    };
  }, [dialog]);
}
