// The commands beyond the windows' controls (shell/commands.h), as on the desktop: each key runs
// its command in the module, wherever the focus is but in a text field, where a letter typed is
// the field's; so does each command's button (in the page's frame, in the trend window). What a
// command changed is told to assistive tools, as the module tells it: the pause and the step by
// the time's state, the trend in words when asked for; the keyboard's help is a dialog that lists
// every key.

// A key of the table ("P", "?", "Ctrl+Up") as a key event names it.
const kNamed = { Up: "ArrowUp", Down: "ArrowDown" };
function keyOf(name) {
  const ctrl = name.startsWith("Ctrl+");
  const key = ctrl ? name.slice("Ctrl+".length) : name;
  return { ctrl, key: kNamed[key] ?? key };
}
const sameKey = (a, b) => (a.length === 1 ? a.toUpperCase() === b.toUpperCase() : a === b);

// Keeps the commands' keys; gives back `run(index)`, which runs the command at that place of the
// table as its key does. `lesson()` gives the module's entry of that name; `own` holds what the
// page itself does for a command, by its place, once the module has answered (the copy to the
// clipboard).
export function keepCommandKeys(commands, page, lesson, own = {}) {
  const keys = commands.map(keyOf);
  const help = newHelp();
  function run(index) {
    page.send([["ostrel_command", index]], () => {
      if (commands[index] === "?") help.show(lesson());
      else own[index]?.();
    });
  }
  document.addEventListener("keydown", (event) => {
    // A text field's letters are its own; a check box's focus keeps the keys (Space is its own).
    const typing = event.target.closest?.("textarea, input:not([type=checkbox])");
    if (event.altKey || event.metaKey || typing) return;
    const index = keys.findIndex(
      ({ ctrl, key }) => ctrl === event.ctrlKey && sameKey(key, event.key),
    );
    if (index < 0) return;
    event.preventDefault();
    run(index);
  });
  return run;
}

// The commands' buttons, each by its command's place in the table, with its label and whether it
// can be run now as the module last said (the lesson's entry).
const buttons = [];
export function newCommandButton(index, run) {
  const button = document.createElement("button");
  button.className = "command";
  button.addEventListener("click", () => run(index));
  buttons.push([index, button]);
  return button;
}
export function mirrorCommandButtons({ commands }) {
  for (const [index, button] of buttons) {
    const { label, available } = commands[index];
    if (button.textContent !== label) button.textContent = label;
    button.disabled = !available;
  }
}

// The keyboard's help: a modal dialog with every key, closed by its button or by Escape.
function newHelp() {
  const dialog = document.createElement("dialog");
  dialog.className = "keyboard-help";
  const title = document.createElement("h2");
  const list = document.createElement("pre");
  const close = document.createElement("button");
  close.textContent = "OK";
  close.addEventListener("click", () => dialog.close());
  dialog.append(title, list, close);
  document.body.append(dialog);
  return {
    show({ helpTitle, help }) {
      title.textContent = helpTitle;
      list.textContent = help;
      dialog.setAttribute("aria-label", helpTitle);
      if (!dialog.open) dialog.showModal();
    },
  };
}
