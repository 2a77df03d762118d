// Test pages in the formats scanners and lesson packs use, written byte by byte so that no library's
// writer decides their form, and the pixels of a PNG screenshot read back.
// The page, 256 pixels square: the top left quarter ink, the top right paper, the bottom half ink
// and paper columns one pixel wide, as fine print is.
import { deflateSync, inflateSync } from 'node:zlib';

export const kPageSide = 256;

export const pageInk = (x, y) => (y < kPageSide / 2 ? x < kPageSide / 2 : x % 2 === 0);

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xFF] ^ (crc >>> 8);
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(4);
  head.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([head, typed, crc]);
}

// A PNG of few colours: `colourType` 0 (grey) or 3 (palette) at `depth` bits a pixel, ink and paper
// written as the samples `inkSample` and `paperSample`.
export function pagePng(colourType, depth, palette, inkSample, paperSample) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(kPageSide, 0);
  header.writeUInt32BE(kPageSide, 4);
  header[8] = depth;
  header[9] = colourType;
  const rowBytes = Math.ceil((kPageSide * depth) / 8);
  const rows = Buffer.alloc((rowBytes + 1) * kPageSide);
  for (let y = 0; y < kPageSide; ++y) {
    const row = y * (rowBytes + 1) + 1;  // after the row's filter byte, 0: none
    for (let x = 0; x < kPageSide; ++x) {
      const sample = pageInk(x, y) ? inkSample : paperSample;
      const bit = x * depth;
      rows[row + (bit >> 3)] |= sample << (8 - depth - (bit & 7));
    }
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]),
    chunk('IHDR', header), ...(palette ? [chunk('PLTE', Buffer.from(palette))] : []),
    chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

// A BMP, bottom row first: 1 bit a pixel with a black and white palette, or 24 bits.
export function pageBmp(depth) {
  const rowBytes = Math.ceil((kPageSide * depth) / 32) * 4;
  const paletteBytes = depth === 1 ? 8 : 0;
  const offset = 14 + 40 + paletteBytes;
  const file = Buffer.alloc(offset + rowBytes * kPageSide);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(offset, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(kPageSide, 18);
  file.writeInt32LE(kPageSide, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(depth, 28);
  file.writeUInt32LE(rowBytes * kPageSide, 34);
  if (depth === 1) file.writeUInt32LE(0x00FFFFFF, 58);  // colour 0 black, colour 1 white
  for (let y = 0; y < kPageSide; ++y) {
    const row = offset + (kPageSide - 1 - y) * rowBytes;
    for (let x = 0; x < kPageSide; ++x) {
      const ink = pageInk(x, y);
      if (depth === 1) {
        if (!ink) file[row + (x >> 3)] |= 0x80 >> (x & 7);
      } else {
        file.fill(ink ? 0 : 255, row + 3 * x, row + 3 * x + 3);
      }
    }
  }
  return file;
}

// A two-colour GIF. Its LZW codes stay 3 bits wide: a clear code before every two pixels keeps the
// table from growing, which any decoder reads.
export function pageGif() {
  const codes = [];
  for (let i = 0; i < kPageSide * kPageSide; ++i) {
    if (i % 2 === 0) codes.push(4);
    const x = i % kPageSide;
    codes.push(pageInk(x, (i - x) / kPageSide) ? 0 : 1);
  }
  codes.push(5);
  const packed = [];
  let bits = 0;
  let held = 0;
  for (const code of codes) {
    bits |= code << held;
    held += 3;
    while (held >= 8) {
      packed.push(bits & 0xFF);
      bits >>= 8;
      held -= 8;
    }
  }
  if (held > 0) packed.push(bits & 0xFF);
  const blocks = [];
  for (let at = 0; at < packed.length; at += 255) {
    const block = packed.slice(at, at + 255);
    blocks.push(block.length, ...block);
  }
  const side = [kPageSide & 0xFF, kPageSide >> 8];
  return Buffer.from([...Buffer.from('GIF89a', 'latin1'), ...side, ...side, 0x80, 0, 0,
    0, 0, 0, 255, 255, 255,
    0x2C, 0, 0, 0, 0, ...side, ...side, 0,
    2, ...blocks, 0, 0x3B]);
}

// The pixels of an 8-bit RGB or RGBA PNG, as a screenshot gives: { width, height, grey(x, y) }.
export function readPng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('not an 8-bit, non-interlaced PNG');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]}`);
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c;
      const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const add = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + i] = (x + add) & 0xFF;
    }
  }
  const grey = (x, y) => {
    const i = y * stride + x * channels;
    return (pixels[i] * 11 + pixels[i + 1] * 16 + pixels[i + 2] * 5) >> 5;
  };
  return { width, height, grey };
}
