// The game in a phone's browser: Debian's Chromium (the one on PATH, never a downloaded one), driven by
// playwright-core as a portrait phone with touch. Loads the page with no console error, sees the first
// frame drawn, drags the worker with one finger, hears the sound start with that first touch, names a
// road through the HTML text box, survives a lost WebGL context, finds money, roads and names again
// after a reload, and starts afresh, saying so, over storage that holds garbage or refuses writes.
// `node tests/phone.test.mjs [BUILD_DIR [OUT_DIR]]`: BUILD_DIR holds index.html and blacktop.*
// (default ../build/web/app); screenshots and figures go to OUT_DIR (default BUILD_DIR/../browser-test).
import { existsSync, mkdirSync, writeFileSync, statSync } from 'node:fs';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, devices } from 'playwright-core';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = resolve(process.argv[2] || join(here, '../../build/web/app'));
const outDir = resolve(process.argv[3] || join(buildDir, '../browser-test'));
const phone = devices['Pixel 7'];
// The screen the headless runner's scripts are written for; the joystick reads directions, so a drag
// scaled to the phone's canvas walks the same way.
const SCRIPT_SCREEN = { width: 540, height: 960 };
const ROAD = 'Road1';
const NAME = 'Main Street 大街';

function fail(message) {
  throw new Error(message);
}

function findOnPath(name) {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(folder, name);
    if (folder && existsSync(candidate)) return candidate;
  }
  return null;
}

const chromiumPath = findOnPath('chromium') || fail('no chromium on PATH (Debian package "chromium")');
if (!existsSync(join(buildDir, 'blacktop.wasm'))) fail(`no web build in ${buildDir}: build the "web" preset`);
mkdirSync(outDir, { recursive: true });

const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: chromiumPath, args });
const figures = {};
const consoleErrors = [];
let passed = false;

