// The keys of the commands beyond the windows' controls (shell/commands.h), as on the desktop:
// each key runs its command in the module, wherever the focus is but in the memo, where a
// letter typed is the memo's. What a command changed is told to assistive tools: the pause and
// the step by the time's state, the keyboard's help by a dialog that lists every key.

import { tell } from "./alert.js";

// A key of the table ("P", "?", "Ctrl+Up") as a key event names it.
const kNamed = { Up: "ArrowUp", Down: "ArrowDown" };
function keyOf(name) {
  const ctrl = name.startsWith("Ctrl+");
  const key = ctrl ? name.slice("Ctrl+".length) : name;
  return { ctrl, key: kNamed[key] ?? key };
}
const sameKey = (a, b) => (a.length === 1 ? a.toUpperCase() === b.toUpperCase() : a === b);

export function keepCommandKeys(commands, page, lesson) {
  const keys = commands.map(keyOf);
  const help = newHelp();
  document.addEventListener("keydown", (event) => {
    if (event.altKey || event.metaKey || event.target.closest?.("textarea, input")) return;
    const index = keys.findIndex(
      ({ ctrl, key }) => ctrl === event.ctrlKey && sameKey(key, event.key),
    );
    if (index < 0) return;
    event.preventDefault();
    page.send([["ostrel_command", index]], ({ value }) => {
      if (value) tell(lesson().time);
      else if (commands[index] === "?") help.show(lesson());
    });
  });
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
