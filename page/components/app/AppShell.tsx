import { useCallback, useEffect, useRef, useState } from "react";
import type { DiagramLanguage } from "../../foundations/languages";
import {
  currentDeepLinks,
  destroyWindow,
  errorText,
  onCloseRequested,
  onDeepLink,
  onMenuEvent,
  confirmDialog,
} from "../../foundations/bridge";
import {
  PANE_LIMITS,
  previewBackgroundColour,
  saveSettingsNow,
  saveSettingsSoon,
  type AppSettings,
  type PaneName,
} from "../../foundations/settings";
import {
  activeDocument,
  normaliseWorkspace,
  saveWorkspaceNow,
  saveWorkspaceSoon,
  type Workspace,
} from "../../foundations/workspace";
import { displayName, type WorkspaceDocument } from "../../foundations/documents";
import { applyUiLanguage, translate } from "../../i18n";
import type { ApplicationStart } from "../appStartup";
import {
  commandSet,
  desktopPorts,
  NameDialog,
  reloadFromDisk,
  stillUnanswered,
  type BusyFlag,
  type CommandPorts,
  type NameDialogRequest,
  type WorkspaceChange,
} from "../commands";
import type { CloudProject, DiagramCloudClient } from "../../cloud";
import { AiPanel } from "../ai";
import { CloudPanel } from "../cloud";
import { DiskChangeBanner, SourceEditor } from "../editor";
import { SettingsDialog } from "../settings";
import { Onboarding } from "../onboarding";
import { DiagramPreview, LargePreview, PausedRender } from "../preview";
import { Sidebar } from "../sidebar";
import { TemplateGallery } from "../templates";
import { Toolbar, type AppearanceUpdate } from "../toolbar";
import { flushStores } from "../../foundations/storage/openStores";
import { startGuard } from "../../foundations/bridge/startGuard";
import { handleCloseRequest } from "./closeFlow";
import { useStoreFailureNotice } from "./useStoreFailureNotice";
import { createCloudSyncSchedule } from "./cloudSyncSchedule";
import { imageExport, sourceExport, type ImageFormat } from "./exportCommands";
import {
  canExport as exportAllowed,
  EMPTY_RENDER,
  renderFailed,
  renderForActivation,
  renderForApply,
  renderForCommand,
  renderForEdit,
  renderSucceeded,
  togglePanel,
  withDocument,
  withPaneFraction,
  withSettings,
  type RenderState,
  type SidePanel,
} from "./shellState";
import { CloudPanelFrame } from "./PanelFrames";
import { Splitter } from "./Splitter";
import { fractionFromLeft, fractionFromRight } from "./splitterMath";
import { useDiskChanges } from "./useDiskChanges";
import { useStartSettled } from "./useStartSettled";
import "./app.css";

