import type { ReactNode } from "react";
import { translate } from "../../i18n";
import { ActualSizeIcon, ExitIcon, FitIcon, ZoomInIcon, ZoomOutIcon } from "./previewIcons";

export interface PreviewControlsProps {
  /** The shown scale as a whole percentage. */
  readonly percent: number;
  readonly onZoomOut: () => void;
  readonly onZoomIn: () => void;
  readonly onFit: () => void;
  readonly onActualSize: () => void;
  readonly onExit: () => void;
}

function ControlButton({ label, onClick, children }: { readonly label: string; readonly onClick: () => void; readonly children: ReactNode }) {
  return (
    <button type="button" className="expanded-button" title={label} aria-label={label} onClick={onClick}>
      {children}
    </button>
  );
}

/** The large preview's control bar: zoom, the shown scale, fit, actual size and exit. */
export function PreviewControls(props: PreviewControlsProps) {
  return (
    <div className="expanded-controls">
      <ControlButton label={translate("preview.zoomOut")} onClick={props.onZoomOut}>
        <ZoomOutIcon />
      </ControlButton>
      <span className="expanded-scale">{`${props.percent}%`}</span>
      <ControlButton label={translate("preview.zoomIn")} onClick={props.onZoomIn}>
        <ZoomInIcon />
      </ControlButton>
      <span className="expanded-divider" aria-hidden="true" />
      <ControlButton label={translate("preview.fit")} onClick={props.onFit}>
        <FitIcon />
      </ControlButton>
      <ControlButton label={translate("preview.actualSize")} onClick={props.onActualSize}>
        <ActualSizeIcon />
      </ControlButton>
      <span className="expanded-divider" aria-hidden="true" />
      <ControlButton label={translate("preview.exitExpanded")} onClick={props.onExit}>
        <ExitIcon />
      </ControlButton>
    </div>
  );
}
