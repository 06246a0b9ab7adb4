// A gauge: the module draws it whole, its percent text inverting the pixels under the glyphs so
// that it reads on the bar and off it. The page's font gives only the glyphs' coverage, drawn at
// the place the module's rule gives from what the font measures here; the text's line begins at
// the top of its place, as the desktop draws it.

export function newGaugeDrawing(bridge, canvas, control) {
  const { id, width, height } = control;
  const glyphs = new OffscreenCanvas(width, height).getContext("2d", { willReadFrequently: true });
  const context = canvas.getContext("2d");
  let font = "";
  return (model) => {
    if (model.showText) {
      // The element's font family, known once it stands in the page.
      font ||= `${control.pixels}px ${getComputedStyle(canvas).fontFamily}`;
      glyphs.font = font;
      glyphs.clearRect(0, 0, width, height);
      const text = model.percent + "%";
      const metrics = glyphs.measureText(text);
      const ascent = Math.round(metrics.fontBoundingBoxAscent);
      const line = ascent + Math.round(metrics.fontBoundingBoxDescent);
      const advance = Math.round(metrics.width);
      const left = bridge.call("ostrel_gauge_text_left", width, height, advance, line);
      const top = bridge.call("ostrel_gauge_text_top", width, height, advance, line);
      glyphs.fillText(text, left, top + ascent);
      const drawn = glyphs.getImageData(0, 0, width, height).data;
      const pointer = bridge.call("ostrel_gauge_coverage", width, height);
      const coverage = bridge.bytes(pointer, width * height);
      for (let i = 0; i < coverage.length; ++i) coverage[i] = drawn[4 * i + 3];
    }
    const pixels = bridge.call("ostrel_gauge", id, width, height, model.showText ? 1 : 0);
    context.putImageData(bridge.image(pixels, width, height), 0, 0);
  };
}