try {
  const context = await browser.newContext({ ...phone });
  const page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  const touch = await context.newCDPSession(page);

  const state = () => page.evaluate(() => Module.blacktopState());
  const waitFor = async (what, test, timeout = 60000) => {
    const start = Date.now();
    for (;;) {
      const current = await state().catch(() => null);
      if (current && test(current)) return current;
      if (Date.now() - start > timeout) fail(`timed out waiting for ${what}; last state: ${JSON.stringify(current)}`);
      await page.waitForTimeout(50);
    }
  };
  const road = (s) => s.roads.find((r) => r.name === ROAD) || fail(`no ${ROAD} in ${JSON.stringify(s.roads)}`);
  // Screen pixels (y up) of the game's canvas to the page's CSS pixels.
  const toPage = async ([x, y]) => {
    const box = await page.locator('#canvas').boundingBox();
    const [width, height] = (await state()).page.screen;
    return { x: box.x + (x * box.width) / width, y: box.y + ((height - y) * box.height) / height };
  };
  const fromScript = async (x, y) => {
    const [width, height] = (await state()).page.screen;
    return toPage([(x * width) / SCRIPT_SCREEN.width, (y * height) / SCRIPT_SCREEN.height]);
  };
  const finger = (type, point) =>
    touch.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ ...point, id: 1 }] : [] });
  const tap = async (point) => {
    await finger('touchStart', point);
    await page.waitForTimeout(120);
    await finger('touchEnd', null);
  };
  const press = async (key) => {
    await page.keyboard.press(key);
    await page.waitForTimeout(80);  // one press a frame
  };

  // Load: the first frame drawn, the game playing, nothing said in error.
  await page.goto(url);
  await page.waitForFunction(() => {
    try { return Module.blacktopState().page.framesShown > 0; } catch (e) { return false; }
  }, null, { polling: 'raf', timeout: 60000 });
  figures.firstFrameMilliseconds = Math.round(await page.evaluate(() => performance.now()));
  await waitFor('the game to play', (s) => s.gameState === 'Playing');
  const atStart = await state();
  // Sound waits for the first touch, as browsers require.
  if (atStart.page.audio !== 'waiting') fail(`the audio is ${atStart.page.audio} before any touch`);
  const pixels = await page.screenshot({ path: join(outDir, 'phone-start.png') });
  if (pixels.length < 20000) fail(`the first screenshot is nearly blank (${pixels.length} bytes of PNG)`);

  const fpsStart = await state();
  await page.waitForTimeout(5000);
  const fpsEnd = await state();
  figures.framesPerSecond = +(((fpsEnd.page.framesShown - fpsStart.page.framesShown) * 1000) / 5000).toFixed(1);

  // One finger drags from the middle, up the screen: the worker walks, and on to the road to paint it.
  await press('Digit6');  // roads finish at 90 % painted
  for (let i = 0; i < 10; ++i) await press('Digit4');  // asphalt on the worker's back
  await waitFor('asphalt on the back', (s) => s.worker.carries.Asphalt > 0, 10000);
  await finger('touchStart', await fromScript(270, 350));
  await page.waitForTimeout(50);
  await finger('touchMove', await fromScript(266, 385));
  await page.waitForTimeout(50);
  await finger('touchMove', await fromScript(262, 420));
  await page.waitForTimeout(1000);
  const walked = await state();
  const moved = Math.hypot(walked.worker.position[0] - atStart.worker.position[0],
                           walked.worker.position[2] - atStart.worker.position[2]);
  if (!(moved > 1)) fail(`a one-finger drag moved the worker ${moved} units`);
  figures.dragMovedWorker = +moved.toFixed(2);
  await waitFor(`${ROAD} to be paved`, (s) => road(s).type === 'AsphaltRoad', 90000);
  await finger('touchEnd', null);
  await waitFor('the audio to start after the first touch', (s) => s.page.audio === 'running', 5000);
  await page.screenshot({ path: join(outDir, 'phone-paved.png') });

  // The name form: a tap on its field opens the HTML box over it; typed text and an input method's
  // committed characters reach the field, Enter ends the editing, the form's button names the road.
  const field = '[UI]/Main/RoadNamespace/NameInput';
  // The form scales up after a delay; a tap before it is whole lands beside the field, so tap again.
  const box = page.locator('#textbox');
  for (let attempt = 1; !(await box.isVisible()); ++attempt) {
    if (attempt > 10) fail(`tapping ${field} shows no text box`);
    const fieldCentre = await page.evaluate((path) => Module.blacktopControl(path), field);
    if (!fieldCentre) fail(`no ${field} on the screen`);
    await tap(await toPage(fieldCentre));
    await page.waitForTimeout(500);
  }
  if (!(await box.evaluate((element) => element === document.activeElement))) fail('the text box has no focus');
  await page.keyboard.type('Main Street');
  await page.keyboard.insertText(' 大街');
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(outDir, 'phone-naming.png') });
  await page.keyboard.press('Enter');
  await box.waitFor({ state: 'hidden', timeout: 10000 });
  const button = await page.evaluate(() => Module.blacktopControl('[UI]/Main/RoadNamespace/NameBtn'));
  if (!button) fail('no name button on the screen');
  await tap(await toPage(button));
  await waitFor(`${ROAD} named "${NAME}"`, (s) => road(s).displayName === NAME, 10000);

  // Money, then a lost WebGL context that comes back: the game plays on with all of it.
  await press('Digit1');
  const rich = await waitFor('money from the debug key', (s) => s.money >= 1000, 10000);
  await page.evaluate(() => {
    const lose = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 300);
  });
  const restored = await waitFor('the WebGL context to be restored',
                                 (s) => s.page.contextsRestored === 1, 20000);
  await waitFor('frames after the restore', (s) => s.page.framesShown > restored.page.framesShown + 5, 20000);
  const after = await state();
  if (after.money !== rich.money || road(after).displayName !== NAME) fail('the lost context cost the game its state');
  await page.waitForTimeout(2000);
  await page.screenshot({ path: join(outDir, 'phone-named.png') });

  // A reload finds the progress in the browser's storage.
  await page.reload();
  const reloaded = await waitFor('the game to play again', (s) => s.gameState === 'Playing' && s.page.framesShown > 0);
  if (reloaded.money !== rich.money) fail(`money after the reload: ${reloaded.money}, before: ${rich.money}`);
  if (road(reloaded).type !== 'AsphaltRoad') fail(`${ROAD} after the reload: ${road(reloaded).type}`);
  if (road(reloaded).displayName !== NAME) fail(`${ROAD}'s name after the reload: "${road(reloaded).displayName}"`);

  if (consoleErrors.length) fail(`console errors:\n  ${consoleErrors.join('\n  ')}`);
  await context.close();

  // Storage that holds garbage, or that refuses every write: said in the console, a fresh game plays.
  const badStorage = [
    { what: 'garbage in the storage', said: 'holds no readable settings',
      seed: () => localStorage.setItem('blacktop.settings', '{not json'),
      after: async (p) => { if ((await p.evaluate(() => localStorage.getItem('blacktop.settings.corrupt'))) !== '{not json')
                              fail('the garbage was not kept aside'); } },
    { what: 'storage that refuses writes', said: 'refused the settings',
      seed: () => { Storage.prototype.setItem = () => { throw new DOMException('no room', 'QuotaExceededError'); }; },
      after: async () => {} },
  ];
  for (const bad of badStorage) {
    const fresh = await browser.newContext({ ...phone });
    await fresh.addInitScript(bad.seed);
    const said = [];
    const other = await fresh.newPage();
    other.on('console', (message) => { if (message.type() === 'error') said.push(message.text()); });
    await other.goto(url);
    await other.waitForFunction(() => {
      try { const s = Module.blacktopState(); return s.gameState === 'Playing' && s.page.framesShown > 10; } catch (e) { return false; }
    }, null, { timeout: 60000 });
    const freshState = await other.evaluate(() => Module.blacktopState());
    if (freshState.money !== 0) fail(`${bad.what}: the game did not start afresh`);
    if (!said.some((line) => line.includes(bad.said))) fail(`${bad.what}: not said; the console said ${JSON.stringify(said)}`);
    await bad.after(other);
    await fresh.close();
  }
  for (const file of ['blacktop.wasm', 'blacktop.js', 'blacktop.data'])
    figures[file] = statSync(join(buildDir, file)).size;
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`browser test passed: ${JSON.stringify(figures)}`);
  passed = true;
} catch (error) {
  console.error(`browser test failed: ${error.message}`);
  if (consoleErrors.length) console.error(`console errors:\n  ${consoleErrors.join('\n  ')}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(passed ? 0 : 1);
