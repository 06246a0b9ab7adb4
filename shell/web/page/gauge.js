// A gauge as the engine paints it: the module draws it whole, its percent text inverting the
// pixels under the glyphs so that it reads on the bar and off it. The page's font gives only the
// glyphs' coverage, drawn at the place the module's rule gives from what the font measures at the
// gauge's own size; the text's line begins at the top of its place, as the desktop draws it. On a
// screen that shows the gauge at more pixels than its own, the bar is enlarged pixel by pixel and
// the text drawn at that size, so that it stays sharp.

export function newGaugePainter(module, control) {
  const { id, width, height } = control;
  const glyphs = new OffscreenCanvas(1, 1).getContext("2d", { willReadFrequently: true });
  // The glyphs' coverage of each text at each size and font shown, drawn once: a gauge shows at
  // most a hundred and one texts, and one that changes on every tick would draw and read them
  // anew.
  const drawnTexts = new Map();

  // The text's place, a pixel wider on every side, and the coverage there.
  function drawText(text, shown) {
    glyphs.font = `${control.pixels}px ${shown.family}`;
    const metrics = glyphs.measureText(text);
    const ascent = Math.round(metrics.fontBoundingBoxAscent);
    const line = ascent + Math.round(metrics.fontBoundingBoxDescent);
    const advance = Math.round(metrics.width);
    const left = module.call("ostrel_gauge_text_left", width, height, advance, line);
    const top = module.call("ostrel_gauge_text_top", width, height, advance, line);
    const k = shown.width / width;
    if (glyphs.canvas.width !== shown.width || glyphs.canvas.height !== shown.height)
      [glyphs.canvas.width, glyphs.canvas.height] = [shown.width, shown.height];
    const x = Math.max(0, Math.floor(left * k) - 1),
      y = Math.max(0, Math.floor(top * k) - 1);
    const w = Math.min(shown.width - x, Math.ceil(advance * k) + 3),
      h = Math.min(shown.height - y, Math.ceil(line * k) + 3);
    if (w <= 0 || h <= 0) return { x, y, w: 0, h: 0, alpha: new Uint8Array(0) };
    glyphs.clearRect(0, 0, shown.width, shown.height);
    glyphs.font = `${control.pixels * k}px ${shown.family}`;
    glyphs.fillText(text, left * k, (top + ascent) * k);
    const drawn = glyphs.getImageData(x, y, w, h).data;
    const alpha = new Uint8Array(w * h);
    for (let i = 0; i < alpha.length; ++i) alpha[i] = drawn[4 * i + 3];
    return { x, y, w, h, alpha };
  }

  function coverage(model, shown) {
    const text = model.percent + "%";
    const key = `${text} ${shown.width} ${shown.height} ${shown.family}`;
    if (!drawnTexts.has(key)) drawnTexts.set(key, drawText(text, shown));
    const { x, y, w, h, alpha } = drawnTexts.get(key);
    const bytes = module.bytes(
      module.call("ostrel_gauge_coverage", shown.width, shown.height),
      shown.width * shown.height,
    );
    for (let row = 0; row < h; ++row)
      bytes.set(alpha.subarray(row * w, row * w + w), (y + row) * shown.width + x);
  }

  // The module's memory of the gauge `model` shown at `shown` (its width and height in pixels and
  // its font family), until the next gauge is painted.
  return function paint(model, shown) {
    if (model.showText) coverage(model, shown);
    const withText = model.showText ? 1 : 0;
    return module.call("ostrel_gauge", id, width, height, shown.width, shown.height, withText);
  };
}