/** The root of the page: owns the state every pane shares and hands each pane what it shows. */
export function AppShell({ start }: { start: ApplicationStart }) {
  const [settings, setSettings] = useState<AppSettings>(start.initial.settings);
  const [workspace, setWorkspace] = useState<Workspace>(() => normaliseWorkspace(start.initial.workspace));
  const [render, setRender] = useState<RenderState>(EMPTY_RENDER);
  const [activePanel, setActivePanel] = useState<SidePanel | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  useStoreFailureNotice(setNotice);
  const [busy, setBusyState] = useState({ isOpening: false, isSaving: false });
  const busyRef = useRef(busy);
  busyRef.current = busy;
  const [nameDialog, setNameDialog] = useState<NameDialogRequest | null>(null);
  const [largePreview, setLargePreview] = useState(false);
  const [showOnboarding, setShowOnboarding] = useState(() => !start.initial.settings.hasCompletedLLMSetup);
  // After a start that never showed its first picture, nothing renders until the user asks.
  const [renderPaused, setRenderPaused] = useState(start.renderPaused);
  const [cloud, setCloud] = useState<DiagramCloudClient | null>(null);
  const cloudRef = useRef<DiagramCloudClient | null>(null);
  const [cloudSync] = useState(() =>
    createCloudSyncSchedule<WorkspaceDocument>({
      isSignedIn: () => cloudRef.current?.isSignedIn ?? false,
      autoSync: (document) => cloudRef.current?.autoSync(document) ?? Promise.resolve(null),
      onFailure: (reason) => setNotice(translate("app.cloudSyncError", { error: errorText(reason) })),
    }),
  );

  // The close handler is registered once and must see the current records.
  const latest = useRef({ workspace, settings });
  latest.current = { workspace, settings };

  const active = activeDocument(workspace);
  const language = (active?.language ?? "mermaid") as DiagramLanguage;
  // The language of the text the preview renders: that document's, which for a moment after a switch is
  // not yet the active one's.
  const renderLanguage = (workspace.documents.find((document) => document.id === render.renderDocumentId)?.language ??
    language) as DiagramLanguage;

  // Every new workspace record is written soon; every settings change too.
  useEffect(() => saveWorkspaceSoon(workspace), [workspace]);
  const firstSettings = useRef(true);
  useEffect(() => {
    if (firstSettings.current) {
      firstSettings.current = false;
      return;
    }
    saveSettingsSoon(settings);
  }, [settings]);

  useEffect(() => {
    let mounted = true;
    void start.withSecrets.then((loaded) => {
      if (!mounted) return;
      setSettings((current) => ({
        ...current,
        ollamaApiKey: loaded.ollamaApiKey,
        openAIApiKey: loaded.openAIApiKey,
        customApiKey: loaded.customApiKey,
      }));
    });
    return () => {
      mounted = false;
    };
  }, [start]);

  const languageSetting = settings.language;
  const firstLanguage = useRef(true);
  useEffect(() => {
    // The start applied it already; later changes are applied here.
    if (firstLanguage.current) {
      firstLanguage.current = false;
      return;
    }
    applyUiLanguage(languageSetting);
  }, [languageSetting]);

  // A newly active document always renders, whatever the live-render setting.
  const activeId = active?.id;
  useEffect(() => {
    const document = activeDocument(latest.current.workspace);
    setRender((current) => renderForActivation(current, document));
  }, [activeId]);

  useEffect(() => {
    const stopMenu = onMenuEvent(() => setActivePanel("settings"));
    const stopClose = onCloseRequested((event) =>
      handleCloseRequest(event, {
        latest: () => latest.current,
        saveSettingsNow,
        saveWorkspaceNow,
        flushStores,
        confirm: confirmDialog,
        destroyWindow,
      }),
    );
    return () => {
      stopMenu();
      stopClose();
    };
  }, []);

  // The cloud at start: links the program was started with, links that arrive later, the stored session.
  useEffect(() => {
    let mounted = true;
    let stopLinks = () => {};
    void start.cloud.then(async (client) => {
      if (!mounted) return;
      cloudRef.current = client;
      setCloud(client);
      const handle = (url: string) =>
        client.handleAuthCallback(url).catch((reason: unknown) =>
          setNotice(translate("app.cloudSignInError", { error: errorText(reason) })),
        );
      try {
        for (const url of (await currentDeepLinks()) ?? []) void handle(url);
      } catch {
        // Without the shell's answer the page works on.
      }
      if (!mounted) return;
      stopLinks = onDeepLink((urls) => urls.forEach((url) => void handle(url)));
      client.restore().catch((reason: unknown) => setNotice(translate("app.cloudRestoreError", { error: errorText(reason) })));
    });
    return () => {
      mounted = false;
      stopLinks();
      cloudSync.stopAll();
    };
  }, [start, cloudSync]);

  const updateSettings = useCallback((fields: Partial<AppSettings>) => setSettings((current) => withSettings(current, fields)), []);
  const setPaneFraction = useCallback(
    (pane: PaneName, value: number) => setSettings((current) => withPaneFraction(current, pane, value)),
    [],
  );
  const updateWorkspace = useCallback((change: WorkspaceChange) => setWorkspace((current) => normaliseWorkspace(change(current))), []);
  const setBusy = useCallback((flag: BusyFlag, value: boolean) => setBusyState((current) => ({ ...current, [flag]: value })), []);

  // A document's text replaced by its file's: shown at once when it is the one in the preview.
  const showReplacedText = useCallback((documentId: string, text: string) => {
    if (documentId === latest.current.workspace.activeDocumentId) setRender((current) => renderForApply(current, text));
  }, []);
  const ports: CommandPorts = {
    ...desktopPorts,
    updateWorkspace,
    setNotice,
    setBusy,
    showNameDialog: setNameDialog,
    scheduleCloudSync: (document) => cloudSync.schedule(document),
    showReplacedText,
  };
  const commands = commandSet({ workspace, isOpening: busy.isOpening, isSaving: busy.isSaving }, ports);
  const changedOnDisk = useDiskChanges(active?.path, () => ({ workspace: latest.current.workspace, isSaving: busyRef.current.isSaving }), ports);

  // The start's first outcome: a picture, an error, nothing to draw, or a screen that draws nothing.
  useStartSettled(
    showOnboarding || renderPaused || render.lastSvg !== "" || render.renderError !== null || (active?.source ?? "").trim() === "",
  );

  // The Render command; after a paused start it also takes live rendering up again, as a new try.
  const renderNow = () => {
    if (renderPaused) {
      setRenderPaused(false);
      void startGuard.begin();
    }
    setRender((current) => renderForCommand(current, active?.source ?? ""));
  };

  const onEdit = (text: string) => {
    if (!active) return;
    setWorkspace((current) => withDocument(current, active.id, { source: text, dirty: true }));
    setRender((current) => renderForEdit(current, text, settings.liveRender));
  };

  // An AI result becomes the document's text and is rendered, whatever the live-render setting.
  const applyAiText = (text: string) => {
    if (!active || text === "") return;
    setWorkspace((current) => withDocument(current, active.id, { source: text, dirty: true }));
    setRender((current) => renderForApply(current, text));
  };

  // The cloud panel's sync: the active document as it is now, into the chosen project or the default one.
  const syncFromPanel = async (project: CloudProject | null) => {
    if (!cloud || !active) return;
    try {
      await (project ? cloud.syncDocument(active, project) : cloud.autoSync(active));
      setNotice(null);
    } catch (reason) {
      setNotice(translate("app.cloudSyncError", { error: errorText(reason) }));
      throw reason;
    }
  };

  const canExport = exportAllowed(render, workspace);
  const exportImage = (format: ImageFormat) => void imageExport(format, { canExport, lastSvg: render.lastSvg }, setNotice);
  const exportActiveSource = () => {
    if (active) void sourceExport(active, setNotice);
  };

  const workspaceElement = useRef<HTMLDivElement>(null);
  const workbenchElement = useRef<HTMLDivElement>(null);
  const measure = (element: HTMLElement | null) => {
    const box = element?.getBoundingClientRect();
    return { left: box?.left ?? 0, width: box?.width ?? 0 };
  };
  const dragTo = (pane: PaneName, value: number | null) => {
    if (value !== null) setPaneFraction(pane, value);
  };

  if (showOnboarding) {
    return (
      <Onboarding
        settings={settings}
        onComplete={(next) => {
          setSettings(next);
          setShowOnboarding(false);
        }}
      />
    );
  }

  const projectForNew = active?.projectId ?? workspace.projects[0]?.id;
  const layout = settings.layout;
  const sidebarWidth = settings.sidebarCollapsed ? "52px" : `${layout.sidebar * 100}%`;
  const aiWidth = settings.aiCollapsed ? "44px" : `${layout.ai * 100}%`;
  const languageName = translate(`diagramLanguage.${language}`);

  return (
    <div className={`app theme-${settings.theme}`} data-ready="true">
      <Toolbar
        language={language}
        dirty={active?.dirty ?? false}
        isOpening={busy.isOpening}
        isSaving={busy.isSaving}
        activePanel={activePanel}
        canExport={canExport}
        notice={notice}
        mermaidTheme={settings.mermaidTheme as never}
        previewBackground={settings.previewBackground as never}
        theme={settings.theme as never}
        onUpdateAppearance={(fields: AppearanceUpdate) => updateSettings(fields as Partial<AppSettings>)}
        onNew={() => commands.newDocument(language)}
        onNewMermaid={() => commands.newDocument("mermaid")}
        onNewPlantUML={() => commands.newDocument("plantuml")}
        onNewGraphviz={() => commands.newDocument("graphviz")}
        onNewD2={() => commands.newDocument("d2")}
        onOpen={() => void commands.openDocument()}
        onSave={() => void commands.saveDocument()}
        onSaveAs={() => void commands.saveDocumentAs()}
        onRender={renderNow}
        onExportSource={exportActiveSource}
        onExportSvg={() => exportImage("svg")}
        onExportPng={() => exportImage("png")}
        onExportJpg={() => exportImage("jpg")}
        onExportPdf={() => exportImage("pdf")}
        onExportGif={() => exportImage("gif")}
        onToggleTemplates={() => setActivePanel((current) => togglePanel(current, "templates"))}
        onToggleCloud={() => setActivePanel((current) => togglePanel(current, "cloud"))}
        onToggleSettings={() => setActivePanel((current) => togglePanel(current, "settings"))}
      />
      <div className="workspace" ref={workspaceElement}>
        <div className="workspace-column" style={{ flex: `0 0 ${sidebarWidth}` }}>
          <Sidebar
            workspace={workspace}
            collapsed={settings.sidebarCollapsed}
            onToggleCollapsed={() => updateSettings({ sidebarCollapsed: !settings.sidebarCollapsed })}
            onSelectDocument={(id) => setWorkspace((current) => normaliseWorkspace({ ...current, activeDocumentId: id }))}
            onNewDocument={(projectId) => commands.newDocument(language, projectId ?? projectForNew)}
            onRenameDocument={commands.renameDocument}
            onCloseDocument={(id) => void commands.closeDocument(id)}
            onMoveDocument={commands.moveDocument}
            onCreateProject={commands.newProject}
            onRenameProject={commands.renameProject}
            onDeleteProject={(id) => void commands.deleteProject(id)}
          />
        </div>
        <Splitter
          label={translate("splitter.sidebar")}
          value={layout.sidebar}
          min={PANE_LIMITS.sidebar.min}
          max={PANE_LIMITS.sidebar.max}
          disabled={settings.sidebarCollapsed}
          onDrag={(x) => dragTo("sidebar", fractionFromLeft(x, measure(workspaceElement.current)))}
          onNudge={(step) => setPaneFraction("sidebar", layout.sidebar + step)}
          onReset={() => setPaneFraction("sidebar", PANE_LIMITS.sidebar.default)}
        />
        <div className="workbench" ref={workbenchElement}>
          <section className="pane editor-pane" style={{ flex: `0 0 ${layout.editor * 100}%` }}>
            <header className="pane-title">
              <span className="pane-title-name">{active ? displayName(active.name) : ""}</span>{" "}
              <small>
                {languageName} {translate("app.sourceLabel")}
              </small>
            </header>
            {active?.path !== undefined && stillUnanswered(changedOnDisk, active) ? (
              <DiskChangeBanner
                name={active.name}
                onReload={() => {
                  if (active.path !== undefined) void reloadFromDisk(active.id, active.path, ports).catch((reason: unknown) =>
                    setNotice(translate("app.openDocumentError", { error: errorText(reason) })),
                  );
                }}
              />
            ) : null}
            <div className="pane-body">
              {active ? (
                <SourceEditor
                  documentId={active.id}
                  language={active.language}
                  value={active.source}
                  onChange={onEdit}
                  theme={settings.theme}
                  fontSize={settings.fontSize}
                />
              ) : null}
            </div>
          </section>
          <Splitter
            gap
            label={translate("splitter.editor")}
            value={layout.editor}
            min={PANE_LIMITS.editor.min}
            max={PANE_LIMITS.editor.max}
            onDrag={(x) => dragTo("editor", fractionFromLeft(x, measure(workbenchElement.current)))}
            onNudge={(step) => setPaneFraction("editor", layout.editor + step)}
            onReset={() => setPaneFraction("editor", PANE_LIMITS.editor.default)}
          />
          <section className="pane preview-pane" style={{ flex: "1 1 0" }}>
            <header className="pane-title">
              <span>{translate("app.previewLabel")}</span>
              <span className="pane-title-spacer" />
              <small>{translate("app.rendererLabel", { language: languageName })}</small>
              <button
                type="button"
                className="pane-expand"
                title={translate("preview.expand")}
                aria-label={translate("preview.expand")}
                onClick={() => setLargePreview(true)}
              >
                ⤢
              </button>
            </header>
            <div className="pane-body">
              {renderPaused ? (
                <PausedRender onRenderNow={renderNow} />
              ) : (
              <DiagramPreview
                source={render.renderSource}
                language={renderLanguage}
                settings={settings}
                background={settings.previewBackground}
                renderNonce={render.renderNonce}
                documentId={render.renderDocumentId}
                onSvg={(svg) => setRender((current) => renderSucceeded(current, svg))}
                onError={(error) => setRender((current) => renderFailed(current, error))}
              />
              )}
            </div>
          </section>
        </div>
        <Splitter
          label={translate("splitter.ai")}
          value={layout.ai}
          min={PANE_LIMITS.ai.min}
          max={PANE_LIMITS.ai.max}
          disabled={settings.aiCollapsed}
          onDrag={(x) => dragTo("ai", fractionFromRight(x, measure(workspaceElement.current)))}
          onNudge={(step) => setPaneFraction("ai", layout.ai - step)}
          onReset={() => setPaneFraction("ai", PANE_LIMITS.ai.default)}
        />
        <aside className={settings.aiCollapsed ? "ai-panel is-collapsed" : "ai-panel"} style={{ flex: `0 0 ${aiWidth}` }}>
          <AiPanel
            source={active?.source ?? ""}
            language={language}
            renderError={render.renderError}
            settings={settings}
            collapsed={settings.aiCollapsed}
            onToggleCollapsed={() => updateSettings({ aiCollapsed: !settings.aiCollapsed })}
            onApply={applyAiText}
          />
        </aside>
        {activePanel === "templates" ? (
          <div className="side-panel">
            <TemplateGallery
              onClose={() => setActivePanel(null)}
              onUse={(choice) => {
                setActivePanel(null);
                commands.newDocumentFromTemplate(choice);
              }}
            />
          </div>
        ) : null}
        {activePanel === "cloud" && cloud ? (
          <CloudPanel client={cloud} documentName={active?.name ?? ""} onClose={() => setActivePanel(null)} onSync={syncFromPanel} />
        ) : activePanel === "cloud" ? (
          <CloudPanelFrame onClose={() => setActivePanel(null)} />
        ) : null}
        {largePreview && active ? (
          <LargePreview
            svg={render.lastSvg}
            error={render.renderError}
            backgroundColor={previewBackgroundColour(settings.previewBackground)}
            documentId={active.id}
            onClose={() => setLargePreview(false)}
          />
        ) : null}
      </div>
      {activePanel === "settings" ? (
        <SettingsDialog settings={settings} onSave={(next) => setSettings(next)} onClose={() => setActivePanel(null)} />
      ) : null}
      {nameDialog ? <NameDialog request={nameDialog} onClose={() => setNameDialog(null)} /> : null}
    </div>
  );
}
