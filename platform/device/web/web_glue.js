// The web backend's side in JavaScript. The page hands each run a session object as
// Module.rasterlab:
//   canvas       the canvas that shows the screen
//   events       a queue the page fills: {key, ctrl, alt, shift, altGraph} for a key press,
//                {command: name} for a button, {point: [x, y]} for a click or tap on pixel (x, y)
//                of the frame shown, {quit: true} to stop the program
//   pointer      {x, y}: the page sets it where the pointer is over the canvas (in the canvas's
//                pixels); the glue takes it, the latest of many moves, when the program looks
//   wake         set while the program waits; the page calls it after adding an event
//   shown(width, height, shownHeight), status(text), closed()   optional callbacks
//   fileWritten(name, bytes)  optional: a screenshot or recording was written (its file name
//                and its bytes, a Uint8Array); the page offers it as a download
//   replayed()   optional: replay mode began or ended, or moved; session.replaying tells which,
//                session.replayLines holds the lines replay shows over the picture ("" outside)
//   looking()    optional: the program looks at the keyboard with an empty key queue; the page
//                may add a key to `events` then, as a key script hands over its next key
//   waited(waiting)  optional: the program began (true) or stopped (false) waiting for a key;
//                session.textRows then holds the text screen's rows ("" in graphics mode)
// The glue keeps session.waiting (the program waits for a key and none is queued: a blocking read,
// or polls that find nothing) and counts session.keyWaits, the times it began to wait, so that a
// test knows when a key press has been handled. It counts session.holds, the times the pause held
// the program after a drawing operation (at full speed: a slowed program also sleeps between
// operations), and session.pageTurns, the pictures that came from another video page than the
// one shown before (an animation on two pages turns one per frame). With each picture it sets
// session.lensLines to the lens's words, one line each ("" while the lens is off).
mergeInto(LibraryManager.library, {
  rasterlab_web_open: function() {
    var session = Module['rasterlab'];
    if (!session || !session.canvas) return 0;
    session.events = session.events || [];
    session.waiting = false;
    session.keyWaits = 0;
    session.holds = 0;
    session.pageTurns = 0;
    session.replaying = false;
    return 1;
  },

  rasterlab_web_present__deps: ['$replayMoved', 'rasterlab_web_lens_lines'],
  rasterlab_web_present: function(pixels, width, height, shownHeight) {
    var session = Module['rasterlab'];
    var canvas = session.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      session.context = null;
    }
    if (!session.context) session.context = canvas.getContext('2d');
    var rgba = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    session.context.putImageData(new ImageData(rgba, width, height), 0, 0);
    session.lensLines = UTF8ToString(_rasterlab_web_lens_lines());
    if (session.shown) session.shown(width, height, shownHeight);
    if (session.replaying) replayMoved(session);
  },

  // Replay's lines for the page, read when replay begins, ends or moves (it presents each move).
  $replayMoved__deps: ['rasterlab_web_replay_lines'],
  $replayMoved: function(session) {
    session.replayLines = session.replaying ? UTF8ToString(_rasterlab_web_replay_lines()) : '';
    if (session.replayed) session.replayed();
  },

  rasterlab_web_next_event: function(buffer, size) {
    var event = Module['rasterlab'].events.shift();
    if (!event) return -1;
    if (event.quit) return 32;
    if (event.point) {
      stringToUTF8(Math.floor(event.point[0]) + ' ' + Math.floor(event.point[1]), buffer, size);
      return 64;
    }
    if (event.command) {
      stringToUTF8(String(event.command), buffer, size);
      return 16;
    }
    stringToUTF8(String(event.key), buffer, size);
    return (event.ctrl ? 1 : 0) | (event.alt ? 2 : 0) | (event.shift ? 4 : 0) | (event.altGraph ? 8 : 0);
  },

  // The runtime is kept alive while the program sleeps, and the wake-up runs as a callback of
  // the runtime's own, so that a program ending after it exits properly (its exit handlers and
  // the page's onExit).
  // The value main returns after it has slept once reaches no caller: the runtime resumed main
  // from a callback, and would end the run with status 0. The first wait therefore asks to be
  // told when main has returned, and keeps that value as the exit status, which the runtime's
  // exit after the callback then reports (to the page's onExit). Its handler is called at once,
  // before that exit; std::exit ends a run its own way and passes its status directly.
  rasterlab_web_wait__deps: ['$runtimeKeepalivePush', '$runtimeKeepalivePop', '$callUserCallback'],
  rasterlab_web_wait: function(ms) {
    var session = Module['rasterlab'];
    if (!Asyncify.asyncPromiseHandlers) {
      Asyncify.asyncPromiseHandlers = {
        resolve: function(status) { EXITSTATUS = status; },
        reject: function(error) { throw error; },
      };
    }
    Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      var resume = function() {
        if (session.wake !== resume) return;
        session.wake = null;
        clearTimeout(timer);
        runtimeKeepalivePop();
        callUserCallback(wakeUp);
      };
      runtimeKeepalivePush();
      session.wake = resume;
      timer = setTimeout(resume, session.events.length > 0 ? 0 : ms);
    });
  },

  rasterlab_web_pointer: function(xy) {
    var session = Module['rasterlab'];
    var pointer = session.pointer;
    if (!pointer) return 0;
    session.pointer = null;
    HEAP32[xy >> 2] = pointer.x;
    HEAP32[(xy >> 2) + 1] = pointer.y;
    return 1;
  },

  rasterlab_web_looking: function() {
    var session = Module['rasterlab'];
    if (session.looking) session.looking();
  },

  // The text screen is read when the program begins to wait, not at every picture: it changes
  // while the program works, and readers want it when it asks for something.
  rasterlab_web_set_waiting__deps: ['rasterlab_web_text_rows'],
  rasterlab_web_set_waiting: function(waiting) {
    var session = Module['rasterlab'];
    session.waiting = waiting !== 0;
    if (session.waiting) {
      session.keyWaits++;
      session.textRows = UTF8ToString(_rasterlab_web_text_rows());
    }
    if (session.waited) session.waited(session.waiting);
  },

  rasterlab_web_held: function() {
    Module['rasterlab'].holds++;
  },

  rasterlab_web_page_turned: function() {
    Module['rasterlab'].pageTurns++;
  },

  rasterlab_web_replaying__deps: ['$replayMoved'],
  rasterlab_web_replaying: function(replaying) {
    var session = Module['rasterlab'];
    session.replaying = replaying !== 0;
    replayMoved(session);
  },

  // The file stays, emptied, so that the next capture gets the next number, as in a folder.
  rasterlab_web_file_written__deps: ['$FS'],
  rasterlab_web_file_written: function(path) {
    var session = Module['rasterlab'];
    var name = UTF8ToString(path);
    var bytes = FS.readFile(name);
    FS.writeFile(name, new Uint8Array(0));
    if (session.fileWritten) session.fileWritten(name.replace(/^.*\//, ''), bytes);
  },

  rasterlab_web_status: function(text) {
    var session = Module['rasterlab'];
    if (session.status) session.status(UTF8ToString(text));
  },

  rasterlab_web_close: function() {
    var session = Module['rasterlab'];
    session.waiting = false;
    if (session.closed) session.closed();
  },
});
