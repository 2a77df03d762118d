'use strict';
// The pupil's side of the class link, when the page is served by the school's vellumo-class:
// joining a class with its code, the class's assignments beside the learner's own lessons (each
// opened from the school's shelf and kept on the device like any lesson), and results sent when
// they can be: kept in an outbox on the device until the server has them, each with an id made
// here so that a send repeated after a lost answer is stored once.
// `tools`: { summary(practice), openLessonKey(), openLesson(files, name), takeBytes(name),
// pressKey(key), notice }.
window.VellumoClassLink = (tools) => {
  const $ = (id) => document.getElementById(id);
  const kOutbox = 'vellumo-class-outbox';
  const kPractice = { listen: '听读', shadowing: '跟读', dictation: '听写' };
  const kPracticeKey = { dictation: 'F4', shadowing: 'F5' };
  let assignments = [];
  let sent = new Map();  // assignment id → the best score handed in
  const handedIn = (assignment, score) => sent.set(assignment, Math.max(sent.get(assignment) ?? 0, score));

  async function api(method, path, body = undefined, type = 'application/json') {
    const response = await fetch(path, {
      method, credentials: 'same-origin',
      headers: { 'X-Vellumo': '1', 'Content-Type': type },
      body: body === undefined ? undefined : type === 'application/json' ? JSON.stringify(body) : body,
    });
    let json = null;
    try { json = await response.json(); } catch { /* not JSON */ }
    return { status: response.status, json };
  }

  // Each assignment's lesson as the device opened it (the key its learner data is kept by), so
  // that what is handed in is that lesson's practice, not another's open since.
  const kOpened = 'vellumo-class-opened';
  const opened = () => JSON.parse(localStorage.getItem(kOpened) || '{}');
  const lessonIsOpen = (assignment) => opened()[assignment.id] === tools.openLessonKey();

  const outbox = () => JSON.parse(localStorage.getItem(kOutbox) || '[]');
  const keepOutbox = (items) => localStorage.setItem(kOutbox, JSON.stringify(items));

  // Sends what waits in the outbox, in order; what the server refuses for good is dropped and
  // said, what could not reach it waits for the next time.
  async function sendWaiting() {
    for (const item of outbox()) {
      try {
        if (item.takeName) {
          const bytes = tools.takeBytes(item.takeName);
          if (bytes) await api('PUT', `api/takes/${item.result.take}`, bytes, 'audio/wav');
        }
        const answer = await api('POST', 'api/results', item.result);
        if (answer.status >= 500 || answer.status === 429 || answer.status === 409) return;
        keepOutbox(outbox().filter((other) => other.result.id !== item.result.id));
        if (answer.status >= 400) tools.notice(`作业没有交上：${answer.json?.error || answer.status}`);
        else handedIn(item.result.assignment, item.result.score);
      } catch {
        return;  // no network: the next time
      }
    }
  }
  // What still waits is tried again soon, then less often: a network just back often fails its
  // first requests, and one long gone need not be asked every moment.
  const kFirstRetryMs = 2000;
  const kLastRetryMs = 60000;
  let retryMs = kFirstRetryMs;
  let retry = null;
  let syncing = null;
  function sync() {
    if (!syncing) {
      syncing = sendWaiting().finally(() => {
        syncing = null;
        show();
        clearTimeout(retry);
        if (outbox().length === 0) {
          retryMs = kFirstRetryMs;
          return;
        }
        retry = setTimeout(sync, retryMs);
        retryMs = Math.min(retryMs * 2, kLastRetryMs);
      });
    }
    return syncing;
  }

  async function sha256(bytes) {
    const digest = await crypto.subtle.digest('SHA-256', bytes);
    return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
  }

  async function hand(assignment) {
    if (!lessonIsOpen(assignment)) {
      tools.notice('先点「打开」这一课，练习后再交作业');
      return;
    }
    const summary = tools.summary(assignment.practice);
    if (summary === null) {
      tools.notice(`先${kPractice[assignment.practice]}这一课，再交作业`);
      return;
    }
    const result = {
      id: crypto.randomUUID(), assignment: assignment.id,
      score: Math.round(summary.score), seconds: Math.round(summary.seconds),
      lines: summary.lineReports, words: summary.words,
    };
    if (summary.fluency) result.fluency = summary.fluency;
    if (summary.lineFromMs >= 0 && summary.lineToMs > summary.lineFromMs) {
      result.lineFromMs = summary.lineFromMs;
      result.lineToMs = summary.lineToMs;
    }
    const item = { result };
    if (summary.take) {
      const bytes = tools.takeBytes(summary.take);
      if (bytes) {
        result.take = await sha256(bytes);
        item.takeName = summary.take;
      }
    }
    keepOutbox([...outbox(), item]);
    show();
    await sync();
    tools.notice(outbox().some((other) => other.result.id === result.id)
      ? '作业已保存在本机，联网后会自动交上' : '作业已交上');
  }

  // A path on the shelf in a URL, each part encoded: a '#' or '?' in a lesson's name is its own.
  const pathInUrl = (path) => path.split('/').map(encodeURIComponent).join('/');

  async function open(assignment) {
    const listed = await api('GET', `api/lesson-files/${pathInUrl(assignment.lesson)}`);
    if (listed.status !== 200) {
      tools.notice(`打不开这一课：${listed.json?.error || listed.status}`);
      return;
    }
    const folder = assignment.lesson.includes('/') ? assignment.lesson.replace(/\/[^/]*$/, '/') : '';
    const files = await Promise.all(listed.json.files.map(async (path) => {
      const response = await fetch(`shelf/${pathInUrl(path)}`, { credentials: 'same-origin' });
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      return { path: path.slice(folder.length), bytes: new Uint8Array(await response.arrayBuffer()) };
    }));
    const name = assignment.lesson.split('/').pop().replace(/\.[^.]*$/, '');
    await tools.openLesson(files, name);
    const key = tools.openLessonKey();
    if (key) localStorage.setItem(kOpened, JSON.stringify({ ...opened(), [assignment.id]: key }));
    if (kPracticeKey[assignment.practice]) tools.pressKey(kPracticeKey[assignment.practice]);
  }

  // What would be handed in now, while the assignment's lesson is the one open.
  function doneSoFar(assignment) {
    if (!lessonIsOpen(assignment)) return '';
    const summary = tools.summary(assignment.practice);
    if (!summary) return '';
    const kDone = { listen: '已听', dictation: '已写', shadowing: '已跟读' };
    return `${kDone[assignment.practice]} ${summary.linesDone}/${summary.lines} 句`;
  }

  function show() {
    const list = $('classAssignments');
    const waiting = new Set(outbox().map((item) => item.result.assignment));
    const today = new Date().toLocaleDateString('sv');  // YYYY-MM-DD, the pupil's own day
    list.replaceChildren(...assignments.map((assignment) => {
      const item = document.createElement('li');
      const label = document.createElement('span');
      const state = waiting.has(assignment.id) ? '待发送'
        : sent.has(assignment.id) ? `已交 ${sent.get(assignment.id)} 分`
          : assignment.due < today ? '已过截止日期' : doneSoFar(assignment);
      item.classList.toggle('late', state === '已过截止日期');
      // With its folders: lessons of one name in two units are two lessons.
      label.textContent = `${assignment.lesson.replace(/\.[^./]*$/, '')} · ` +
        `${kPractice[assignment.practice]} · 截止 ${assignment.due}${state ? ` · ${state}` : ''}`;
      const opening = document.createElement('button');
      opening.type = 'button';
      opening.textContent = '打开';
      opening.addEventListener('click', () => open(assignment).catch((error) => tools.notice(error.message)));
      const handing = document.createElement('button');
      handing.type = 'button';
      handing.textContent = '交作业';
      handing.addEventListener('click', () => hand(assignment));
      item.append(label, opening, handing);
      return item;
    }));
  }

  // What the pupil last heard from the server, for when there is no network.
  const kKnown = 'vellumo-class-known';
  const known = () => JSON.parse(localStorage.getItem(kKnown) || 'null');

  async function showClass() {
    let state;
    try {
      const me = await api('GET', 'api/me');
      const pupil = me.status === 200 && me.json.pupil;
      state = pupil ? { pupil, assignments: (await api('GET', 'api/assignments')).json || [],
        sent: ((await api('GET', 'api/results')).json || []).map((result) => [result.assignment, Math.round(result.score)]) } : null;
      if (state) localStorage.setItem(kKnown, JSON.stringify(state));
      else localStorage.removeItem(kKnown);
    } catch {
      state = known();  // offline: the assignments as they were last seen
    }
    $('classJoin').hidden = Boolean(state);
    $('classWork').hidden = !state;
    if (!state) return;
    $('classHello').textContent = `${state.pupil.name}，这是你的班级作业：`;
    assignments = state.assignments;
    sent = new Map();
    // Kept by an older page, an entry is the assignment's id alone.
    for (const entry of state.sent) handedIn(...(Array.isArray(entry) ? entry : [entry, 0]));
    show();
  }

  async function start() {
    // Only where the page comes from a class server: elsewhere there is no class to join.
    let me = null;
    try {
      me = await fetch('api/me', { credentials: 'same-origin' });
    } catch {
      // Offline: a pupil of a class still has their assignments.
    }
    if (me ? me.status !== 200 && me.status !== 401 : known() === null) return;
    $('classButton').hidden = false;
    $('classButton').addEventListener('click', () => {
      $('classPanel').hidden = !$('classPanel').hidden;
      if (!$('classPanel').hidden) showClass();
    });
    $('classJoin').addEventListener('submit', async (event) => {
      event.preventDefault();
      const values = Object.fromEntries(new FormData(event.target).entries());
      const joined = await api('POST', 'api/join', values);
      if (joined.status !== 201) {
        tools.notice(joined.json?.error === 'no class has that code' ? '没有这个班级代码' : `没有加入（${joined.status}）`);
        return;
      }
      showClass();
    });
    addEventListener('online', () => {
      retryMs = kFirstRetryMs;
      sync();
    });
    sync();
  }

  return { start, sync };
};
