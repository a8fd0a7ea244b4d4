// What the page's scripts share besides the public face (streetfox.d.ts), for the type check
// (web/tsconfig.json): the globals through which they reach each other, each typed as what its
// script exports, those of the web terminal's scripts, and the game's module as src/web/main.cpp
// calls it. A global is missing where its script could not be loaded.

declare var streetfoxLogic: typeof import('./page-logic.js') | undefined;
declare var streetfoxTexts: typeof import('./texts.js') | undefined;
declare var streetfoxPlainView: typeof import('./plain-view.js') | undefined;
declare var streetfoxTerminal: typeof import('./terminal.js') | undefined;
declare var streetfoxBlinkLayer: typeof import('./blink-layer.js') | undefined;
declare var streetfoxBeep: typeof import('./beep.js') | undefined;
declare var streetfoxGameHost: typeof import('./game-host.js') | undefined;
declare var streetfoxLayout: typeof import('./layout.js') | undefined;
declare var streetfoxControls: typeof import('./controls.js') | undefined;
declare var streetfoxOffline: typeof import('./offline.js') | undefined;

/** The page's own texts by language, then by their Finnish text (page-texts.js, from po/). */
declare var streetfoxPageTexts: Record<string, Record<string, string>> | undefined;

/** preload.js: the load's progress, ended once the game runs. */
declare var streetfoxLoad: { started(): void; fromFile?: boolean } | undefined;

/** preload.js: the game's module, compiled once for every run; null without WebAssembly. */
declare var streetfoxWasm: Promise<WebAssembly.Module> | null | undefined;

// The web terminal's scripts (xterm/xterm.js and xterm/addon-canvas.js).
declare var Terminal: typeof import('@xterm/xterm').Terminal;
declare var CanvasAddon: typeof import('@xterm/addon-canvas');

/** What the page gives the game's module for a run: the functions that src/web/main.cpp calls. */
interface StreetfoxModuleArg {
  /** The bytes the game writes to its terminal. */
  streetfoxShow(bytes: Uint8Array): void;
  /** The plain view's news (web::PlainNews) and its text. */
  streetfoxPlain(kind: number, text: string): void;
  /** A wait of the game's loop, of `timeoutMs` (< 0: no deadline), which `wakeUp` ends. */
  streetfoxSleep(timeoutMs: number, wakeUp: () => void): void;
  /** The run has ended with `status`. */
  streetfoxEnded(status: number): void;
  print(text: string): void;
  printErr(text: string): void;
  instantiateWasm(
    imports: WebAssembly.Imports,
    receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
  ): object;
}

/** A run's module: the object it was given, with the exports that Emscripten adds to it. */
interface StreetfoxModule extends StreetfoxModuleArg {
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(at: number): void;
  _streetfox_receive(at: number, length: number): void;
  _streetfox_key(which: number): void;
}

/** streetfox.js, Emscripten's loader of the game's module. */
declare var createStreetfox:
  ((moduleArg: StreetfoxModuleArg) => Promise<StreetfoxModule>) | undefined;

/** Node's, where Node's tests load a page script. */
declare var module: { exports: unknown } | undefined;
