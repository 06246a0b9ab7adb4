// What assistive tools read out wherever the focus is: the alarms as an alert, what a click
// changed in the control clicked as a status, which waits for what is being said, and what else
// the page tells as it changes (the reactor's state), each in a status of its own.

import { spacedCall } from "./spaced_call.js";

const kToldApartMs = 500; // a held rod drive's steps come as its latest value, not as every step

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
let alarms = 0;
export function announce(text) {
  ++alarms;
  alertRegion ??= newRegion("alert");
  put(alertRegion, text);
}
// How many alarms have been announced.
export const alarmsAnnounced = () => alarms;

// A status of its own (`told` names it) that tells the latest text it was given, at most once in
// `apartMs`; the click's stands first in the page.
export function newTelling(told, apartMs) {
  const region = newRegion("status", told);
  let waiting = null;
  const tellLatest = spacedCall(apartMs, () => put(region, waiting));
  return (text) => {
    waiting = text;
    tellLatest();
  };
}
export const tell = newTelling("", kToldApartMs);
