// The simulator's module as the page's windows use it: its calls, its texts as JSON, and views
// of its pictures' memory, which the module never moves (its memory does not grow).

export async function loadModule() {
  const module = await globalThis.OstrelModule();
  const call = (name, ...args) =>
    module.ccall(
      name,
      "number",
      args.map((a) => (typeof a === "string" ? "string" : "number")),
      args,
    );
  return {
    call,
    json: (name) => JSON.parse(module.UTF8ToString(call(name))),
    // The module's bytes at `pointer`, to read or fill.
    bytes: (pointer, length) => new Uint8Array(module.HEAPU8.buffer, pointer, length),
    // The module's pixels at `pointer`, R, G, B, 255 each, as an image of that size.
    image: (pointer, width, height) =>
      new ImageData(
        new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4),
        width,
        height,
      ),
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
