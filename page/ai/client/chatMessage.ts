/** One message of a chat request. */
export interface ChatMessage {
  readonly role: "system" | "user";
  readonly content: string;
}
