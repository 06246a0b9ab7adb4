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

// The module built with SIMD where the browser has it, the one built without it elsewhere: the
// name of its script and of its WebAssembly beside it.
export const moduleName = () =>
  WebAssembly.validate(kSimdProbe) ? "ostrel_module" : "ostrel_module_without_simd";
const moduleScript = () => `./${moduleName()}.js`;

// A call of the module's refused at its boundary: an export it does not have, an argument of the
// wrong type or out of its range, an id of no control, a picture it cannot keep. The module goes
// on; only its own errors stop it.
export class RefusedCall extends Error {
  name = "RefusedCall";
}

export async function loadModule() {
  const { default: newModule } = await import(moduleScript());
  const module = await newModule();
  const text = (pointer) => module.UTF8ToString(pointer);
  // What each export takes (module_boundary.h), and where its texts go: each text argument is
  // written into a slot of the module's memory of its own, cut at a character to what it holds.
  const takes = JSON.parse(text(module._ostrel_exports()));
  const slotCapacity = module._ostrel_text_slot_capacity();
  const encoder = new TextEncoder();
  function textInSlot(value, slot) {
    const pointer = module._ostrel_text_slot(slot);
    const room = new Uint8Array(module.HEAPU8.buffer, pointer, slotCapacity - 1);
    const { written } = encoder.encodeInto(value, room);
    module.HEAPU8[pointer + written] = 0;
    return pointer;
  }
  function argument(name, taken, value, slots) {
    const refuse = (why) => {
      throw new RefusedCall(`${name}: ${taken.name} ${why}`);
    };
    if (taken.kind === "text") {
      if (typeof value !== "string") refuse(`must be a text, not ${describe(value)}`);
      return textInSlot(value, slots.next++);
    }
    if (typeof value !== "number") refuse(`must be a number, not ${describe(value)}`);
    if (!Number.isInteger(value)) refuse(`must be a whole number, not ${value}`);
    if (value < taken.least || value > taken.most)
      refuse(`${value} is not within ${taken.least}..${taken.most}`);
    return value;
  }
  function call(name, ...args) {
    const arguments_ = Object.hasOwn(takes, name) ? takes[name] : null;
    if (!arguments_) throw new RefusedCall(`${name}: the module has no such call`);
    if (args.length !== arguments_.length)
      throw new RefusedCall(`${name}: takes ${arguments_.length} arguments, not ${args.length}`);
    const slots = { next: 0 };
    const passed = arguments_.map((taken, i) => argument(name, taken, args[i], slots));
    const value = module[`_${name}`](...passed);
    const refusal = text(module._ostrel_refusal());
    if (refusal) throw new RefusedCall(refusal);
    return value;
  }
  return {
    call,
    takes,
    json: (name, ...args) => JSON.parse(text(call(name, ...args))),
    // The module's bytes at `pointer`, to read or fill, as an array of that type; refused where
    // they would reach beyond its memory.
    bytes(pointer, length, Type = Uint8Array) {
      if (!pointer || pointer + length * Type.BYTES_PER_ELEMENT > module.HEAPU8.length)
        throw new RefusedCall(`${length} elements at ${pointer} are not in the module's memory`);
      return new Type(module.HEAPU8.buffer, pointer, length);
    },
  };
}

// A value as a refusal names it.
const describe = (value) => {
  if (value === null) return "null";
  const type = Array.isArray(value) ? "array" : typeof value;
  return `${/^[aeiou]/.test(type) ? "an" : "a"} ${type}`;
};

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
