// The simulator's module as the engine uses it: its calls, its texts as JSON, and its pictures'
// memory, which the module never moves (its memory does not grow).

// The smallest module with a SIMD instruction, (func (result v128) (i8x16.splat (i32.const 0))),
// which only a browser with WebAssembly SIMD takes as valid.
const kSimdProbe = new Uint8Array([
  ...[0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00], // "\0asm", version 1
  ...[0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b], // types: () -> v128
  ...[0x03, 0x02, 0x01, 0x00], // functions: one, of type 0
  ...[0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0x0b], // code: i32.const 0, i8x16.splat
]);

// The module built with SIMD where the browser has it, the one built without it elsewhere.
const moduleScript = () =>
  WebAssembly.validate(kSimdProbe) ? "./ostrel_module.js" : "./ostrel_module_without_simd.js";

export async function loadModule() {
  const { default: newModule } = await import(moduleScript());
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
