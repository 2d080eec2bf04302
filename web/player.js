// Plays a key script's items into a run's session when the program looks at the keyboard, as the
// headless device does: waits count from the first look after the item before them, snapshots
// write no file here (the session's snapped(name) is told, at the moment the headless device
// would write it). The items played are added to run.typed, which Share writes back.

// run: { session, typed, lookedAt }; finished() is called once the last item has been played.
export function playScript(run, items, finished) {
  let next = 0, waitUntil = null, timer = 0, done = false;
  const finish = () => {
    if (done) return;
    done = true;
    finished();
  };
  return {
    look(now) {
      while (next < items.length) {
        const item = items[next];
        if (item.snap !== undefined) {
          run.session.snapped?.(item.snap);
          ++next;
          continue;
        }
        if (item.wait !== undefined) {
          if (waitUntil === null) waitUntil = now + item.wait;
          if (now < waitUntil) {
            clearTimeout(timer);
            timer = setTimeout(() => run.session.wake?.(), waitUntil - now);
            return;
          }
          waitUntil = null;
          run.typed.push(item);
          ++next;
          continue;
        }
        run.typed.push(item);
        ++next;
        for (const key of item.keys) run.session.events.push({ key, ctrl: false, alt: false, shift: false, altGraph: false });
        run.session.played.push({ keys: item.keys, at: now });
        run.lookedAt = null;
        if (next === items.length) finish();
        return;
      }
      finish();
    },
  };
}
