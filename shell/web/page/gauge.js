// A gauge: the module draws it whole, its percent text inverting the pixels under the glyphs so
// that it reads on the bar and off it. The page's font gives only the glyphs' coverage, drawn at
// the place the module's rule gives from what the font measures at the gauge's own size; the
// text's line begins at the top of its place, as the desktop draws it. On a screen that shows the
// gauge at more pixels than its own, the bar is enlarged pixel by pixel and the text drawn at
// that size, so that it stays sharp.

export function newGaugeDrawing(bridge, canvas, control, fit) {
  const { id, width, height } = control;
  const glyphs = new OffscreenCanvas(1, 1).getContext("2d", { willReadFrequently: true });
  const context = canvas.getContext("2d");
  // The glyphs' coverage of each text at each size shown, drawn once: a gauge shows at most a
  // hundred and one texts, and one that changes on every tick would draw and read them anew.
  const drawnTexts = new Map();
  let family = "",
    last = null;

  // The text's place, a pixel wider on every side, and the coverage there.
  function drawText(text, shownWidth, shownHeight) {
    // The element's font family, known once it stands in the page.
    family ||= getComputedStyle(canvas).fontFamily;
    glyphs.font = `${control.pixels}px ${family}`;
    const metrics = glyphs.measureText(text);
    const ascent = Math.round(metrics.fontBoundingBoxAscent);
    const line = ascent + Math.round(metrics.fontBoundingBoxDescent);
    const advance = Math.round(metrics.width);
    const left = bridge.call("ostrel_gauge_text_left", width, height, advance, line);
    const top = bridge.call("ostrel_gauge_text_top", width, height, advance, line);
    const k = shownWidth / width;
    if (glyphs.canvas.width !== shownWidth || glyphs.canvas.height !== shownHeight)
      [glyphs.canvas.width, glyphs.canvas.height] = [shownWidth, shownHeight];
    const x = Math.max(0, Math.floor(left * k) - 1),
      y = Math.max(0, Math.floor(top * k) - 1);
    const w = Math.min(shownWidth - x, Math.ceil(advance * k) + 3),
      h = Math.min(shownHeight - y, Math.ceil(line * k) + 3);
    if (w <= 0 || h <= 0) return { x, y, w: 0, h: 0, alpha: new Uint8Array(0) };
    glyphs.clearRect(0, 0, shownWidth, shownHeight);
    glyphs.font = `${control.pixels * k}px ${family}`;
    glyphs.fillText(text, left * k, (top + ascent) * k);
    const drawn = glyphs.getImageData(x, y, w, h).data;
    const alpha = new Uint8Array(w * h);
    for (let i = 0; i < alpha.length; ++i) alpha[i] = drawn[4 * i + 3];
    return { x, y, w, h, alpha };
  }

  function coverage(model, shownWidth, shownHeight) {
    const text = model.percent + "%";
    const key = `${text} ${shownWidth} ${shownHeight}`;
    if (!drawnTexts.has(key)) drawnTexts.set(key, drawText(text, shownWidth, shownHeight));
    const { x, y, w, h, alpha } = drawnTexts.get(key);
    const bytes = bridge.bytes(
      bridge.call("ostrel_gauge_coverage", shownWidth, shownHeight),
      shownWidth * shownHeight,
    );
    for (let row = 0; row < h; ++row)
      bytes.set(alpha.subarray(row * w, row * w + w), (y + row) * shownWidth + x);
  }

  function draw(model) {
    last = model;
    // As many pixels as the screen gives the gauge.
    const k = fit.scale * devicePixelRatio;
    const [shownWidth, shownHeight] = [width, height].map((n) => Math.max(1, Math.round(n * k)));
    if (canvas.width !== shownWidth) [canvas.width, canvas.height] = [shownWidth, shownHeight];
    if (model.showText) coverage(model, shownWidth, shownHeight);
    const withText = model.showText ? 1 : 0;
    const pixels = bridge.call(
      "ostrel_gauge",
      id,
      width,
      height,
      shownWidth,
      shownHeight,
      withText,
    );
    context.putImageData(bridge.image(pixels, shownWidth, shownHeight), 0, 0);
  }
  fit.onChange(() => last && draw(last));
  return draw;
}
