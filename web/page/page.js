'use strict';
// The page around the program: it puts the files the learner gives into the page's file system,
// turns the browser's events into the program's calls, and draws what the program says. Every rule
// (keys, menu, layout, lines, pages, practice) is the program's.
(() => {
  const $ = (id) => document.getElementById(id);
  const kLessons = '/lessons';
  const kDemoFolder = '/demo';
  const kDemoFiles = ['At the Library.lrc', 'At the Library/1.jpg', 'At the Library/2.jpg',
    'At the Library/3.jpg'];
  // The demo's recording is fetched while the lesson is already shown: its bytes are not needed
  // before it plays.
  const kDemoRecording = 'At the Library.mp3';
  let M = null;
  // The codes the module and the page pass each other, by name, as the module gives them.
  let codes = null;
  let started = false;

  const css = (colour) => {
    const hex = (colour & 0xffffff).toString(16).padStart(6, '0');
    return `#${hex.slice(4, 6)}${hex.slice(2, 4)}${hex.slice(0, 2)}`;  // 0x00BBGGRR
  };

  // A notice for a few seconds; one that `stays` until the next.
  function notice(text, stays = false) {
    const box = $('notice');
    box.textContent = text;
    box.hidden = false;
    clearTimeout(notice.timer);
    if (!stays) notice.timer = setTimeout(() => { box.hidden = true; }, 4000);
  }
  function endNotice() {
    clearTimeout(notice.timer);
    $('notice').hidden = true;
  }

  // The board's canvas: drawn in board pixels, sharp at the screen's own pixel ratio.
  const board = (() => {
    const canvas = $('board');
    const context = canvas.getContext('2d', { alpha: false });
    const measuring = document.createElement('canvas').getContext('2d');
    let pixels = 16;
    let font = '';
    let painting = false;
    let clipped = false;
    let ticker = 0;
    const setFont = (size) => {
      pixels = size;
      font = `${size}px "SimSun", "Songti SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei", serif`;
      measuring.font = font;
    };
    setFont(pixels);
    return {
      setFont,
      lineHeight: () => Math.round(pixels * 1.2),
      measure: (text) => Math.ceil(measuring.measureText(text).width),
      begin(width, height, textHeight, background) {
        const ratio = window.devicePixelRatio || 1;
        if (clipped) context.restore();
        const w = Math.max(1, Math.round(width * ratio));
        const h = Math.max(1, Math.round(height * ratio));
        if (canvas.width !== w || canvas.height !== h) {
          canvas.width = w;
          canvas.height = h;
        }
        context.setTransform(ratio, 0, 0, ratio, 0, 0);
        context.fillStyle = css(background);
        context.fillRect(0, 0, width, height);
        // The foot the buttons stand in holds no text: the lines are cut at its top edge.
        context.save();
        clipped = true;
        context.beginPath();
        context.rect(0, 0, width, textHeight);
        context.clip();
        context.font = font;
        context.textBaseline = 'top';
      },
      fillRect(left, top, width, height, colour) {
        context.fillStyle = css(colour);
        context.fillRect(left, top, width, height);
      },
      text(left, top, text, colour) {
        context.fillStyle = css(colour);
        context.fillText(text, left, top);
      },
      shrink(scale, x, y) {
        context.save();
        context.translate(x, y);
        context.scale(scale, scale);
        context.translate(-x, -y);
      },
      endShrink() {
        context.restore();
      },
      askPaint() {
        if (painting) return;
        painting = true;
        requestAnimationFrame(() => {
          painting = false;
          M._vellumo_board_paint();
          page.paints += 1;
          if (started && !page.firstBoardAt) page.firstBoardAt = performance.now();
        });
      },
      setTicking(on) {
        clearInterval(ticker);
        ticker = on ? setInterval(() => M._vellumo_board_tick(), 10) : 0;
      },
    };
  })();

  // The recording on the <audio>: read from the page's file system, played once open unless the
  // program paused it meanwhile.
  const audio = (() => {
    const element = $('player');
    let url = '';
    let wanted = true;
    let opening = 0;
    // Files still on their way into the page's file system, by their path: opened once there.
    const arriving = new Map();
    const report = (what) => { if (codes) M._vellumo_audio(codes.audioReport[what]); };
    const types = { mp3: 'audio/mpeg', m4a: 'audio/mp4', aac: 'audio/aac', ogg: 'audio/ogg',
      opus: 'audio/ogg', wav: 'audio/wav', flac: 'audio/flac', wma: 'audio/x-ms-wma' };
    element.preservesPitch = true;
    const timeline = VellumoAudioTimeline(element);
    // The player's own control bar: it plays, pauses and seeks the element, and the program
    // hears of it from the element's events, as from any player's bar.
    const seek = $('barSeek');
    const clock = (seconds) => {
      const whole = Math.floor(seconds || 0);
      return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
    };
    const showTime = () => {
      if (!seek.matches(':active')) seek.value = timeline.position();
      $('barTime').textContent = `${clock(timeline.position())} / ${clock(element.duration)}`;
    };
    element.addEventListener('timeupdate', showTime);
    element.addEventListener('durationchange', () => {
      seek.max = Number.isFinite(element.duration) ? element.duration : 0;
      showTime();
    });
    $('barPlay').addEventListener('click', () => element.play().catch(() => {}));
    $('barPause').addEventListener('click', () => element.pause());
    seek.addEventListener('input', () => timeline.seek(Number(seek.value)));
    element.addEventListener('loadedmetadata', () => {
      report('opened');
      if (wanted) element.play().catch(() => report('paused'));
    });
    element.addEventListener('play', () => report('playing'));
    // At the end the element pauses and then ends: the end alone is the program's news.
    element.addEventListener('pause', () => { if (!element.ended) report('paused'); });
    element.addEventListener('ended', () => report('ended'));
    element.addEventListener('error', () => { if (url) report('failed'); });
    return {
      arriving,
      open(path) {
        if (url) URL.revokeObjectURL(url);
        url = '';
        wanted = true;
        const asked = ++opening;
        if (arriving.has(path)) {
          arriving.get(path).then(() => { if (asked === opening) this.open(path); });
          return;
        }
        let bytes;
        try {
          bytes = M.FS.readFile(path);
        } catch {
          element.removeAttribute('src');
          report('failed');
          return;
        }
        const type = types[path.split('.').pop().toLowerCase()] || '';
        url = URL.createObjectURL(new Blob([bytes], { type }));
        timeline.opened(JSON.parse(M.ccall('vellumo_recording_trim', 'string', ['string'], [path])),
          codes.trimSource);
        element.src = url;
      },
      play() {
        wanted = true;
        if (element.readyState >= 1) element.play().catch(() => report('paused'));
      },
      pause() {
        wanted = false;
        element.pause();
      },
      position: () => timeline.position(),
      setPosition(seconds) { timeline.seek(seconds); },
      setRate(rate) {
        element.preservesPitch = true;
        element.defaultPlaybackRate = rate;
        element.playbackRate = rate;
      },
    };
  })();

  // A phone's ways with a player: the lock screen shows the lesson and its buttons play, pause and
  // step sentences as the thumb bar does; the screen stays awake while the recording plays.
  (() => {
    const element = $('player');
    const press = (key) => {
      if (codes) windowAction(M.ccall('vellumo_key', 'number',
        ['string', 'number', 'number', 'string'], [key, 0, 0, '']));
    };
    const session = navigator.mediaSession;
    if (session) {
      session.setActionHandler('play', () => { if (element.paused) press(' '); });
      session.setActionHandler('pause', () => { if (!element.paused) press(' '); });
      session.setActionHandler('previoustrack', () => press('ArrowLeft'));
      session.setActionHandler('nexttrack', () => press('ArrowRight'));
      element.addEventListener('loadedmetadata', () => {
        const lesson = document.querySelector('#lessonList li.selected')?.textContent || '';
        session.metadata = new MediaMetadata({
          title: lesson.replace(/\.[^.]*$/, '') || 'Vellumo', artist: 'Vellumo',
          artwork: [{ src: 'vellumo-512.png', sizes: '512x512', type: 'image/png' }],
        });
      });
    }
    let awake = null;
    const keepAwake = async () => {
      if (awake || element.paused || document.hidden || !navigator.wakeLock) return;
      try {
        awake = await navigator.wakeLock.request('screen');
        awake.addEventListener('release', () => { awake = null; });
      } catch {
        awake = null;  // refused (a saver mode, a page in the background): the screen may dim
      }
    };
    const letSleep = () => { if (awake) awake.release().catch(() => {}); awake = null; };
    element.addEventListener('play', keepAwake);
    element.addEventListener('pause', letSleep);
    element.addEventListener('ended', letSleep);
    // The system lets go of the lock when the page is hidden; it is asked again on coming back.
    document.addEventListener('visibilitychange', keepAwake);
  })();

  // The settings: one item of keys and values, each value's bytes one character apiece.
  const storage = (() => {
    const kItem = 'vellumo-settings';
    const all = () => {
      try {
        const value = JSON.parse(localStorage.getItem(kItem));
        return value && typeof value === 'object' ? value : null;
      } catch {
        return null;
      }
    };
    const toBytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
    return {
      exists: () => localStorage.getItem(kItem) !== null,
      readable: () => all() !== null,
      read(key) {
        const values = all();
        return values && typeof values[key] === 'string' ? toBytes(values[key]) : null;
      },
      write(key, bytes) {
        const values = all() || {};
        let text = '';
        for (const b of bytes) text += String.fromCharCode(b);
        values[key] = text;
        // A full or refused storage keeps what it had; the page goes on and says why.
        try {
          localStorage.setItem(kItem, JSON.stringify(values));
        } catch (error) {
          console.warn(`Vellumo: settings not kept (${error.name})`);
        }
      },
      clear() { localStorage.removeItem(kItem); },
    };
  })();

  // What the learner did, by name: dictation's progress an item each in the browser's storage;
  // shadowing's takes, which are larger, as files in the origin's private file system, read back
  // once at start and kept in memory for the program's reads. False when the storage is full or
  // refused.
  const kept = (() => {
    const item = (name) => `vellumo-kept:${name}`;
    const isFile = (name) => name.startsWith('takes/');
    const files = new Map();
    return {
      read(name) {
        if (isFile(name)) return files.has(name) ? files.get(name) : null;
        const text = localStorage.getItem(item(name));
        return text === null ? null : Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
      },
      write(name, bytes) {
        if (isFile(name)) {
          files.set(name, bytes);
          VellumoKept.keepLearnerFile(name, bytes).catch((error) => {
            files.delete(name);
            notice(`跟读录音没有保存在本机（${error.message}）`);
          });
          return true;
        }
        let text = '';
        for (const b of bytes) text += String.fromCharCode(b);
        try {
          localStorage.setItem(item(name), text);
          return true;
        } catch (error) {
          console.warn(`Vellumo: ${name} not kept (${error.name})`);
          return false;
        }
      },
      forget(name) {
        if (isFile(name)) {
          files.delete(name);
          VellumoKept.forgetLearnerFile(name).catch(() => {});
          return;
        }
        localStorage.removeItem(item(name));
      },
      async restore() {
        for (const { path, bytes } of await VellumoKept.learnerFiles().catch(() => [])) {
          if (!files.has(path)) files.set(path, bytes);
        }
      },
    };
  })();

  const timers = new Map();
  const pictures = new Map();
  let shownFolders = ['/', ''];  // what the folder box shows: the folder and its subfolders
  // The panes' sizes as last laid out: asking the page for them after each change of a unit
  // would lay the page out again each time.
  const paneSizes = new Map();
  const measurePane = (id) => {
    const pane = $(id);
    paneSizes.set(id, [pane.clientWidth, pane.clientHeight]);
  };

  // A lesson text the learner saved: the copy kept on the device takes it too.
  function keepSaved(path, bytes) {
    if (!path.startsWith(`${kLessons}/`)) return;
    const [name, ...parts] = path.slice(kLessons.length + 1).split('/');
    VellumoKept.keepFile(name, parts, bytes).catch((error) => {
      notice(`保存的课文没有存进本机（${error.message}）：请留好下载的文件`);
    });
  }

  const practice = VellumoPractice({
    module: () => M,
    arriving: (path) => audio.arriving.get(path) || Promise.resolve(),
    tell: notice,
    keepSaved,
  });

  const page = {
    board, audio, storage, kept, practice,
    paints: 0,
    setUnitRect(id, left, top, width, height) {
      const unit = $(id);
      if (!unit || !unit.classList.contains('unit')) return;
      Object.assign(unit.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`,
        height: `${height}px` });
    },
    setUnitFootClear(id, pixels) {
      const unit = $(id);
      if (unit) unit.style.paddingBottom = `${pixels}px`;
    },
    setUnitVisible(id, visible) {
      const unit = $(id);
      if (unit) unit.hidden = !visible;
    },
    setUnitCaption(id, text) {
      const unit = $(`${id}Caption`) || $(id);
      if (unit && unit.tagName !== 'CANVAS') unit.textContent = text;
    },
    windowSize(id) {
      if (!paneSizes.has(id)) measurePane(id);
      return paneSizes.get(id);
    },
    setTimerInterval(id, ms) {
      clearInterval(timers.get(id));
      timers.delete(id);
      if (ms > 0) timers.set(id, setInterval(() => M._vellumo_timer(id), ms));
    },
    showListItems(id, items, selected) {
      const list = $(id);
      const names = items === '' ? [] : items.split('\n');
      if (list.dataset.items !== items) {
        list.dataset.items = items;
        list.replaceChildren(...names.map((name) => {
          const item = document.createElement('li');
          item.textContent = name;
          return item;
        }));
      }
      [...list.children].forEach((item, i) => item.classList.toggle('selected', i === selected));
      const shown = list.children[selected];
      if (shown) requestAnimationFrame(() => shown.scrollIntoView({ block: 'nearest' }));
    },
    showFolders(folder, subfolders) {
      shownFolders = [folder, subfolders];
      const list = $('folderBox');
      const entry = (text, path, here) => {
        const item = document.createElement('li');
        item.textContent = text;
        item.dataset.path = path;
        if (here) item.classList.add('here');
        return item;
      };
      const items = [];
      const parent = folder.replace(/\/[^/]*$/, '');
      // The lessons kept on the device are a tap away from any folder.
      const kept = M.FS.readdir(kLessons).length > 2;
      if (kept && folder !== kLessons && !folder.startsWith(`${kLessons}/`)) {
        items.push(entry('本机保存的课', kLessons, false));
      }
      if (folder !== '/' && parent !== '') items.push(entry('..', parent, false));
      items.push(entry(folder.split('/').pop() || '/', folder, true));
      for (const name of subfolders === '' ? [] : subfolders.split('\n')) {
        const item = entry(`\u3000${name}`, `${folder}/${name}`, false);
        if (folder === kLessons) {
          const forget = document.createElement('button');
          forget.type = 'button';
          forget.className = 'forget';
          forget.textContent = '删除';
          forget.setAttribute('aria-label', `删除 ${name}`);
          item.append(forget);
        }
        items.push(item);
      }
      list.replaceChildren(...items);
    },
    showPicture(id, bytes) {
      const box = $(id);
      if (pictures.has(id)) URL.revokeObjectURL(pictures.get(id));
      const url = URL.createObjectURL(new Blob([bytes]));
      pictures.set(id, url);
      box.src = url;
    },
    inputText: (id) => $(id).value,
    setInputText(id, text) { $(id).value = text; },
    focusInput(id) { $(id).focus(); },
  };

  // Files the learner gave, into the page's file system under `folder`; names keep their folders
  // and lose anything that would lead out of `folder`.
  const safeParts = (path) => path.split(/[\\/]+/).filter((part) => part !== '' && part !== '.' &&
    part !== '..' && !part.startsWith('__MACOSX'));

  function writeFiles(folder, files) {
    for (const { path, bytes } of files) {
      const parts = safeParts(path);
      if (parts.length === 0) continue;
      let at = folder;
      for (const part of parts.slice(0, -1)) {
        at += `/${part}`;
        try { M.FS.mkdir(at); } catch { /* already there */ }
      }
      // The file system holds the bytes given, not a copy: a pack's recordings are held once.
      M.FS.writeFile(`${at}/${parts[parts.length - 1]}`, bytes, { canOwn: true });
    }
  }

  // Whether `folder` already holds exactly `files`, byte for byte, under the names writeFiles
  // gives them.
  function holds(folder, files) {
    const same = (a, b) => {
      if (a.length !== b.length) return false;
      for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
      return true;
    };
    return files.every((file) => {
      const parts = safeParts(file.path);
      if (parts.length === 0) return true;
      try {
        return same(M.FS.readFile(`${folder}/${parts.join('/')}`), file.bytes);
      } catch {
        return false;
      }
    });
  }

  // The folder a lesson given goes to: the one it went to before when it is the same lesson again
  // (so what the learner did in it, by its path, is found again), else a new one of its own (what
  // was opened before stays in the folder box).
  function lessonFolderFor(name, files) {
    const clean = (name || 'lesson').replace(/[\\/]/g, '_');
    let folder = `${kLessons}/${clean}`;
    for (let n = 2; M.FS.analyzePath(folder).exists; ++n) {
      if (holds(folder, files)) return { folder, known: true };
      folder = `${kLessons}/${clean} (${n})`;
    }
    M.FS.mkdir(folder);
    return { folder, known: false };
  }

  // Where a lesson given as loose files is already, whole, inside a lesson given before (as a
  // folder, say): the folder that holds its recording, or null. What the learner did in it is
  // found by that path.
  function folderHolding(files) {
    const recording = files.find((file) => isRecording(file.path));
    if (!recording) return null;
    const search = (folder) => {
      for (const name of M.FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = `${folder}/${name}`;
        if (M.FS.isDir(M.FS.stat(path).mode)) {
          const found = search(path);
          if (found) return found;
        } else if (name === recording.path && M.FS.stat(path).size === recording.bytes.length &&
                   holds(folder, files)) {
          return folder;
        }
      }
      return null;
    };
    return search(kLessons);
  }

  const isRecording = (name) => M.ccall('vellumo_is_recording', 'number', ['string'], [name]) === 1;
  const stem = (name) => name.replace(/\.[^.]*$/, '');

  // Files chosen one by one have no folders: the pictures go to the page folder of the recording
  // they came with, as a lesson folder has them.
  function asLessonFolder(files) {
    const recording = files.find((file) => isRecording(file.path));
    if (!recording) return files;
    const pages = `${stem(recording.path)}/`;
    return files.map((file) => (/\.(jpe?g|png|gif|bmp|webp)$/i.test(file.path) && !file.path.includes('/')
      ? { path: pages + file.path, bytes: file.bytes } : file));
  }

  // The lessons kept on the device: each one given is kept whole, or the learner is told it was
  // not (a reload would drop it).
  const keptName = (folder) => folder.slice(kLessons.length + 1);
  async function showKeptSpace() {
    const count = M.FS.readdir(kLessons).filter((name) => name !== '.' && name !== '..').length;
    const { used } = await VellumoKept.usage().catch(() => ({ used: 0 }));
    $('keptSpace').hidden = count === 0;
    $('keptSpace').textContent = `本机保存了 ${count} 课，占用 ${(used / 1e6).toFixed(1)} MB`;
  }
  async function keepLesson(folder, files) {
    const parts = files.map(({ path, bytes }) => ({ parts: safeParts(path), bytes }))
      .filter((file) => file.parts.length > 0);
    try {
      await VellumoKept.keep(keptName(folder), parts);
    } catch (error) {
      notice(error.full ? '本机存储空间已满：这一课没有保存，刷新页面后要重新打开'
        : `这一课没有保存在本机（${error.message}），刷新页面后要重新打开`);
    }
    showKeptSpace();
  }
  function removeTree(path) {
    if (M.FS.isDir(M.FS.stat(path).mode)) {
      for (const name of M.FS.readdir(path)) {
        if (name !== '.' && name !== '..') removeTree(`${path}/${name}`);
      }
      M.FS.rmdir(path);
    } else {
      M.FS.unlink(path);
    }
  }
  async function forgetLesson(folder) {
    await VellumoKept.remove(keptName(folder)).catch(() => {});
    removeTree(folder);
    M.ccall('vellumo_choose_folder', null, ['string'], [kLessons]);
    showKeptSpace();
  }
  // After a reload: the lessons kept, back in the page's file system and in the folder box.
  async function restoreKept() {
    const kept = await VellumoKept.all().catch(() => []);
    for (const { name, files } of kept) {
      const folder = `${kLessons}/${name}`;
      if (M.FS.analyzePath(folder).exists) continue;
      M.FS.mkdir(folder);
      writeFiles(folder, files);
    }
    if (kept.length > 0) page.showFolders(...shownFolders);
    showKeptSpace();
  }

  async function openGiven(files, name) {
    notice(`正在打开 ${name}…`, true);
    try {
      const unpacked = [];
      for (const file of files) {
        if (/\.zip$/i.test(file.path)) {
          const prefix = file.path.includes('/') ? `${file.path.replace(/\/[^/]*$/, '')}/` : '';
          const shown = (done, count) => notice(`正在解开 ${file.path}：${done}/${count}`, true);
          for (const entry of await VellumoZip.entries(file.bytes.buffer, shown)) {
            unpacked.push({ path: prefix + entry.path, bytes: entry.bytes });
          }
        } else {
          unpacked.push(file);
        }
      }
      const flat = unpacked.every((file) => !file.path.includes('/'));
      const given = flat ? asLessonFolder(unpacked) : unpacked;
      const held = flat ? folderHolding(given) : null;
      if (held) {
        const recording = given.find((file) => isRecording(file.path)).path;
        M.ccall('vellumo_open_folder', 'number', ['string', 'string'], [held, recording]);
        endNotice();
        return;
      }
      const { folder, known } = lessonFolderFor(name, given);
      if (!known) {
        writeFiles(folder, given);
        keepLesson(folder, given);
      }
      if (M.ccall('vellumo_open_folder', 'number', ['string', 'string'], [folder, '']) === 0) {
        notice('没有找到录音：请选择课文的录音（.mp3 等）和它的 .lrc 课文');
      } else {
        endNotice();
      }
    } catch (error) {
      notice(`无法打开：${error.message}`);
    }
  }

  const readAll = (list) => Promise.all([...list].map(async (file) => ({
    path: file.webkitRelativePath || file.name,
    bytes: new Uint8Array(await file.arrayBuffer()),
  })));

  function nameOf(files) {
    if (files.length === 0) return 'lesson';
    const first = files[0].path;
    return first.includes('/') ? first.split('/')[0] : stem(first);
  }

  async function openList(list) {
    if (list.length === 0) return;
    notice('正在读入所选的文件…', true);
    const files = await readAll(list);
    if (files.length > 0) await openGiven(files, nameOf(files));
  }

  // A dropped folder is read whole, entry by entry.
  async function entryFiles(entry, path) {
    if (entry.isFile) {
      const file = await new Promise((done, failed) => entry.file(done, failed));
      return [{ path: path + file.name, bytes: new Uint8Array(await file.arrayBuffer()) }];
    }
    const reader = entry.createReader();
    const children = [];
    for (;;) {
      const batch = await new Promise((done, failed) => reader.readEntries(done, failed));
      if (batch.length === 0) break;
      children.push(...batch);
    }
    const nested = await Promise.all(children.map((child) => entryFiles(child, `${path}${entry.name}/`)));
    return nested.flat();
  }

  async function openDropped(transfer) {
    const entries = [...transfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry())
      .filter(Boolean);
    if (entries.length === 0) return openList(transfer.files);
    const files = (await Promise.all(entries.map((entry) => entryFiles(entry, '')))).flat();
    if (files.length > 0) await openGiven(files, nameOf(files));
  }

  // The windows' buttons and labels, as the module's table has them: each window's topmost last
  // in the page, so that it is drawn over the ones before it. The play window's stand before its
  // lists, which cover them.
  function makeUnits() {
    const units = JSON.parse(M.UTF8ToString(M._vellumo_units()));
    for (const [pane, rows] of Object.entries(units)) {
      const before = pane === 'playWindow' ? $(pane).querySelector('.lists') : null;
      for (const { id, kind } of [...rows].reverse()) {
        const unit = document.createElement(kind === 'button' ? 'button' : 'div');
        unit.id = id;
        if (pane === 'readingWindow') unit.className = 'unit';
        if (kind === 'button') {
          unit.type = 'button';
          unit.addEventListener('click', () => M.ccall('vellumo_click', 'number', ['string'], [id]));
        }
        unit.hidden = true;
        $(pane).insertBefore(unit, before);
      }
    }
  }

  const menuEntries = () => JSON.parse(M.UTF8ToString(M._vellumo_menu()));

  function showMenu(x, y) {
    const menu = $('menu');
    // Entries the page does not have come as null, as separators do: one rule between groups,
    // none at the ends.
    const shown = menuEntries().map((entry, index) => ({ entry, index }))
      .filter(({ entry }, i, all) => entry !== null || (i > 0 && all[i - 1].entry !== null &&
        all.slice(i + 1).some((next) => next.entry !== null)));
    menu.replaceChildren(...shown.map(({ entry, index }) => {
      if (entry === null) return document.createElement('hr');
      const { text, keys, ticked } = entry;
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'menuitem');
      if (ticked === true) button.classList.add('ticked');
      const label = document.createElement('span');
      label.textContent = text;
      const kbd = document.createElement('kbd');
      kbd.textContent = keys;
      button.append(label, kbd);
      button.addEventListener('click', async () => {
        menu.hidden = true;
        // The timing editor's paste from the menu (a phone has no Ctrl+V): the clipboard is read
        // first, as the browser lets a page on the learner's tap.
        if (text.startsWith('粘贴') && navigator.clipboard && navigator.clipboard.readText) {
          practice.setPasted(await navigator.clipboard.readText().catch(() => ''));
        }
        windowAction(M._vellumo_choose_menu_entry(index));
        showPointState();
      });
      return button;
    }));
    menu.hidden = false;
    const width = menu.offsetWidth;
    const height = menu.offsetHeight;
    menu.style.left = `${Math.max(0, Math.min(x, innerWidth - width))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, innerHeight - height))}px`;
  }

  // 点读 on the thumb bar shows whether point reading is on, however it was turned.
  function showPointState() {
    const entry = menuEntries().find((item) => item?.text.startsWith('点读模式'));
    $('pointThumb').setAttribute('aria-pressed', entry?.ticked ? 'true' : 'false');
  }

  function windowAction(action) {
    if (action === codes.pageAction.fullScreen) {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    } else if (action === codes.pageAction.help) {
      const help = $('help');
      const rows = JSON.parse(M.UTF8ToString(M._vellumo_help()));
      help.textContent = rows.map(({ keys, text }) => `${keys}\t${text}\n`).join('');
      help.hidden = false;
    }
  }

  function onKey(event) {
    const help = $('help');
    if (!help.hidden) {  // any key closes the panel, and does nothing else
      help.hidden = true;
      event.preventDefault();
      return;
    }
    if (event.key === 'Escape') { $('menu').hidden = true; return; }
    const target = event.target;
    if (target.id === 'writing' && !event.ctrlKey && !event.altKey &&
        (event.key === 'Enter' || event.key === 'Tab')) {
      event.preventDefault();
      if (event.key === 'Enter') M._vellumo_dictation_enter();
      else M._vellumo_dictation_hint();
      return;
    }
    // What the focused element keeps of the keys: a list its letters too (they find an entry).
    const focus = target.tagName === 'INPUT' && target.type === 'text' ? 'text'
      : target.id === 'lessonList' || target.id === 'folderBox' ? 'list'
        : target.id === 'barSeek' ? 'arrows' : '';
    if (target.id === 'lessonList' && event.key.length === 1 && event.key !== ' ' &&
        !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      findLessonTyped(event.key);
      return;
    }
    // The timing editor's paste reads what the browser gives the paste that follows.
    if (event.ctrlKey && event.key.toLowerCase() === 'v' && focus !== 'text') return;
    pressKey(event, event.key, event.ctrlKey, event.altKey || event.metaKey, focus);
  }

  function pressKey(event, key, control, alt, focus) {
    const action = M.ccall('vellumo_key', 'number', ['string', 'number', 'number', 'string'],
      [key, control, alt, focus]);
    if (action === codes.pageAction.none) return;
    event.preventDefault();
    windowAction(action);
  }

  function onPaste(event) {
    const target = event.target;
    if (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA') return;
    practice.setPasted(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
    pressKey(event, 'v', true, false, '');
  }

  // The timing editor's waveform reports where the pointer presses, moves while pressed and lets go.
  function connectWaveform() {
    const canvas = $('waveform');
    const at = (event) => Math.round(event.clientX - canvas.getBoundingClientRect().left);
    let pressed = false;
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      pressed = true;
      canvas.setPointerCapture(event.pointerId);
      M._vellumo_waveform(codes.waveformPointer.pressed, at(event));
    });
    canvas.addEventListener('pointermove', (event) => {
      if (pressed) M._vellumo_waveform(codes.waveformPointer.dragged, at(event));
    });
    const release = (event) => {
      if (!pressed) return;
      pressed = false;
      M._vellumo_waveform(codes.waveformPointer.released, at(event));
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
  }

  // Characters typed in the lesson list find a lesson by the start of its name, as a desktop
  // list does: those typed within a second of each other make one name.
  let typedName = '';
  let typedAt = 0;
  function findLessonTyped(character) {
    const now = Date.now();
    typedName = (now - typedAt < 1000 ? typedName : '') + character.toLowerCase();
    typedAt = now;
    const index = [...$('lessonList').children].findIndex(
      (item) => item.textContent.toLowerCase().startsWith(typedName));
    if (index >= 0) M._vellumo_choose_lesson(index);
  }

  function connect() {
    const reading = $('readingWindow');
    // Observed first as the page is laid out, then at every change of size.
    new ResizeObserver(() => {
      measurePane('readingWindow');
      measurePane('playWindow');
      M._vellumo_resized();
    }).observe(reading);
    const canvas = $('board');
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      const at = canvas.getBoundingClientRect();
      M._vellumo_board_press(Math.round(event.clientX - at.left), Math.round(event.clientY - at.top));
    });
    canvas.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      showMenu(event.clientX, event.clientY);
    });
    $('menuButton').addEventListener('click', (event) => {
      const at = event.currentTarget.getBoundingClientRect();
      showMenu(at.right, at.bottom);
    });
    document.addEventListener('pointerdown', (event) => {
      if (!$('menu').contains(event.target) && event.target.id !== 'menuButton') $('menu').hidden = true;
      if (!$('help').hidden) $('help').hidden = true;
    });
    $('lessonList').addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (item) M._vellumo_choose_lesson([...item.parentNode.children].indexOf(item));
    });
    $('folderBox').addEventListener('click', (event) => {
      const forget = event.target.closest('button.forget');
      if (forget) {
        forgetLesson(forget.parentNode.dataset.path);
        return;
      }
      const item = event.target.closest('li');
      if (item) M.ccall('vellumo_choose_folder', null, ['string'], [item.dataset.path]);
    });
    for (const button of document.querySelectorAll('#thumbs button')) {
      // A tap leaves the focus where it is: dictation's writing box keeps it, and the phone its
      // keyboard.
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => {
        if (button.id === 'hintThumb') {
          M._vellumo_dictation_hint();
          return;
        }
        windowAction(M.ccall('vellumo_key', 'number',
          ['string', 'number', 'number', 'string'], [button.dataset.key, 0, 0, '']));
        showPointState();
      });
    }
    // Where 点读 stands, the thumb bar offers the next word's hint while dictating (Tab on a
    // keyboard), and the learner's own take while shadowing (P).
    const showModeThumb = () => {
      const dictating = !$('dictation').hidden;
      const shadowing = !$('shadowing').hidden;
      $('hintThumb').hidden = !dictating;
      $('takeThumb').hidden = !shadowing || dictating;
      $('pointThumb').hidden = dictating || shadowing;
    };
    for (const strip of ['dictation', 'shadowing']) {
      new MutationObserver(showModeThumb).observe($(strip),
        { attributes: true, attributeFilter: ['hidden'] });
    }
    // The page is small on a phone: a tap shows it as large as the screen, another takes it away.
    $('pagePicture').addEventListener('click', () => {
      $('pageViewerPicture').src = $('pagePicture').src;
      $('pageViewer').hidden = false;
    });
    $('pageViewer').addEventListener('click', () => { $('pageViewer').hidden = true; });
    document.addEventListener('keydown', onKey);
    document.addEventListener('paste', onPaste);
    connectWaveform();
    document.addEventListener('keyup', () => { if (started) showPointState(); });
    // Emptied once read: the same folder, file or zip chosen again opens it again.
    for (const id of ['folderInput', 'filesInput']) {
      $(id).addEventListener('change', (event) => {
        const chosen = [...event.target.files];
        event.target.value = '';
        openList(chosen);
      });
    }
    $('demoButton').addEventListener('click', () => {
      M.ccall('vellumo_open_folder', 'number', ['string', 'string'], [kDemoFolder, kDemoRecording]);
    });
    if (!('webkitdirectory' in document.createElement('input'))) $('folderOpener').hidden = true;
    const hint = $('dropHint');
    document.addEventListener('dragover', (event) => { event.preventDefault(); hint.hidden = false; });
    document.addEventListener('dragleave', (event) => { if (!event.relatedTarget) hint.hidden = true; });
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      hint.hidden = true;
      openDropped(event.dataTransfer);
    });
    // A reload or a closed tab would drop the timing editor's edits not saved: the browser asks.
    addEventListener('beforeunload', (event) => {
      if (M._vellumo_has_unsaved_edits() === 0) return;
      event.preventDefault();
      event.returnValue = '';
    });
    const keep = () => M._vellumo_keep_settings();
    addEventListener('pagehide', keep);
    document.addEventListener('visibilitychange', () => { if (document.hidden) keep(); });
  }

  // The browser's offer to install the page on the home screen, made once: a button in the
  // header until the learner answers it, never again after.
  function offerInstall() {
    const kOffered = 'vellumo-install-offered';
    addEventListener('beforeinstallprompt', (event) => {
      if (localStorage.getItem(kOffered) !== null) return;
      event.preventDefault();
      const button = $('installButton');
      button.hidden = false;
      button.addEventListener('click', async () => {
        button.hidden = true;
        event.prompt();
        const { outcome } = await event.userChoice;
        localStorage.setItem(kOffered, outcome);
      }, { once: true });
    });
  }

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  async function start() {
    const demo = Promise.all(kDemoFiles.map((name) => fetchBytes(`demo/${encodeURI(name)}`)
      .then((bytes) => ({ path: name, bytes }))));
    const cover = fetchBytes('cover.jpg');
    const demoRecording = fetchBytes(`demo/${encodeURI(kDemoRecording)}`);
    const module = VellumoModule({
      page,
      instantiateWasm(imports, receive) {
        window.vellumoWasm.then((compiled) => WebAssembly.instantiate(compiled, imports)
          .then((instance) => receive(instance, compiled)))
          .catch((error) => notice(`Vellumo 无法启动：${error.message}`));
        return {};
      },
    });
    // While the module compiles away from this thread: the page's first layout, and the board's
    // font looked up for Chinese and Latin letters, which the first measuring would wait for.
    measurePane('readingWindow');
    measurePane('playWindow');
    board.measure('汉字 Aa');
    M = await module;
    codes = JSON.parse(M.UTF8ToString(M._vellumo_codes()));
    makeUnits();
    M.FS.mkdir(kLessons);
    M.FS.mkdir(kDemoFolder);
    M.FS.mkdir('/vellumo');
    writeFiles(kDemoFolder, await demo);
    // Listed as the lesson it is at once; played once its bytes are in.
    const recording = `${kDemoFolder}/${kDemoRecording}`;
    M.FS.writeFile(recording, new Uint8Array(0));
    audio.arriving.set(recording, demoRecording.then((bytes) => {
      M.FS.writeFile(recording, bytes);
      audio.arriving.delete(recording);
    }));
    M.FS.writeFile('/vellumo/cover.jpg', await cover);
    connect();
    offerInstall();
    M.ccall('vellumo_start', null, ['string', 'string', 'string'],
      ['/vellumo/cover.jpg', kDemoFolder, kDemoRecording]);
    started = true;
    showPointState();
    restoreKept();
    kept.restore();
    // After the first board, out of its way.
    setTimeout(loadSpeech, 500);
    classLink.start();
  }

  // The worker that keeps the page offline is asked to keep the speech engine too, once it has
  // taken the page.
  function keepSpeechOffline() {
    if (!('serviceWorker' in navigator)) return;
    const ask = () => navigator.serviceWorker.controller.postMessage('keep-speech');
    if (navigator.serviceWorker.controller) ask();
    else navigator.serviceWorker.addEventListener('controllerchange', ask, { once: true });
  }

  // The speech engine and its model, fetched once the lesson is shown: words are found, and takes
  // rated word by word, once they are there. Their coming is shown under the lists.
  async function loadSpeech() {
    const state = $('speechState');
    state.hidden = false;
    state.textContent = '正在载入语音模型…';
    try {
      page.speech = await VellumoSpeech.load((done) => {
        state.textContent = `正在载入语音模型 ${Math.floor(done * 100)}%`;
      });
      M._vellumo_speech_model_arrived();
      page.speechAt = performance.now();
      keepSpeechOffline();
      state.textContent = '语音模型已载入：按词跟读评分';
      setTimeout(() => { state.hidden = true; }, 4000);
    } catch (error) {
      state.textContent = `语音模型没有载入（${error.message}）：跟读按声音评分`;
      // Tried again once the network is back.
      addEventListener('online', loadSpeech, { once: true });
    }
  }

  // The class link, when the page comes from the school's server.
  const classLink = VellumoClassLink({
    summary: (practice) => JSON.parse(M.ccall('vellumo_practice_summary', 'string', ['string'], [practice])),
    openLessonKey: () => M.ccall('vellumo_open_lesson_key', 'string', [], []),
    openLesson: (files, name) => openGiven(files, name),
    takeBytes: (name) => kept.read(name),
    pressKey: (key) => windowAction(M.ccall('vellumo_key', 'number',
      ['string', 'number', 'number', 'string'], [key, 0, 0, ''])),
    notice,
  });

  // What the page's tests and its benchmark look at.
  window.vellumoPage = {
    page,
    module: () => M,
    get started() { return started; },
    menu: () => menuEntries(),
  };
  // The worker that keeps the page offline fetches every file of it: it starts once the lesson is
  // shown, not in its way.
  start().then(() => {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      setTimeout(() => navigator.serviceWorker.register('sw.js').catch(() => {}), 1000);
    }
  }, (error) => notice(`Vellumo 无法启动：${error.message}`));
})();
