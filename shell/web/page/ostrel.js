// The browser's windows of the simulator. Like the desktop's, they add no rule: they forward the
// user's events to the module's handlers, run the tick on the page's timer, and mirror the
// models the rules set, touching only what changed. The core view and the legend show the
// module's memory through an ImageData, with no copy made in script.
"use strict";

(async () => {
  const module = await OstrelModule();
  const call = (name, ...args) => module["_" + name](...args);
  const json = (name) => JSON.parse(module.UTF8ToString(call(name)));
  const withString = (name, text, ...rest) =>
    module.ccall(name, null, ["string", ...rest.map(() => "number")], [text, ...rest]);
  const click = (control) => {
    withString("ostrel_click", control);
    mirror();
  };
  const css = (colour) => `rgb(${colour & 255}, ${(colour >> 8) & 255}, ${(colour >> 16) & 255})`;

  call("ostrel_start");
  const design = json("ostrel_layout");
  const desktop = document.getElementById("desktop");
  const controls = {};

  // A window drawn in the page: a caption bar over a client area.
  function newWindow(id, title, left, top, width, height, closable) {
    const w = document.createElement("div");
    w.id = id;
    w.className = "window";
    w.setAttribute("role", closable ? "dialog" : "application");
    w.setAttribute("aria-label", title);
    w.style.left = left + "px";
    w.style.top = top + "px";
    const caption = document.createElement("div");
    caption.className = "caption";
    const text = document.createElement("span");
    text.className = "title";
    text.textContent = title;
    caption.append(text);
    const client = document.createElement("div");
    client.className = "client";
    client.style.width = width + "px";
    client.style.height = height + "px";
    w.append(caption, client);
    desktop.append(w);
    return { w, caption, title: text, client };
  }

  const font = (c) => `${c.pixels}px "Ostrel Sans", sans-serif`;
  function place(element, c, sized = true) {
    element.id = c.name;
    element.style.left = c.left + "px";
    element.style.top = c.top + "px";
    if (sized) {
      element.style.width = c.width + "px";
      element.style.height = c.height + "px";
    }
    element.style.font = font(c);
    return element;
  }

  // The main window, at its place, its client area what a desktop frame leaves of the outer size.
  const [formLeft, formTop, outerWidth, outerHeight] = design.form1;
  const form1 = newWindow(
    "Form1",
    design.caption,
    formLeft,
    formTop,
    outerWidth - 2,
    outerHeight - 24,
    false,
  );

  function newPicture(c, which, rows) {
    const canvas = place(document.createElement("canvas"), c);
    canvas.width = module["_ostrel_picture_width"](which);
    canvas.height = rows;
    canvas.style.height = rows + "px";
    canvas.setAttribute("role", "img");
    const memory = new Uint8ClampedArray(
      module.HEAPU8.buffer,
      call("ostrel_picture", which),
      canvas.width * module["_ostrel_picture_height"](which) * 4,
    );
    const image = new ImageData(memory, canvas.width, module["_ostrel_picture_height"](which));
    return { canvas, image, context: canvas.getContext("2d") };
  }

  // What the script keeps of a control beside its element: a check box's box and caption, a
  // gauge's design.
  const checkParts = {};
  const gaugeDesigns = {};
  const plotLegend = [];
  for (const c of design.controls) {
    let element;
    switch (c.kind) {
      case "label":
        element = place(document.createElement("div"), c, false);
        element.className = "label" + (c.name === "Label10" ? " wrap" : "");
        if (c.name === "Label10") element.style.width = c.width + "px";
        if (c.name === "Label16") element.textContent = design.credit;
        if (["Label5", "Label11", "Label13"].includes(c.name))
          element.setAttribute("aria-hidden", "true");
        if (c.name === "Label2" || c.name === "Label12") element.setAttribute("role", "heading");
        break;
      case "button":
        element = place(document.createElement("button"), c);
        element.className = "control";
        element.addEventListener("click", () => click(c.name));
        break;
      case "check": {
        element = place(document.createElement("label"), c);
        element.className = "check";
        const box = document.createElement("input");
        box.type = "checkbox";
        const caption = document.createElement("span");
        element.append(box, caption);
        checkParts[c.name] = { box, caption };
        box.addEventListener("change", () => {
          withString("ostrel_set_checked", c.name, box.checked ? 1 : 0);
          if (c.name === "Burnout") click("Burnout");
        });
        break;
      }
      case "memo":
        element = place(document.createElement("textarea"), c);
        element.className = "memo";
        element.spellcheck = false;
        element.addEventListener("input", () => {
          withString("ostrel_set_memo", element.value);
          shown.memo = element.value;
        });
        break;
      case "gauge":
        element = place(document.createElement("canvas"), c);
        element.width = c.width;
        element.height = c.height;
        element.setAttribute("role", "progressbar");
        element.setAttribute("aria-valuemin", "0");
        element.setAttribute("aria-valuemax", "100");
        gaugeDesigns[c.name] = c;
        break;
      case "image":
        element = newPicture(c, c.name === "Image1" ? 0 : 1, c.name === "Image1" ? 524 : c.height);
        controls[c.name] = element;
        form1.client.append(element.canvas);
        continue;
      case "spin":
        element = place(newSpinButton(c), c);
        break;
      case "legend":
        plotLegend.push(c);
        continue;
    }
    controls[c.name] = element;
    form1.client.append(element);
  }

  // The spin button: two halves, each clicking once when pressed and again after 400 ms, then
  // every 100 ms, while held on it; off its half it pauses. The press ends however it ends:
  // released, cancelled, the pointer captured elsewhere, the page hidden or left.
  function newSpinButton(c) {
    const spin = document.createElement("div");
    spin.className = "spin";
    spin.setAttribute("role", "spinbutton");
    spin.setAttribute("aria-valuemin", "0");
    spin.setAttribute("aria-valuemax", "100");
    spin.tabIndex = -1; // worked with the mouse only, as on the desktop
    let pressed = null,
      over = false,
      timer = 0;
    const halves = {};
    // Each half a canvas showing the module's face of it, raised or sunken.
    for (const [name, index] of [
      ["Up", 0],
      ["Down", 1],
    ]) {
      const half = document.createElement("canvas");
      half.className = "half";
      half.width = c.width;
      half.height = call("ostrel_spin_half_height", index, c.height);
      half.style.top = call("ostrel_spin_half_top", index, c.height) + "px";
      half.style.height = half.height + "px";
      const show = (sunken) => {
        const memory = new Uint8ClampedArray(
          module.HEAPU8.buffer,
          call("ostrel_spin_face", index, sunken ? 1 : 0, half.width, half.height),
          half.width * half.height * 4,
        );
        half.getContext("2d").putImageData(new ImageData(memory, half.width), 0, 0);
      };
      show(false);
      spin.append(half);
      halves[name] = show;
      half.addEventListener("pointerdown", (event) => {
        if (event.button !== 0 || !event.isPrimary) return;
        event.preventDefault();
        half.setPointerCapture(event.pointerId);
        pressed = name;
        over = true;
        show(true);
        click("SpinButton1" + name);
        wait(400);
      });
      half.addEventListener("pointermove", (event) => {
        if (pressed !== name) return;
        // Another button pressed or released while this one is held comes as a move; the
        // press ends when the primary button is up, whatever the others do.
        if ((event.buttons & 1) === 0) {
          release();
          return;
        }
        const r = half.getBoundingClientRect();
        over =
          event.clientX >= r.left &&
          event.clientX < r.right &&
          event.clientY >= r.top &&
          event.clientY < r.bottom;
        show(over);
      });
      for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
        half.addEventListener(end, () => release());
    }
    function wait(ms) {
      clearTimeout(timer);
      timer = setTimeout(() => {
        if (pressed === null) return;
        if (over) click("SpinButton1" + pressed);
        wait(100);
      }, ms);
    }
    function release() {
      clearTimeout(timer);
      if (pressed !== null) halves[pressed](false);
      pressed = null;
    }
    // A press of another button opens no menu over it.
    spin.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("blur", release);
    document.addEventListener("visibilitychange", release);
    // For assistive tools: one step up or down per key, through the same handlers.
    spin.addEventListener("keydown", (event) => {
      if (event.key === "ArrowUp") click("SpinButton1Up");
      if (event.key === "ArrowDown") click("SpinButton1Down");
    });
    return spin;
  }

  // The plot windows: a caption bar with the title and a close button, movable by the caption
  // bar, over the main window; closing hides them.
  const plots = {};
  for (const [id, which] of [
    ["Form2", 2],
    ["Form3", 3],
  ]) {
    const p = newWindow(id, "", 0, 0, 0, 0, true);
    p.w.classList.add("plot");
    p.w.style.display = "none";
    const close = document.createElement("button");
    close.className = "close";
    close.textContent = "×";
    close.setAttribute("aria-label", "Close");
    close.addEventListener("click", () => {
      call("ostrel_plot_closed", which);
      mirror();
    });
    p.caption.append(close);
    p.close = close;
    p.canvas = document.createElement("canvas");
    p.canvas.setAttribute("role", "img");
    p.client.append(p.canvas);
    p.legend = [];
    if (id === "Form2") {
      for (const c of plotLegend) {
        const label = place(document.createElement("div"), c, false);
        label.className = "legend";
        label.style.color = c.name === "Label1" ? "red" : "black";
        p.client.append(label);
        p.legend.push(label);
      }
    }
    let drag = null;
    p.caption.addEventListener("pointerdown", (event) => {
      if (event.target === close) return;
      drag = { x: event.clientX - p.w.offsetLeft, y: event.clientY - p.w.offsetTop };
      p.caption.setPointerCapture(event.pointerId);
    });
    p.caption.addEventListener("pointermove", (event) => {
      if (!drag) return;
      p.w.style.left = event.clientX - drag.x + "px";
      p.w.style.top = event.clientY - drag.y + "px";
      call("ostrel_plot_moved", which, p.w.offsetLeft, p.w.offsetTop);
    });
    p.caption.addEventListener("pointerup", () => (drag = null));
    p.which = which;
    plots[id] = p;
  }

  // Mirroring: each control takes what its model says, when that changed.
  const shown = {};
  const changed = (key, value) => {
    if (shown[key] === value) return false;
    shown[key] = value;
    return true;
  };
  const models = {}; // what every control shows, as the module last said
  let zOrder = 10;

  function drawGauge(canvas, c, model) {
    const context = canvas.getContext("2d");
    const memory = new Uint8ClampedArray(
      module.HEAPU8.buffer,
      call("ostrel_gauge", c.gauge, c.width, c.height),
      c.width * c.height * 4,
    );
    context.globalCompositeOperation = "source-over";
    context.putImageData(new ImageData(memory, c.width, c.height), 0, 0);
    if (!model.showText) return;
    // The percent text inverts the pixels under it, so it reads on the bar and off it.
    const text = model.percent + "%";
    context.save();
    context.beginPath();
    context.rect(1, 1, c.width - 2, c.height - 2);
    context.clip();
    context.font = font(c);
    context.globalCompositeOperation = "difference";
    context.fillStyle = "white";
    // Placed by the module's rule from what the font measures here; the text's line begins at
    // the top of its place, as the desktop draws it.
    const metrics = context.measureText(text);
    const ascent = Math.round(metrics.fontBoundingBoxAscent);
    const line = ascent + Math.round(metrics.fontBoundingBoxDescent);
    const width = Math.round(metrics.width);
    const left = call("ostrel_gauge_text_left", c.width, c.height, width, line);
    const top = call("ostrel_gauge_text_top", c.width, c.height, width, line);
    context.fillText(text, left, top + ascent);
    context.restore();
  }

  function mirrorPlot(id, m) {
    const p = plots[id];
    if (changed(id + "caption", m.caption)) {
      p.title.textContent = m.caption;
      p.w.setAttribute("aria-label", m.caption);
    }
    if (p.legend.length) {
      if (changed(id + "label1", m.label1)) p.legend[0].textContent = m.label1;
      if (changed(id + "label2", m.label2)) p.legend[1].textContent = m.label2;
    }
    if (changed(id + "size", `${m.width}x${m.height}`)) {
      p.client.style.width = m.width + "px";
      p.client.style.height = m.height + "px";
    }
    if (m.visible && changed(id + "visible", true)) {
      p.w.style.left = m.left + "px";
      p.w.style.top = m.top + "px";
      p.w.style.display = "block";
      p.w.style.zIndex = ++zOrder;
    }
    if (!m.visible && changed(id + "visible", false)) p.w.style.display = "none";
    if (changed(id + "focus", m.focusRequests) && m.focusRequests > 0) {
      p.w.style.zIndex = ++zOrder;
      p.close.focus();
    }
    if (changed(id + "words", m.words)) p.canvas.setAttribute("aria-label", m.words);
    if (changed(id + "surface", m.surfaceChanges)) {
      const width = call("ostrel_picture_width", p.which);
      const height = call("ostrel_picture_height", p.which);
      p.canvas.width = width;
      p.canvas.height = height;
      const memory = new Uint8ClampedArray(
        module.HEAPU8.buffer,
        call("ostrel_picture", p.which),
        width * height * 4,
      );
      // The module's picture of the window: its surface with the frame under the curves.
      const image = new ImageData(memory, width, height);
      p.canvas.getContext("2d").putImageData(image, 0, 0);
    }
  }

  // Mirroring: the module says which models changed since it last said (all of them the first
  // time), and only the controls they belong to are touched.
  function mirror() {
    const news = json("ostrel_changes");
    Object.assign(models, news);
    for (const name of Object.keys(news)) if (controls[name]) mirrorControl(name, news[name]);
    // The Scram button is hidden and shown again at once; the focus stays where it was.
    if ("scramHiddenAndShown" in news && models.scramHiddenAndShown > 0) {
      const scram = controls.Scram,
        focused = document.activeElement === scram;
      scram.style.display = "none";
      scram.getBoundingClientRect();
      scram.style.display = "";
      if (focused) scram.focus();
    }
    if ("Memo1" in news) mirrorMemo(news.Memo1);
    if ("accessible" in news) mirrorAccessibleNames(news.accessible);
    if ("CRPos" in news && changed("rodPosition", news.CRPos.position))
      controls.SpinButton1.setAttribute("aria-valuenow", String(news.CRPos.position));
    for (const id of ["Form2", "Form3"]) if (id in news) mirrorPlot(id, news[id]);
    if ("Timer1" in news && changed("interval", news.Timer1.interval))
      restartTimer(news.Timer1.interval);
  }

  function mirrorControl(name, m) {
    const element = controls[name];
    if ("caption" in m && !(element.tagName === "LABEL")) {
      if (changed(name + "caption", m.caption)) element.textContent = m.caption;
    }
    if (element.tagName === "BUTTON") {
      if (changed(name + "color", m.fontColor)) element.style.color = css(m.fontColor);
      if (changed(name + "visible", m.visible))
        element.style.visibility = m.visible ? "" : "hidden";
    }
    if (element.tagName === "LABEL") {
      const { box, caption } = checkParts[name];
      if (changed(name + "caption", m.caption)) caption.textContent = m.caption;
      if (box.checked !== m.checked) box.checked = m.checked;
      element.style.display = m.visible ? "" : "none";
      box.disabled = !m.enabled;
    }
    if (element.tagName === "CANVAS" && "percent" in m) {
      if (changed(name + "repaints", m.repaints)) drawGauge(element, gaugeDesigns[name], m);
      if (changed(name + "visible", m.visible)) element.style.display = m.visible ? "" : "none";
      if (changed(name + "percent", m.percent))
        element.setAttribute("aria-valuenow", String(m.percent));
    }
  }

  function mirrorMemo(m) {
    const memo = controls.Memo1;
    if (changed("memo", m.text)) {
      memo.value = m.text;
      if (m.text) announce(m.text);
    }
    if (changed("memoColor", m.color)) memo.style.background = css(m.color);
  }

  function mirrorAccessibleNames(a) {
    if (changed("range", a.rangeName)) controls.Label6.setAttribute("aria-label", a.rangeName);
    if (changed("detectorRange", a.detectorDescription))
      controls.Gauge1.setAttribute("aria-description", a.detectorDescription);
    for (const name of [...Object.keys(gaugeDesigns), "SpinButton1", "Memo1", "Label2", "Label12"])
      if (changed(name + "name", a[name])) controls[name].setAttribute("aria-label", a[name]);
    for (const name of ["Image1", "Image2"])
      if (changed(name + "name", a[name]))
        controls[name].canvas.setAttribute("aria-label", a[name]);
  }

  // Alarms reach assistive tools as an alert, wherever the focus is.
  const alert = document.createElement("div");
  alert.setAttribute("role", "alert");
  alert.style.cssText = "position:absolute;left:-10000px;width:1px;height:1px;overflow:hidden";
  document.body.append(alert);
  function announce(text) {
    alert.textContent = "";
    alert.textContent = text;
  }

  // The tick: Timer1's interval, 20 ms or 100 ms in slow motion; a new interval restarts it.
  let timer = 0,
    ticks = 0;
  function showFrame() {
    const view = controls.Image1,
      legend = controls.Image2;
    view.context.putImageData(view.image, 0, 0);
    if (ticks === 0) legend.context.putImageData(legend.image, 0, 0);
  }
  function tick() {
    call("ostrel_tick");
    showFrame();
    ++ticks;
    mirror();
  }
  function restartTimer(interval) {
    clearInterval(timer);
    timer = setInterval(tick, interval);
  }

  mirror();
  showFrame();
  controls.Button3.focus();
  // What the page's own tests look at.
  window.ostrel = {
    get ticks() {
      return ticks;
    },
    models: () => models,
    call,
  };
})();
