import type { DiagramLanguage } from "../../foundations/languages";
import {
  DiagramAbortError,
  DiagramDisposedError,
  DiagramError,
  DiagramInitializeTimeoutError,
  DiagramTimeoutError,
  joinWithSignal,
  withRenderTimeout,
  type DiagramEngine,
  type EngineFactory,
  type RenderOptions,
  type RenderResult,
} from "../contract";
import { RenderCache } from "./cache";
import { inFlightKey, renderCacheKey } from "./cacheKey";
import { failureCode, type DiagramCoreEvent, type DiagramCoreEventListener } from "./events";
import { checkSourceLimits, resolveLimits, type RenderLimits } from "./limits";
import { RenderScheduler } from "./scheduler";
import { withResolvedTheme } from "./theme";

/** A render in flight and who waits for it. */
interface Flight {
  readonly task: Promise<RenderResult>;
  /** Stops the render once nobody waits for it any more. */
  readonly controller: AbortController;
  /** Callers that may still leave (they gave a signal). */
  leavable: number;
  /** A caller without a signal waits to the end, so the render always runs to its end. */
  heldToEnd: boolean;
}

export interface DiagramCoreOptions {
  /** Laid over the defaults; a value that is not a positive whole number fails creation. */
  readonly limits?: Partial<RenderLimits>;
  readonly onEvent?: DiagramCoreEventListener;
}

/**
 * The one object through which the page renders: an engine per language made lazily from registered
 * factories, initialisation within a deadline, a result cache, sharing of identical requests in
 * flight, one serial queue per language, the source limits, and disposal.
 */
export class DiagramCore {
  readonly limits: RenderLimits;
  private readonly factories = new Map<DiagramLanguage, EngineFactory>();
  private readonly engines = new Map<DiagramLanguage, DiagramEngine>();
  private readonly initializations = new Map<DiagramLanguage, Promise<void>>();
  private readonly scheduler: RenderScheduler;
  private readonly cache: RenderCache;
  private readonly inFlight = new Map<string, Flight>();
  private readonly onEvent: DiagramCoreEventListener | undefined;
  private isDisposed = false;
  private started = 0;

  constructor(options: DiagramCoreOptions = {}) {
    this.limits = resolveLimits(options.limits);
    this.scheduler = new RenderScheduler(this.limits.maxQueueDepth);
    this.cache = new RenderCache(this.limits.cacheEntries, this.limits.cacheBytes);
    this.onEvent = options.onEvent;
  }

  get disposed(): boolean {
    return this.isDisposed;
  }

  /** How many renders an engine was asked for (answers from the cache and shared renders not counted). */
  get rendersStarted(): number {
    return this.started;
  }

  /** Registers (or replaces) the factory of a language. Replacing drops the live engine and the cache. */
  register(language: DiagramLanguage, factory: EngineFactory): this {
    if (this.isDisposed) throw new DiagramDisposedError(language);
    this.factories.set(language, factory);
    const dropped = this.engines.get(language);
    this.engines.delete(language);
    this.initializations.delete(language);
    this.cache.clear();
    if (dropped) disposeQuietly(dropped);
    return this;
  }

  supports(language: DiagramLanguage): boolean {
    return this.factories.has(language);
  }

  /** The live engine of the language, created from its factory on first use. */
  engine(language: DiagramLanguage): DiagramEngine {
    if (this.isDisposed) throw new DiagramDisposedError(language);
    const live = this.engines.get(language);
    if (live) return live;
    const factory = this.factories.get(language);
    if (!factory) throw new DiagramError(`No renderer registered for ${language}.`, language);
    const created = factory();
    this.engines.set(language, created);
    return created;
  }

  /**
   * Renders a source. Identical requests share one render. The caller's signal releases this caller at
   * once; when every caller of a render has left, the render is given up: a waiting one never starts and
   * a running one is stopped where its engine can stop it.
   */
  render(language: DiagramLanguage, source: string, options: RenderOptions = {}): Promise<RenderResult> {
    if (this.isDisposed) return Promise.reject(new DiagramDisposedError(language));
    const signal = options.signal;
    if (signal?.aborted) return Promise.reject(new DiagramAbortError(language));
    try {
      checkSourceLimits(source, language, this.limits);
    } catch (failure) {
      return Promise.reject(failure);
    }
    const resolved = withResolvedTheme(options);
    const cacheKey = renderCacheKey(language, source, resolved);
    const hit = this.cache.get(cacheKey);
    if (hit) {
      this.emit({ type: "render-success", language, durationMs: 0, cached: true });
      return Promise.resolve(hit);
    }
    const flightKey = inFlightKey(cacheKey, resolved.timeoutMs);
    const shared = this.inFlight.get(flightKey);
    if (shared) return this.join(shared, flightKey, language, signal);

    const controller = new AbortController();
    const engineOptions: RenderOptions = { ...resolved, signal: controller.signal };
    const task = this.renderUncached(language, source, engineOptions, cacheKey);
    const flight: Flight = { task, controller, leavable: 0, heldToEnd: false };
    this.inFlight.set(flightKey, flight);
    const forget = (): void => {
      if (this.inFlight.get(flightKey) === flight) this.inFlight.delete(flightKey);
    };
    task.then(forget, forget);
    return this.join(flight, flightKey, language, signal);
  }

