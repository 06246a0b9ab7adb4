// A gauge: the module's picture of it, with the percent text inverting the pixels under it so
// that it reads on the bar and off it, placed by the module's rule from what the font measures
// here. The text's line begins at the top of its place, as the desktop draws it.

export function drawGauge(bridge, canvas, control, model) {
  const { width, height } = control;
  const context = canvas.getContext("2d");
  const pixels = bridge.call("ostrel_gauge", control.id, width, height);
  context.globalCompositeOperation = "source-over";
  context.putImageData(bridge.image(pixels, width, height), 0, 0);
  if (!model.showText) return;
  const text = model.percent + "%";
  context.save();
  context.beginPath();
  context.rect(1, 1, width - 2, height - 2);
  context.clip();
  context.font = `${control.pixels}px ${getComputedStyle(canvas).fontFamily}`;
  context.globalCompositeOperation = "difference";
  context.fillStyle = "white";
  const metrics = context.measureText(text);
  const ascent = Math.round(metrics.fontBoundingBoxAscent);
  const line = ascent + Math.round(metrics.fontBoundingBoxDescent);
  const advance = Math.round(metrics.width);
  const left = bridge.call("ostrel_gauge_text_left", width, height, advance, line);
  const top = bridge.call("ostrel_gauge_text_top", width, height, advance, line);
  context.fillText(text, left, top + ascent);
  context.restore();
}
