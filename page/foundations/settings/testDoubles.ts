/** Stand-ins for local storage and the credential store in unit tests. */

import type { SecretStore } from "./secrets";
import type { TextStorage } from "./textStorage";

export class MemoryStorage implements TextStorage {
  readonly items = new Map<string, string>();
  /** Every setItem call, in order, failed ones included. */
  readonly writes: { key: string; value: string }[] = [];
  failWrites = false;

  constructor(initial: Readonly<Record<string, string>> = {}) {
    Object.entries(initial).forEach(([key, value]) => this.items.set(key, value));
  }

  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }

  setItem(key: string, value: string): void {
    this.writes.push({ key, value });
    if (this.failWrites) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    this.items.set(key, value);
  }
}

export class FakeSecretStore implements SecretStore {
  readonly entries = new Map<string, string>();
  /** Every operation, in order, failed ones included. */
  readonly calls: string[] = [];
  failing = false;

  constructor(initial: Readonly<Record<string, string>> = {}) {
    Object.entries(initial).forEach(([name, value]) => this.entries.set(name, value));
  }

  async read(name: string): Promise<string | null> {
    this.calls.push(`read ${name}`);
    this.failIfAsked();
    return this.entries.get(name) ?? null;
  }

  async write(name: string, value: string): Promise<void> {
    this.calls.push(`write ${name}`);
    this.failIfAsked();
    this.entries.set(name, value);
  }

  async remove(name: string): Promise<void> {
    this.calls.push(`remove ${name}`);
    this.failIfAsked();
    this.entries.delete(name);
  }

  /** The write and remove operations so far. */
  changes(): string[] {
    return this.calls.filter((call) => !call.startsWith("read "));
  }

  private failIfAsked(): void {
    if (this.failing) throw new Error("The credential store is locked.");
  }
}
