/**
 * The controls of the settings cards. Each is named by its card's title and carries the settings
 * field it edits as its `name`, and reports the new value at once.
 */

import type { ChoiceOption } from "./settingsChoices";

interface ControlProps<T> {
  /** The accessible name: the card's title. */
  readonly label: string;
  /** The settings field edited. */
  readonly name: string;
  readonly value: T;
  readonly onChange: (value: T) => void;
}

/** A check box drawn as a switch. */
export function SwitchControl({ label, name, value, onChange }: ControlProps<boolean>) {
  return (
    <span className="settings-switch">
      <input
        type="checkbox"
        className="settings-switch-input"
        name={name}
        aria-label={label}
        checked={value}
        onChange={(event) => onChange(event.currentTarget.checked)}
      />
      <span className="settings-switch-track" aria-hidden="true">
        <span className="settings-switch-thumb" />
      </span>
    </span>
  );
}

export function SelectControl({ label, name, value, options, onChange }: ControlProps<string> & { readonly options: readonly ChoiceOption[] }) {
  return (
    <select className="settings-select" name={name} aria-label={label} value={value} onChange={(event) => onChange(event.currentTarget.value)}>
      {/* A server may list a name twice; the position keeps the entries apart. */}
      {options.map((option, index) => (
        <option key={`${index}:${option.value}`} value={option.value}>
          {option.label}
        </option>
      ))}
    </select>
  );
}

export interface SliderRange {
  readonly min: number;
  readonly max: number;
  readonly step: number;
}

/** A slider with its value shown beside it. */
export function SliderControl({
  label,
  name,
  value,
  range,
  format,
  onChange,
}: ControlProps<number> & { readonly range: SliderRange; readonly format: (value: number) => string }) {
  return (
    <span className="settings-slider">
      <input
        type="range"
        className="settings-slider-input"
        name={name}
        aria-label={label}
        min={range.min}
        max={range.max}
        step={range.step}
        value={value}
        onChange={(event) => onChange(Number(event.currentTarget.value))}
      />
      <output className="settings-slider-value">{format(value)}</output>
    </span>
  );
}

/** A one-line text field; the text is taken as typed. */
export function TextControl({
  label,
  name,
  value,
  placeholder,
  masked = false,
  onChange,
}: ControlProps<string> & { readonly placeholder?: string; readonly masked?: boolean }) {
  return (
    <input
      type={masked ? "password" : "text"}
      className="settings-text"
      name={name}
      aria-label={label}
      placeholder={placeholder}
      autoComplete="off"
      spellCheck={false}
      value={value}
      onChange={(event) => onChange(event.currentTarget.value)}
    />
  );
}
