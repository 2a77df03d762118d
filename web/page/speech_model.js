'use strict';
// The speech engine: a module of its own with its model, fetched once a lesson is shown. The
// model's files come gzipped and are unpacked here as they come, whatever the server compresses;
// `shown(done)` (0 to 1) as they come. The program's module calls the engine through the object
// this gives: aligners by number, samples and words copied into the engine's memory.
window.VellumoSpeech = {
  async load(shown) {
    if (typeof DecompressionStream === 'undefined') throw new Error('这个浏览器不能解压语音模型');
    const script = document.createElement('script');
    script.src = 'speech/vellumo-speech.js';
    const scriptLoaded = new Promise((done, failed) => {
      script.onload = done;
      script.onerror = () => failed(new Error('speech/vellumo-speech.js'));
    });
    // The model's files may fail first (no network): the script's failure then has no one to hear it.
    scriptLoaded.catch(() => {});
    document.head.append(script);
    const response = await fetch('speech/files.json');
    if (!response.ok) throw new Error(`speech/files.json: ${response.status}`);
    const files = await response.json();
    const total = files.reduce((sum, file) => sum + file.size, 0);
    let done = 0;
    const unpacked = [];
    for (const { path } of files) {
      const packed = await fetch(`speech/${path}.gz`);
      if (!packed.ok) throw new Error(`speech/${path}.gz: ${packed.status}`);
      const reader = packed.body.pipeThrough(new DecompressionStream('gzip')).getReader();
      const chunks = [];
      for (;;) {
        const { done: ended, value } = await reader.read();
        if (ended) break;
        chunks.push(value);
        done += value.length;
        shown(Math.min(1, done / total));
      }
      unpacked.push({ path, bytes: new Uint8Array(await new Blob(chunks).arrayBuffer()) });
    }
    await scriptLoaded;
    const S = await VellumoSpeechModule({ locateFile: (name) => `speech/${name}` });
    const kFolder = '/speech';
    for (const { path, bytes } of unpacked) {
      let at = '';
      const parts = `${kFolder}/${path}`.split('/').filter(Boolean);
      for (const part of parts.slice(0, -1)) {
        at += `/${part}`;
        if (!S.FS.analyzePath(at).exists) S.FS.mkdir(at);
      }
      S.FS.writeFile(`/${parts.join('/')}`, bytes);
    }
    const text = (words) => {
      const size = S.lengthBytesUTF8(words) + 1;
      const at = S._malloc(size);
      S.stringToUTF8(words, at, size);
      return at;
    };
    return {
      // `forTakes`: one that hears learners' takes (their voices scaled to the model's).
      newAligner(forTakes = false) {
        const folder = text(kFolder);
        try {
          return S._vellumo_speech_new_aligner(folder, forTakes ? 1 : 0);
        } finally {
          S._free(folder);
        }
      },
      freeAligner(aligner) { S._vellumo_speech_free_aligner(aligner); },
      // The sounds of the words last aligned, a line each: "TH IH NG K|S" (the word's sounds and
      // what its slipped sound was said as).
      sounds() { return S.UTF8ToString(S._vellumo_speech_sounds()); },
      // Six numbers a word: start and end in ms (-1: not found), how well it matched, its fit,
      // 1 where something else fits better, and the place of a sound said otherwise (-1: none).
      // `how`: 0 aligns the whole, 1 a piece, 2 judges a take.
      align(aligner, samples, words, how, count) {
        const sound = S._malloc(samples.length * 4);
        const list = text(words);
        const heard = S._malloc(count * 48);
        try {
          S.HEAPF32.set(samples, sound >> 2);
          S._vellumo_speech_align(aligner, sound, samples.length, list, how, heard);
          return S.HEAPF64.slice(heard >> 3, (heard >> 3) + count * 6);
        } finally {
          S._free(sound);
          S._free(list);
          S._free(heard);
        }
      },
    };
  },
};
