// What assistive tools read out wherever the focus is: the alarms as an alert, what a click
// changed in the control clicked as a status, which waits for what is being said, and what else
// the page tells as it changes (the reactor's state), each in a status of its own. What a click or
// a command tells, and when, the module says.

import { spacedCall } from "./spaced_call.js";

function newRegion(role, told) {
  const made = document.createElement("div");
  made.className = "alert";
  made.setAttribute("role", role);
  if (told) made.dataset.told = told;
  document.body.append(made);
  return made;
}
function put(region, text) {
  region.textContent = "";
  region.textContent = text;
}

let alertRegion = null;
export function announce(text) {
  alertRegion ??= newRegion("alert");
  put(alertRegion, text);
}

// What the module says the clicks and the commands tell, in the status that stands first in the
// page: each new count is a telling, of the same text or not.
const clickRegion = newRegion("status");
let toldCount = 0;
export function mirrorTold({ count, text }) {
  if (count === toldCount) return;
  toldCount = count;
  put(clickRegion, text);
}

// A status of its own (`told` names it) that tells the latest text it was given, at most once in
// `apartMs`.
export function newTelling(told, apartMs) {
  const region = newRegion("status", told);
  let waiting = null;
  const tellLatest = spacedCall(apartMs, () => put(region, waiting));
  return (text) => {
    waiting = text;
    tellLatest();
  };
}
