// A call made at most once in a while: asked for where the last is at least `apartMs` ago, it is
// made at once; asked for sooner, once that long after the last, however often it was asked for
// in between (so what it tells is the latest). What changes often is told to assistive tools so:
// a screen reader falls behind a page that tells it more. A call that says it told nothing (false:
// the reading back where it was last told) leaves the next free to come at once.
export function spacedCall(apartMs, call) {
  let calledAt = -Infinity,
    timer = 0;
  const callNow = () => {
    timer = 0;
    if (call() !== false) calledAt = performance.now();
  };
  return function ask() {
    if (timer !== 0) return;
    const since = performance.now() - calledAt;
    if (since >= apartMs) callNow();
    else timer = setTimeout(callNow, apartMs - since);
  };
}
