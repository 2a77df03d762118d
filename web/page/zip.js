'use strict';
// Reads a lesson pack in a .zip: its entries' paths and bytes. Names are decoded as the archive
// says (UTF-8 when flagged), else as UTF-8 when they are, else as GBK, as Chinese archives carry
// them. Deflated entries are inflated by the browser's own DecompressionStream. Every entry and the
// whole are bounded: a pack that would unpack beyond the bound is refused, never half-read.
const VellumoZip = (() => {
  const kMostBytes = 512 * 1024 * 1024;
  const kMostEntries = 20000;

  function nameOf(bytes, utf8Flagged) {
    if (utf8Flagged) return new TextDecoder('utf-8').decode(bytes);
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch {
      return new TextDecoder('gbk').decode(bytes);
    }
  }

  function endOfDirectory(view) {
    const lowest = Math.max(0, view.byteLength - 22 - 65535);
    for (let at = view.byteLength - 22; at >= lowest; --at) {
      if (view.getUint32(at, true) === 0x06054b50) return at;
    }
    throw new Error('不是 zip 文件');
  }

  async function inflate(bytes, size) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    const out = new Uint8Array(size);
    let filled = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (filled + value.length > size) {
        await reader.cancel();
        throw new Error('zip 条目比它声明的大');
      }
      out.set(value, filled);
      filled += value.length;
    }
    return filled === size ? out : out.subarray(0, filled);
  }

  // [{ path, bytes }] for the archive's files (folders, encrypted entries and links left out).
  // Stored entries are views of `buffer`, not copies: a pack of recordings is held once.
  // `shown(done, count)` as the entries are read.
  async function entries(buffer, shown = () => {}) {
    const view = new DataView(buffer);
    const end = endOfDirectory(view);
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    if (count === 0xffff || at === 0xffffffff) throw new Error('不支持 ZIP64 格式的 zip');
    if (count > kMostEntries) throw new Error('zip 条目太多');
    const found = [];
    let total = 0;
    for (let i = 0; i < count; ++i) {
      if (at + 46 > view.byteLength || view.getUint32(at, true) !== 0x02014b50) {
        throw new Error('zip 目录已损坏');
      }
      const flags = view.getUint16(at + 8, true);
      const method = view.getUint16(at + 10, true);
      const packed = view.getUint32(at + 20, true);
      const size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const extraLength = view.getUint16(at + 30, true);
      const commentLength = view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = nameOf(new Uint8Array(buffer, at + 46, nameLength), (flags & 0x800) !== 0);
      at += 46 + nameLength + extraLength + commentLength;
      if (name.endsWith('/') || (flags & 1) !== 0) continue;
      total += size;
      if (size > kMostBytes || total > kMostBytes) throw new Error('zip 解开后太大');
      if (local + 30 > view.byteLength || view.getUint32(local, true) !== 0x04034b50) {
        throw new Error('zip 条目已损坏');
      }
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (start + packed > view.byteLength) throw new Error('zip 条目已损坏');
      const data = new Uint8Array(buffer, start, packed);
      if (method === 0) found.push({ path: name, bytes: data });
      else if (method === 8) found.push({ path: name, bytes: await inflate(data, size) });
      shown(i + 1, count);
    }
    return found;
  }

  return { entries };
})();
