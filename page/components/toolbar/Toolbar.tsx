import { translate } from "../../i18n";
import { RenderIcon } from "../icons";
import { AppearanceMenus } from "./AppearanceMenus";
import { DocumentCommands } from "./DocumentCommands";
import { ExportMenu } from "./ExportMenu";
import { PanelButtons } from "./PanelButtons";
import { ToolbarButton } from "./ToolbarButton";
import type { ToolbarProps } from "./toolbarProps";
import { ToolbarStatus } from "./ToolbarStatus";
import { useToolbarLabels } from "./useToolbarLabels";
import "./Toolbar.css";

function Separator() {
  return <div className="toolbar-separator" role="separator" aria-orientation="vertical" />;
}

/** The row across the top of the main window: document commands, export, appearance, status and panels. */
export function Toolbar(props: ToolbarProps) {
  const showLabels = useToolbarLabels();
  return (
    <div className="toolbar">
      <div className="toolbar-group">
        <DocumentCommands
          commands={props}
          language={props.language}
          isOpening={props.isOpening}
          isSaving={props.isSaving}
          showLabels={showLabels}
        />
      </div>
      <Separator />
      <div className="toolbar-group">
        <ToolbarButton
          icon={<RenderIcon />}
          label={translate("toolbar.render")}
          title={translate("toolbar.renderTitle")}
          showLabel={showLabels}
          onClick={props.onRender}
        />
        <ExportMenu commands={props} language={props.language} canExport={props.canExport} showLabels={showLabels} />
      </div>
      <Separator />
      <div className="toolbar-group">
        <AppearanceMenus
          mermaidTheme={props.mermaidTheme}
          previewBackground={props.previewBackground}
          theme={props.theme}
          onUpdateAppearance={props.onUpdateAppearance}
          showLabels={showLabels}
        />
      </div>
      <ToolbarStatus notice={props.notice} dirty={props.dirty} />
      <Separator />
      <div className="toolbar-group">
        <PanelButtons commands={props} activePanel={props.activePanel} showLabels={showLabels} />
      </div>
    </div>
  );
}
