// The web page's two layouts as a learner sees them, a few seconds into the demo lesson:
// node scripts/screenshot-web.mjs SITE OUT_FOLDER  → vellumo-web-wide.png, vellumo-web-phone.png
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser, serve } from '../tests/web/browser.mjs';

const [site, out] = process.argv.slice(2);
const server = await serve(site);
try {
  for (const [name, size] of [['wide', { width: 1280, height: 760 }],
    ['phone', { width: 390, height: 844, mobile: true }]]) {
    // A browser each: a tab left playing behind another would be the page in the background.
    const browser = Browser.launch();
    try {
      const tab = await browser.open(server.url, size);
      await tab.until(`document.getElementById('player').currentTime > 9.8`, 'the third line', 20000);
      writeFileSync(join(out, `vellumo-web-${name}.png`), await tab.screenshot());
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.close();
}
