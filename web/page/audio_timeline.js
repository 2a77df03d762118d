'use strict';
// The <audio> element's clock on the recording's true timeline, which starts where the encoder's
// input started: the program reads from the recording's header how much sound leads in before
// that, and this undoes what the browser leaves of it.
//
// Measured in Chromium 156 on MP3s from ffmpeg (a "Lavc" header) and from lame ("LAME") at 16,
// 22.05 and 44.1 kHz and on an AAC M4A (tests/web/timeline_test.mjs checks it at every build):
// - an MP3 played from its start, or after a seek into its first 1152 samples (which Chromium
//   takes back to the start), is on its true timeline;
// - after any other seek its demuxer times the frames as if the lead-in were part of the
//   timeline, and the sound comes the lead-in late: so the clock is read, and seeks are made,
//   that much ahead. Past the middle of a constant-rate MP3 the seek lands a frame early besides
//   (26 ms at 44.1 kHz, 36 ms at 16 kHz), by an estimate of its own that nothing here can see;
// - an M4A's edit list holds everywhere.
// Firefox (153 ESR) has no such lag after a seek (it lands up to a frame early), so the shift is
// Chromium's alone. Chromium is known by its name: nothing a page can ask of a browser shows how
// it times its seeks.
window.VellumoAudioTimeline = (element) => {
  const kChromium = /Chrom(e|ium)\//.test(navigator.userAgent);
  let lead = 0;  // seconds the sound comes late after a seek past the start
  let start = 0;  // a seek before this many seconds goes to the start
  let late = 0;  // how far the element's clock is ahead of its sound now
  // Also for the seeks the page does not make: the browser's own after the end, say.
  const seeked = () => { late = element.currentTime >= start ? lead : 0; };
  element.addEventListener('seeking', seeked);
  return {
    // A recording just given to the element, with what the program read of its lead-in and the
    // codes of where that came from.
    opened(trim, sources) {
      const shifted = kChromium && trim.source === sources.mp3Header && trim.unitsPerSecond > 0;
      lead = shifted ? trim.leadingSeconds : 0;
      start = shifted ? 1152 / trim.unitsPerSecond : 0;
      late = 0;
    },
    // Where the sound stands, in seconds of the true timeline; never before its start.
    position: () => Math.max(0, (element.currentTime || 0) - late),
    // To `seconds` of the true timeline.
    seek(seconds) {
      element.currentTime = seconds < start ? seconds : seconds + lead;
      seeked();
    },
  };
};
