'use strict';
// The lessons the learner opened, kept on the device in the origin's private file system, one
// folder each: listed again after a reload, offline as well. A lesson is kept whole or not at all:
// when the browser's storage is full, what was written of it is taken away again.
window.VellumoKept = (() => {
  const folderNamed = async (name) => {
    if (!navigator.storage || !navigator.storage.getDirectory) throw new Error('no private storage');
    return (await navigator.storage.getDirectory()).getDirectoryHandle(name, { create: true });
  };
  const folder = () => folderNamed('lessons');

  async function write(into, parts, bytes) {
    let at = into;
    for (const part of parts.slice(0, -1)) at = await at.getDirectoryHandle(part, { create: true });
    const file = await at.getFileHandle(parts[parts.length - 1], { create: true });
    const writable = await file.createWritable();
    try {
      await writable.write(bytes);
      await writable.close();
    } catch (error) {
      await writable.abort().catch(() => {});
      throw error;
    }
  }

  async function read(at, prefix, into) {
    for await (const [name, entry] of at.entries()) {
      if (entry.kind === 'directory') {
        await read(entry, `${prefix}${name}/`, into);
      } else {
        into.push({ path: prefix + name, bytes: new Uint8Array(await (await entry.getFile()).arrayBuffer()) });
      }
    }
    return into;
  }

  // One thing at a time: a file read while it is written fails, and a file written into a lesson
  // must come after the lesson's folder.
  let queue = Promise.resolve();
  const inTurn = (work) => (...args) => {
    const run = queue.then(() => work(...args));
    queue = run.catch(() => {});
    return run;
  };

  const isFull = (error) => error && (error.name === 'QuotaExceededError' ||
    /quota/i.test(String(error.message)));

  return {
    // Keeps `files` ({parts, bytes}, the parts of each path in the lesson's folder) as `name`.
    // Rejects with `full` set when there is no room; nothing of the lesson is kept then.
    keep: inTurn(async (name, files) => {
      const lessons = await folder();
      const lesson = await lessons.getDirectoryHandle(name, { create: true });
      try {
        for (const { parts, bytes } of files) await write(lesson, parts, bytes);
      } catch (error) {
        await lessons.removeEntry(name, { recursive: true }).catch(() => {});
        error.full = isFull(error);
        throw error;
      }
    }),
    // One file of kept lesson `name` written anew (a lesson text saved), when the lesson is kept.
    keepFile: inTurn(async (name, parts, bytes) => {
      const lessons = await folder();
      const lesson = await lessons.getDirectoryHandle(name).catch(() => null);
      if (lesson !== null) await write(lesson, parts, bytes);
    }),
    // Every lesson kept: [{name, files: [{path, bytes}]}].
    all: inTurn(async () => {
      const lessons = await folder();
      const kept = [];
      for await (const [name, entry] of lessons.entries()) {
        if (entry.kind === 'directory') kept.push({ name, files: await read(entry, '', []) });
      }
      return kept;
    }),
    remove: inTurn(async (name) => {
      await (await folder()).removeEntry(name, { recursive: true });
    }),
    // The learner's own files (shadowing's takes), by their path: [{path, bytes}].
    learnerFiles: inTurn(async () => read(await folderNamed('learner'), '', [])),
    keepLearnerFile: inTurn(async (path, bytes) => {
      await write(await folderNamed('learner'), path.split('/'), bytes);
    }),
    forgetLearnerFile: inTurn(async (path) => {
      const parts = path.split('/');
      let at = await folderNamed('learner');
      for (const part of parts.slice(0, -1)) at = await at.getDirectoryHandle(part);
      await at.removeEntry(parts[parts.length - 1]);
    }),
    // Bytes the page's storage takes, and how many it may.
    async usage() {
      const { usage = 0, quota = 0 } = navigator.storage && navigator.storage.estimate
        ? await navigator.storage.estimate() : {};
      return { used: usage, quota };
    },
  };
})();