  /** Engines loaded ahead of their first diagram; answers how long loading took. */
  async warmUp(language: DiagramLanguage): Promise<number | undefined> {
    if (this.isDisposed) throw new DiagramDisposedError(language);
    const engine = await this.initializeWithinDeadline(language);
    return engine.initializedAt;
  }

  /**
   * Ends the core: waiting requests fail, running ones are awaited, then every live engine is
   * disposed. Does nothing the second time.
   */
  async dispose(): Promise<void> {
    if (this.isDisposed) return;
    this.isDisposed = true;
    const reason = new Error("Diagram Core disposed.");
    this.scheduler.clear(reason);
    this.cache.clear();
    this.initializations.clear();
    await Promise.allSettled([...this.inFlight.values()].map((flight) => flight.task));
    await this.scheduler.dispose(reason);
    const live = [...this.engines];
    await Promise.allSettled(live.map(([, engine]) => disposeEngine(engine)));
    for (const [language] of live) this.emit({ type: "engine-dispose", language });
    this.engines.clear();
    this.inFlight.clear();
  }

  private async renderUncached(
    language: DiagramLanguage,
    source: string,
    options: RenderOptions,
    cacheKey: string,
  ): Promise<RenderResult> {
    this.emit({ type: "render-start", language });
    try {
      const engine = await this.initializeWithinDeadline(language);
      if (this.isDisposed) throw new DiagramDisposedError(language);
      const { value, queueTimeMs } = await this.scheduler.schedule(
        language,
        () => {
          // An identical render may have finished while this one waited.
          const cached = this.cache.get(cacheKey);
          if (cached) return Promise.resolve(cached);
          this.started += 1;
          // Returned as is: the engine's task carries the underlying completion the queue waits for.
          return engine.render(source, options);
        },
        options.signal,
      );
      const result: RenderResult = {
        ...value,
        metrics: { ...value.metrics, queueTimeMs, cached: value.metrics.cached === true },
      };
      this.cache.set(cacheKey, result);
      this.emit({
        type: "render-success",
        language,
        durationMs: result.metrics.durationMs,
        cached: result.metrics.cached === true,
      });
      return result;
    } catch (failure) {
      this.emit({ type: "render-error", language, code: failureCode(failure) });
      throw failure;
    }
  }

  private join(flight: Flight, flightKey: string, language: DiagramLanguage, signal: AbortSignal | undefined): Promise<RenderResult> {
    if (signal === undefined) {
      flight.heldToEnd = true;
      return flight.task;
    }
    flight.leavable += 1;
    const leave = (): void => {
      flight.leavable -= 1;
      if (flight.leavable > 0 || flight.heldToEnd) return;
      if (this.inFlight.get(flightKey) === flight) this.inFlight.delete(flightKey);
      flight.controller.abort();
    };
    signal.addEventListener("abort", leave, { once: true });
    const stopListening = (): void => signal.removeEventListener("abort", leave);
    flight.task.then(stopListening, stopListening);
    return joinWithSignal(flight.task, language, signal);
  }

  private async initializeWithinDeadline(language: DiagramLanguage): Promise<DiagramEngine> {
    const deadline = this.limits.initializeTimeoutMs;
    try {
      return await withRenderTimeout(this.initializeEngine(language), language, deadline);
    } catch (failure) {
      if (failure instanceof DiagramTimeoutError) throw new DiagramInitializeTimeoutError(language, deadline);
      throw failure;
    }
  }

  /** Initialises the engine once; a failed initialisation is forgotten so the next render tries again. */
  private initializeEngine(language: DiagramLanguage): Promise<DiagramEngine> {
    let engine: DiagramEngine;
    try {
      engine = this.engine(language);
    } catch (failure) {
      return Promise.reject(failure);
    }
    const recorded = this.initializations.get(language);
    if (recorded) return recorded.then(() => engine);
    const initialization: Promise<void> = startInitialize(engine).catch((failure: unknown) => {
      if (this.initializations.get(language) === initialization) this.initializations.delete(language);
      throw failure;
    });
    this.initializations.set(language, initialization);
    return initialization.then(() => engine);
  }

  private emit(event: DiagramCoreEvent): void {
    try {
      this.onEvent?.(event);
    } catch {
      // A listener never affects rendering.
    }
  }
}

function startInitialize(engine: DiagramEngine): Promise<void> {
  try {
    return Promise.resolve(engine.initialize());
  } catch (failure) {
    return Promise.reject(failure);
  }
}

function disposeEngine(engine: DiagramEngine): Promise<void> {
  try {
    return Promise.resolve(engine.dispose());
  } catch (failure) {
    return Promise.reject(failure);
  }
}

function disposeQuietly(engine: DiagramEngine): void {
  disposeEngine(engine).catch(() => undefined);
}

/** A core with no engines registered; the caller registers the ones it wants. */
export function createCoreWithoutEngines(options: DiagramCoreOptions = {}): DiagramCore {
  return new DiagramCore(options);
}
