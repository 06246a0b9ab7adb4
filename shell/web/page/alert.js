// What assistive tools read out wherever the focus is: the alarms as an alert, and what a click
// changed in the control clicked as a status, which waits for what is being said.

import { spacedCall } from "./spaced_call.js";

const kToldApartMs = 500; // a held rod drive's steps come as its latest value, not as every step

const regions = new Map();
function region(role) {
  if (!regions.has(role)) {
    const made = document.createElement("div");
    made.className = "alert";
    made.setAttribute("role", role);
    document.body.append(made);
    regions.set(role, made);
  }
  return regions.get(role);
}
function put(role, text) {
  const shown = region(role);
  shown.textContent = "";
  shown.textContent = text;
}

let alarms = 0;
export function announce(text) {
  ++alarms;
  put("alert", text);
}
// How many alarms have been announced.
export const alarmsAnnounced = () => alarms;

let waiting = null;
const tellLatest = spacedCall(kToldApartMs, () => put("status", waiting));
export function tell(text) {
  waiting = text;
  tellLatest();
}
