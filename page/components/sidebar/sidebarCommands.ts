/** The document and project commands the sidebar triggers; the application shell carries them out. */
export interface SidebarCommands {
  /** A new document in the project, in the active document's language. */
  readonly onNewDocument: (projectId: string) => void;
  readonly onRenameDocument: (documentId: string) => void;
  readonly onCloseDocument: (documentId: string) => void;
  readonly onMoveDocument: (documentId: string, projectId: string) => void;
  readonly onCreateProject: () => void;
  readonly onRenameProject: (projectId: string) => void;
  readonly onDeleteProject: (projectId: string) => void;
}
