// Alarms reach assistive tools as an alert, wherever the focus is.

let region = null;

export function announce(text) {
  if (region === null) {
    region = document.createElement("div");
    region.className = "alert";
    region.setAttribute("role", "alert");
    document.body.append(region);
  }
  region.textContent = "";
  region.textContent = text;
}
