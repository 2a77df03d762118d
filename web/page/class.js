'use strict';
// The teacher's page of the class link: sign in, classes and their codes, assignments from the
// shelf, and per assignment who has done it, how well, when, their takes beside the lesson's own
// recording, and the words the class missed most; the class's code renewed, joining closed, pupils
// removed many at once, the class deleted. Every text from the server is shown as text.
(() => {
  const $ = (id) => document.getElementById(id);
  const kPractice = { listen: '听读', shadowing: '跟读', dictation: '听写' };
  let shown = null;  // the class shown

  async function api(method, path, body = undefined) {
    const response = await fetch(path, {
      method,
      headers: { 'X-Vellumo': '1', 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      credentials: 'same-origin',
    });
    const text = await response.text();
    let json = null;
    try { json = JSON.parse(text); } catch { /* not JSON */ }
    return { status: response.status, json };
  }

  const say = (text) => { $('notice').textContent = text; };
  const element = (tag, text = '', attributes = {}) => {
    const made = document.createElement(tag);
    made.textContent = text;
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
    return made;
  };
  const when = new Intl.DateTimeFormat('zh-CN', { dateStyle: 'short', timeStyle: 'short' });
  const clock = (seconds) => `${Math.floor(seconds / 60)}:${String(Math.round(seconds % 60)).padStart(2, '0')}`;

  async function showMe() {
    const me = await api('GET', '/api/me');
    if (me.status === 200 && me.json.teacher) {
      $('who').textContent = me.json.teacher.name;
      $('signOut').hidden = false;
      $('signing').hidden = true;
      $('teaching').hidden = false;
      $('invitation').textContent = (await api('GET', '/api/invitation')).json?.invitation || '';
      await showClasses();
    } else if (me.status === 401 || (me.status === 200 && me.json.pupil)) {
      // The first teacher signs up alone; the others with a colleague's invitation code.
      $('invitationField').hidden = !(await api('GET', '/api/sign-up')).json?.invitationNeeded;
      $('signing').hidden = false;
      $('teaching').hidden = true;
    } else {
      say('这个网站上没有班级服务器（vellumo-class）。');
    }
  }

  async function showClasses() {
    const classes = (await api('GET', '/api/classes')).json || [];
    $('classes').replaceChildren(...classes.map((row) => {
      const button = element('button', row.name, { type: 'button', 'aria-pressed': String(shown === row.id) });
      button.addEventListener('click', () => showClass(row));
      return button;
    }));
    const again = classes.find((row) => row.id === shown);
    if (again) await showClass(again);
    else $('classView').hidden = true;
  }

  async function showClass(row) {
    shown = row.id;
    for (const button of $('classes').children) {
      button.setAttribute('aria-pressed', String(button.textContent === row.name));
    }
    $('classView').hidden = false;
    $('className').textContent = row.name;
    $('classCode').textContent = row.code;
    $('joiningOpen').checked = row.joining;
    $('csvLink').href = `/api/classes/${row.id}/results.csv`;
    const [shelf, report] = await Promise.all([api('GET', '/api/shelf'),
      api('GET', `/api/classes/${row.id}/results`)]);
    $('lessonChoice').replaceChildren(...(shelf.json?.lessons || []).map((lesson) =>
      element('option', lesson, { value: lesson })));
    showReport(report.json);
  }

  // Each pupil's last result of an assignment, with how many they handed in and their best score:
  // the table says where each pupil stands, a try again adding no row (the CSV has every one).
  function lastOfEachPupil(results) {
    const byPupil = new Map();
    for (const done of results) {
      const seen = byPupil.get(done.pupil);
      byPupil.set(done.pupil, {
        done: !seen || done.at >= seen.done.at ? done : seen.done,
        tries: (seen?.tries ?? 0) + 1,
        best: Math.max(seen?.best ?? 0, done.score),
      });
    }
    return [...byPupil.values()];
  }

  function showReport(report) {
    $('allPupils').checked = false;
    $('pupils').replaceChildren(...report.pupils.map((pupil) => {
      const item = element('li');
      const chosen = element('input', '', { type: 'checkbox', 'aria-label': `选中 ${pupil.name}` });
      chosen.dataset.pupil = String(pupil.id);
      item.append(chosen, ' ', element('span', pupil.name));
      const remove = element('button', '删除', { type: 'button', 'aria-label': `删除 ${pupil.name}` });
      remove.addEventListener('click', async () => {
        if (!window.confirm(`删除学生「${pupil.name}」和他的全部练习记录吗？`)) return;
        const removed = await api('DELETE', `/api/pupils/${pupil.id}`);
        if (removed.status !== 200) say(removed.json?.error || '没有删除');
        await showClasses();
      });
      item.append(' ', remove);
      return item;
    }));
    $('assignments').replaceChildren(...report.assignments.map((assignment) => {
      const part = element('section');
      part.className = 'assignment';
      part.append(element('h3', `${assignment.lesson} · ${kPractice[assignment.practice]} · 截止 ${assignment.due}`));
      const table = element('table');
      // A listening's score is the share of the lesson's sentences heard.
      const scoreHead = assignment.practice === 'listen' ? '听完 %' : '得分';
      table.append(...[['学生', scoreHead, '用时', '完成时间', '录音']].map((cells) => {
        const head = element('tr');
        head.append(...cells.map((cell) => element('th', cell)));
        return head;
      }));
      for (const { done, tries, best } of lastOfEachPupil(assignment.done)) {
        const line = element('tr');
        const fluency = done.details.fluency;
        const score = String(Math.round(done.score)) +
          (tries > 1 ? `（交了 ${tries} 次${best > done.score ? `，最好 ${Math.round(best)}` : ''}）` : '') +
          (fluency && fluency.wordsPerMinute > 0 ? ` · 语速 ${fluency.wordsPerMinute}（原声 ${fluency.speakerWordsPerMinute}）` +
            (fluency.pauses > 0 ? ` · 停顿 ${fluency.pauses} 次` : '') : '');
        line.append(element('td', done.name), element('td', score),
          element('td', clock(done.seconds)), element('td', when.format(new Date(done.at * 1000))));
        const takes = element('td');
        if (done.take) {
          // The pupil's take beside the line it shadows in the lesson's own recording (the whole
          // recording when the result does not say which), to hear one after the other; the
          // lesson's path encoded part by part, so that a '#' or '?' in it stays in it.
          const line = done.details.lineFromMs >= 0
            ? `#t=${done.details.lineFromMs / 1000},${done.details.lineToMs / 1000}` : '';
          takes.append(element('span', '学生 '), element('audio', '', { controls: '', preload: 'none',
            src: `/api/takes/${done.take}` }), element('span', ' 原句 '), element('audio', '', {
            controls: '', preload: 'none',
            src: `/shelf/${assignment.lesson.split('/').map(encodeURIComponent).join('/')}${line}` }));
        }
        line.append(takes);
        table.append(line);
      }
      part.append(table);
      const doneBy = new Set(assignment.done.map((done) => done.pupil));
      const waiting = report.pupils.filter((pupil) => !doneBy.has(pupil.id)).map((pupil) => pupil.name);
      if (waiting.length > 0) part.append(element('p', `未完成：${waiting.join('、')}`));
      if (assignment.missed.length > 0) {
        part.append(element('p', `全班最常错的词：${assignment.missed.map((m) => `${m.word} (${m.count})`).join('，')}`,
          { class: 'missed' }));
      }
      return part;
    }));
  }

  const formValues = (form) => Object.fromEntries(new FormData(form).entries());
  // What a form's refusal means, said in the teacher's words.
  const kRefused = { signUpForm: '邀请码不对：请向已注册的老师要邀请码', passwordForm: '现在的密码不对' };
  async function submitted(event, send) {
    event.preventDefault();
    say('');
    const answer = await send(formValues(event.target));
    if (answer.status >= 400) {
      say(answer.status === 429 ? '错误太多次，请稍后再试'
        : (answer.status === 403 && kRefused[event.target.id]) || answer.json?.error || `没有完成（${answer.status}）`);
      return false;
    }
    return true;
  }

  $('signInForm').addEventListener('submit', async (event) => {
    if (await submitted(event, (values) => api('POST', '/api/sessions', values))) showMe();
  });
  $('signUpForm').addEventListener('submit', async (event) => {
    if (await submitted(event, (values) => api('POST', '/api/teachers', values))) showMe();
  });
  $('newClassForm').addEventListener('submit', async (event) => {
    if (await submitted(event, (values) => api('POST', '/api/classes', values))) {
      event.target.reset();
      showClasses();
    }
  });
  $('newAssignmentForm').addEventListener('submit', async (event) => {
    if (await submitted(event, (values) => api('POST', `/api/classes/${shown}/assignments`, values))) {
      showClasses();
    }
  });
  $('passwordForm').addEventListener('submit', async (event) => {
    if (await submitted(event, (values) => api('POST', '/api/password', values))) {
      event.target.reset();
      $('passwordChange').open = false;
      say('密码已修改，其他设备上的登录已退出');
    }
  });
  $('renewInvitation').addEventListener('click', async () => {
    if (!window.confirm('换一个邀请码吗？旧的邀请码将不能再用来注册。')) return;
    const renewed = await api('POST', '/api/invitation');
    if (renewed.status === 200) $('invitation').textContent = renewed.json.invitation;
    else say(renewed.json?.error || '没有换成');
  });
  // The class shown, changed by the teacher: the answer said when it is refused.
  async function changeClass(method, path, body = undefined) {
    const answer = await api(method, `/api/classes/${shown}${path}`, body);
    if (answer.status !== 200) say(answer.json?.error || `没有完成（${answer.status}）`);
    await showClasses();
    return answer.status === 200;
  }
  $('renewCode').addEventListener('click', async () => {
    if (!window.confirm('换一个加入代码吗？旧的代码将不能再用来加入，已加入的学生不受影响。')) return;
    await changeClass('POST', '/code');
  });
  $('joiningOpen').addEventListener('change', (event) =>
    changeClass('POST', '/joining', { open: event.target.checked }));
  $('allPupils').addEventListener('change', (event) => {
    for (const box of $('pupils').querySelectorAll('input[type=checkbox]')) box.checked = event.target.checked;
  });
  $('removePupils').addEventListener('click', async () => {
    const pupils = [...$('pupils').querySelectorAll('input[type=checkbox]:checked')]
      .map((box) => Number(box.dataset.pupil));
    if (pupils.length === 0) { say('请先选中要删除的学生'); return; }
    if (!window.confirm(`删除选中的 ${pupils.length} 个学生和他们的全部练习记录吗？`)) return;
    await changeClass('POST', '/remove-pupils', { pupils });
  });
  $('removeClass').addEventListener('click', async () => {
    if (!window.confirm(`删除班级「${$('className').textContent}」和它的全部学生、作业和练习记录吗？这不能撤销。`)) return;
    if (await changeClass('DELETE', '')) shown = null;
  });
  $('signOut').addEventListener('click', async () => {
    await api('DELETE', '/api/sessions');
    location.reload();
  });
  showMe();
})();
