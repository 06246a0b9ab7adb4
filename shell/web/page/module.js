// The simulator's module as the engine uses it: its calls, its texts as JSON, and its pictures'
// memory, which the module never moves (its memory does not grow).

export async function loadModule() {
  const { default: newModule } = await import("./ostrel_module.js");
  const module = await newModule();
  const call = (name, ...args) =>
    module.ccall(
      name,
      "number",
      args.map((a) => (typeof a === "string" ? "string" : "number")),
      args,
    );
  return {
    call,
    json: (name, ...args) => JSON.parse(module.UTF8ToString(call(name, ...args))),
    // The module's bytes at `pointer`, to read or fill, as an array of that type.
    bytes: (pointer, length, Type = Uint8Array) => new Type(module.HEAPU8.buffer, pointer, length),
  };
}

// A colour of the models (0x00BBGGRR) as CSS writes it.
export const cssColour = (colour) =>
  `rgb(${colour & 255}, ${(colour >> 8) & 255}, ${(colour >> 16) & 255})`;

// Keeps what an element was last given, so that only what changed is touched.
export function shownValues() {
  const shown = new Map();
  return (key, value) => {
    if (shown.has(key) && shown.get(key) === value) return false;
    shown.set(key, value);
    return true;
  };
}
