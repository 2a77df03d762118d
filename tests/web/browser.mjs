// A headless chromium driven over the DevTools protocol on a pipe (no browser download, no
// WebSocket library), and a small static server for the page: what the page's tests need.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.jpg': 'image/jpeg', '.mp3': 'audio/mpeg',
  '.lrc': 'text/plain',
};

// Serves `root` on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve(root) {
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream' });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((closed) => {
      server.close(closed);
      server.closeAllConnections();
    }),
  })));
}

export class Browser {
  static launch(extraArguments = []) {
    const profile = mkdtempSync(join(tmpdir(), 'vellumo-chromium-'));
    // The sound goes to the browser's own silent output, which takes it at a sound card's pace:
    // an ALSA device set up for another program (test.sh's null device for wine) has no clock,
    // and the recording would play as fast as it decodes.
    const environment = { ...process.env };
    delete environment.ALSA_CONFIG_PATH;
    const child = spawn(process.env.CHROMIUM || 'chromium', [
      '--disable-audio-output',
      '--headless=new', '--remote-debugging-pipe', '--no-sandbox', '--disable-gpu',
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
      ...extraArguments, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], env: environment });
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.stderr = '';
    child.stdio[2].on('data', (data) => { this.stderr += data; });
    let pending = '';
    child.stdio[4].on('data', (data) => {
      pending += data.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { done, failed, method } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) failed(new Error(`${method}: ${message.error.message}`));
          else done(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(`${JSON.stringify(message)}\0`);
    return new Promise((done, failed) => this.waiting.set(id, { done, failed, method }));
  }

  // A new tab at `url`, its page loaded, in a context of its own: no storage, cache or service
  // worker of another tab's.
  async open(url, { width = 1280, height = 800, mobile = false } = {}) {
    const { browserContextId } = await this.send('Target.createBrowserContext');
    const { targetId } = await this.send('Target.createTarget',
      { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this, sessionId, browserContextId);
    await tab.send('Page.enable');
    await tab.send('Runtime.enable');
    await tab.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: 1, mobile });
    if (mobile) await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true });
    await tab.navigate(url);
    return tab;
  }

  async close() {
    const exited = this.child.exitCode !== null ? Promise.resolve()
      : new Promise((done) => this.child.once('exit', done));
    await Promise.race([this.send('Browser.close').catch(() => {}),
      new Promise((done) => setTimeout(done, 3000))]);
    this.child.kill('SIGKILL');
    await exited;
    // The browser's helper processes may still be writing their last files into the profile.
    for (let attempt = 0; ; ++attempt) {
      try {
        rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (error) {
        if (attempt === 20) throw error;
        await new Promise((done) => setTimeout(done, 100));
      }
    }
  }
}

export class Tab {
  constructor(browser, sessionId, browserContextId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.browserContextId = browserContextId;
    this.errors = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown') {
        this.errors.push(message.params.exceptionDetails.exception?.description ||
          message.params.exceptionDetails.text);
      }
      if (message.method === 'Page.loadEventFired' && this.loaded) this.loaded();
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Closes the tab with its context.
  close() {
    return this.browser.send('Target.disposeBrowserContext',
      { browserContextId: this.browserContextId });
  }

  async navigate(url) {
    const loaded = new Promise((done) => { this.loaded = done; });
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = new Promise((done) => { this.loaded = done; });
    await this.send('Page.reload');
    await loaded;
  }

  // The value of `expression` in the page, awaited when it is a promise.
  async eval(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    }
    return result.value;
  }

  // Waits until `expression` is true in the page; fails with `what` after `ms`.
  async until(expression, what, ms = 10000) {
    const end = Date.now() + ms;
    for (;;) {
      if (await this.eval(expression)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }

  async click(x, y, button = 'left') {
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x, y, button, clickCount: 1 });
    }
  }

  // A key as a keyboard gives it: `key` as the browser names it, `code` and the key code for the
  // page's handlers, the text it types.
  async press(key, { code = '', keyCode = 0, text = '', modifiers = 0 } = {}) {
    await this.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', key, code,
      windowsVirtualKeyCode: keyCode, text, modifiers });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code,
      windowsVirtualKeyCode: keyCode, modifiers });
  }

  // Gives the file input `selector` the files at `paths`, as a file chooser would.
  async chooseFiles(selector, paths) {
    const { root } = await this.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await this.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    await this.send('DOM.setFileInputFiles', { nodeId, files: paths });
  }

  // The page as shown, as a PNG; only the rectangle `clip` ({ x, y, width, height }) when given.
  async screenshot(clip = undefined) {
    const { data } = await this.send('Page.captureScreenshot',
      { format: 'png', ...(clip ? { clip: { ...clip, scale: 1 } } : {}) });
    return Buffer.from(data, 'base64');
  }
}
