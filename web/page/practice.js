'use strict';
// The page's side of the practice tools: the recording's sound decoded for them, the microphone,
// takes played back, the strips under the board drawn, a saved lesson text handed to the learner,
// the program's questions asked. The program decides everything; this only does what it asks and
// answers through the module's calls, by the number of the object that asked.
// `tools`: { module() (the started module), arriving(path) (a promise while a file is still on
// its way into the page's file system), tell(text), keepSaved(path, bytes) }.
window.VellumoPractice = (tools) => {
  const $ = (id) => document.getElementById(id);
  const kRate = 16000;  // the program's sound: one channel at 16 kHz
  // Pieces small enough that what the program does with each (words found in it) leaves the page
  // answering between them.
  const kPieceSeconds = 2;
  // The page's other events first, without a timer's least delay.
  const yieldToPage = () => new Promise((done) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = done;
    channel.port2.postMessage(0);
  });
  let context = null;

  // One audio context for the microphone and the takes, made when first needed: a browser lets
  // it sound only after the learner has touched the page.
  function audioContext() {
    if (context === null) context = new AudioContext();
    if (context.state === 'suspended') context.resume().catch(() => {});
    return context;
  }

  // Samples into the module's memory for one call; the view is taken afresh after the allocation,
  // which may have grown the memory.
  function withSamples(samples, call) {
    const M = tools.module();
    const at = M._malloc(Math.max(4, samples.length * 4));
    try {
      M.HEAPF32.set(samples, at >> 2);
      call(at, samples.length);
    } finally {
      M._free(at);
    }
  }

  // The recording's sound, decoded by the browser at the program's rate and mixed to one channel.
  // The last one is held a while, as several tools ask for the same recording in turn.
  const sounds = (() => {
    let held = { path: '', size: -1, samples: null };
    let letGo = 0;
    return {
      async of(path) {
        await tools.arriving(path);
        const M = tools.module();
        const bytes = M.FS.readFile(path);
        clearTimeout(letGo);
        letGo = setTimeout(() => { held = { path: '', size: -1, samples: null }; }, 60000);
        if (held.path === path && held.size === bytes.length) return held.samples;
        // Already on the recording's true timeline, as the program wants its sound: the browser
        // skips the encoder's delay itself. Measured in Chromium 156 and Firefox 153 ESR on MP3s
        // from ffmpeg ("Lavc" header) and lame ("LAME") at 16, 22.05 and 44.1 kHz and on an AAC
        // M4A: every click where it was made (tests/web/timeline_test.mjs checks it).
        const decoder = new OfflineAudioContext(1, 1, kRate);
        const buffer = await decoder.decodeAudioData(bytes.buffer);
        const samples = new Float32Array(buffer.length);
        for (let c = 0; c < buffer.numberOfChannels; ++c) {
          const channel = buffer.getChannelData(c);
          for (let i = 0; i < channel.length; ++i) samples[i] += channel[i] / buffer.numberOfChannels;
        }
        held = { path, size: bytes.length, samples };
        return samples;
      },
    };
  })();

  const decodings = new Map();  // decoder → the decoding under way
  async function decodeSound(decoder, decoding, path) {
    const M = tools.module();
    decodings.set(decoder, decoding);
    const live = () => decodings.get(decoder) === decoding;
    const finish = (decoded) => {
      if (!live()) return;
      decodings.delete(decoder);
      M._vellumo_sound_finished(decoder, decoding, decoded ? 1 : 0);
    };
    let samples;
    try {
      samples = await sounds.of(path);
    } catch (error) {
      console.warn(`Vellumo: ${path} not decoded (${error.message})`);
      finish(false);
      return;
    }
    // Handed in pieces with the page's other events between them.
    const piece = kRate * kPieceSeconds;
    for (let at = 0; at < samples.length; at += piece) {
      if (!live()) return;
      const part = samples.subarray(at, Math.min(at + piece, samples.length));
      withSamples(part, (where, count) => M._vellumo_sound_piece(decoder, decoding, where, count));
      if (!live()) return;
      M._vellumo_sound_progress(decoder, decoding, (at + part.length) / samples.length);
      await yieldToPage();
    }
    finish(true);
  }

  // The microphone: asked for when the first take starts, held while takes follow one another,
  // let go when none has for a while (the browser shows it in use while it is held).
  const microphone = (() => {
    let listener = 0;
    let stream = null;
    let node = null;
    let letGo = 0;
    let loaded = null;
    const says = (error) => {
      switch (error && error.name) {
        case 'NotAllowedError':
        case 'SecurityError':
          return '麦克风没有得到允许：请在浏览器的网站设置里允许这个页面使用麦克风';
        case 'NotFoundError':
        case 'OverconstrainedError':
          return '没有找到麦克风';
        case 'NotReadableError':
          return '麦克风正被别的程序使用，无法打开';
        default:
          return `麦克风无法打开（${error ? error.message : '不明原因'}）`;
      }
    };
    const fail = (who, text) => {
      if (listener !== who) return;
      listener = 0;
      tools.module().ccall('vellumo_microphone_failed', null, ['number', 'string'], [who, text]);
    };
    function release() {
      if (stream) for (const track of stream.getTracks()) track.stop();
      if (node) node.disconnect();
      stream = null;
      node = null;
    }
    function heard(samples) {
      if (listener === 0) return;
      const who = listener;
      withSamples(samples, (where, count) => tools.module()._vellumo_heard(who, where, count));
    }
    async function open() {
      const audio = audioContext();
      loaded = loaded || audio.audioWorklet.addModule('microphone_worklet.js');
      await loaded;
      stream = await navigator.mediaDevices.getUserMedia({
        audio: { echoCancellation: true, noiseSuppression: true, autoGainControl: true },
      });
      for (const track of stream.getAudioTracks()) {
        track.addEventListener('ended', () => { release(); fail(listener, '麦克风停止了'); });
      }
      node = new AudioWorkletNode(audio, 'vellumo-microphone',
        { processorOptions: { rate: kRate } });
      node.port.onmessage = (event) => heard(event.data);
      // Pulled by the output, which hears nothing of it.
      const silent = audio.createGain();
      silent.gain.value = 0;
      audio.createMediaStreamSource(stream).connect(node).connect(silent).connect(audio.destination);
    }
    return {
      async start(who) {
        listener = who;
        clearTimeout(letGo);
        if (!window.isSecureContext || !navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
          fail(who, '这个页面不能使用麦克风：请从 https:// 开头的地址打开 Vellumo');
          return;
        }
        try {
          if (node === null) await open();
        } catch (error) {
          release();
          fail(who, says(error));
          return;
        }
        if (listener === who) node.port.postMessage('listen');
      },
      stop(who) {
        if (listener !== who) return;
        listener = 0;
        if (node) node.port.postMessage('stop');
        letGo = setTimeout(release, 30000);
      },
    };
  })();

  // A take played back; a new one stops the one playing.
  const takes = (() => {
    let playing = null;
    return {
      play(player, samples) {
        takes.stop();
        const audio = audioContext();
        const buffer = audio.createBuffer(1, Math.max(1, samples.length), kRate);
        buffer.copyToChannel(samples, 0);
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        source.onended = () => {
          if (playing !== source) return;
          playing = null;
          tools.module()._vellumo_take_finished(player);
        };
        playing = source;
        source.start();
      },
      stop() {
        if (playing === null) return;
        const source = playing;
        playing = null;
        source.onended = null;
        source.stop();
      },
    };
  })();

  // A strip under the board, drawn as the program's steps say, sharp at the screen's pixel ratio.
  const drawn = {};  // each strip's last steps, which the page's tests read
  function drawStrip(id, width, height, steps) {
    drawn[id] = steps;
    const canvas = $(id);
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(width * ratio));
    const h = Math.max(1, Math.round(height * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const draw = canvas.getContext('2d', { alpha: false });
    draw.setTransform(ratio, 0, 0, ratio, 0, 0);
    for (const step of steps) {
      draw.fillStyle = step.colour;
      draw.strokeStyle = step.colour;
      if (step.fill) {
        draw.fillRect(...step.fill);
      } else if (step.columns) {
        const ends = step.columns;
        for (let i = 0; i < ends.length; i += 2) {
          draw.fillRect(step.left + i / 2, ends[i], 1, ends[i + 1] - ends[i] + 1);
        }
      } else if (step.line) {
        const points = step.line;
        draw.lineWidth = step.width;
        draw.beginPath();
        draw.moveTo(points[0] + 0.5, points[1]);
        for (let i = 2; i < points.length; i += 2) draw.lineTo(points[i] + 0.5, points[i + 1]);
        draw.stroke();
      } else if (step.text !== undefined) {
        draw.font = `${step.pixels}px sans-serif`;
        draw.textBaseline = 'middle';
        draw.fillText(step.text, step.at[0], step.at[1]);
      }
    }
  }

  // A saved lesson text, given to the learner: a page cannot write the folder the lesson came
  // from, so the file comes as a download, and the lesson's copy on the device takes it too.
  function lessonTextSaved(path, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = path.split('/').pop();
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    tools.keepSaved(path, bytes);
    tools.tell(`已下载 ${link.download}：网页不能写回课文所在的文件夹，请用它替换那里的课文`);
  }

  // The text the learner pasted last, which the timing editor's paste reads.
  let pasted = '';

  return {
    decodeSound,
    stopDecodingSound(decoder) { decodings.delete(decoder); },
    startMicrophone: (who) => microphone.start(who),
    stopMicrophone: (who) => microphone.stop(who),
    playTake: (player, samples) => takes.play(player, samples),
    stopTake: () => takes.stop(),
    drawStrip,
    drawn,
    lessonTextSaved,
    // Two questions, as a browser's dialog has two buttons: save? and if not, leave unsaved?
    askAboutUnsavedEdits(lesson) {
      if (window.confirm(`「${lesson}」的时间有修改还没有保存。\n确定：保存（下载 .lrc）\n取消：不保存`)) return 0;
      return window.confirm('不保存修改，离开这一课吗？\n确定：离开\n取消：留在这一课') ? 1 : 2;
    },
    // Each row in a box of its own, as a browser's text box holds one line.
    askToRewrite(lines) {
      const rows = lines.split('\n');
      const written = [];
      for (const [i, row] of rows.entries()) {
        const text = window.prompt(rows.length > 1 ? `第 ${i + 1} 行（共 ${rows.length} 行）` : '这一句', row);
        if (text === null) return null;
        written.push(text);
      }
      return written.join('\n');
    },
    tell: (text) => tools.tell(text),
    pastedText: () => pasted,
    setPasted(text) { pasted = text; },
    runSoon(work) { setTimeout(() => tools.module()._vellumo_run_soon(work), 0); },
  };
};
