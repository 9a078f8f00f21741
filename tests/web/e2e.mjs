// The browser build played end to end in headless Chromium: the page loads and draws its first
// frame, a tap passes the title, a full house is tapped and the gold counter rises, villagers
// and workers walk, the page's run report holds the gold, and after a reload (the saves read
// back from IndexedDB) the gold is still there. Leaves a screenshot and prints the first-frame
// time, the frame figures and the download size.
//
//   node tests/web/e2e.mjs <dist-dir> [screenshot.png]
// Exit 0 passed, 1 failed, 77 skipped (no chromium, no playwright-core, no build).

import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { createRequire } from "node:module";
import { extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { execFileSync } from "node:child_process";

const SKIP = 77;
const repoRoot = resolve(new URL(".", import.meta.url).pathname, "../..");
const dist = resolve(process.argv[2] || "build-web/dist");
const screenshotPath = resolve(process.argv[3] || join(dist, "..", "e2e-phone.png"));

function skip(why) {
  console.log(`web e2e skipped: ${why}`);
  process.exit(SKIP);
}

function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  return null;
}

function loadPlaywright() {
  const require = createRequire(join(repoRoot, "web/package.json"));
  try {
    return require("playwright-core");
  } catch {
    return null;
  }
}

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                 ".data": "application/octet-stream" };

// A server for the built page on a free loopback port; only files of the folder itself.
function serve(folder) {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname).replace(/^\/+/, "") || "index.html";
    const file = join(folder, name);
    if (name.includes("..") || name.includes("/") || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-store" });
    response.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
  return ok;
}

const chromiumPath = findChromium();
if (!chromiumPath) skip("no chromium on PATH (apt-get install chromium, or set CHROMIUM)");
const playwright = loadPlaywright();
if (!playwright) skip("no playwright-core (scripts/web-setup.sh installs it into web/node_modules)");
if (!existsSync(join(dist, "index.html")) || !existsSync(join(dist, "island_village.wasm")))
  skip(`no browser build in ${dist} (scripts/web-build.sh)`);

const server = await serve(dist);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await playwright.chromium.launch({
  executablePath: chromiumPath,
  // Software WebGL, and no connection attempts of the browser's own (this machine is offline).
  args: ["--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
         "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});

// The project's demo save (three islands owned, the tutorial cleared), handed to the page before the game first
// reads its save folder; a folder that already holds a save is left alone.
function demoSave() {
  const demo = mkdtempSync(join(tmpdir(), "island-demo-"));
  execFileSync("bash", [join(repoRoot, "scripts/demo-save.sh"), join(demo, "save")]);
  const files = Object.fromEntries(["Load.json", "Map_Load.json"].map(
      (name) => [name, readFileSync(join(demo, "save", name), "utf8")]));
  rmSync(demo, { recursive: true, force: true });
  // A returning player: the first-run tutorial is behind them.
  files["settings.json"] = JSON.stringify({ Tutorial_Clear: 1 });
  return files;
}

// A fresh browser profile on the page, played by touch (a phone) or by mouse (a desktop).
async function openGame(contextOptions, byTouch) {
  const context = await browser.newContext(contextOptions);
  await context.addInitScript((files) => {
    window.islandSeedSaves = (FS, folder) => {
      if (FS.analyzePath(folder + "/Load.json").exists) return;
      for (const [name, text] of Object.entries(files)) FS.writeFile(folder + "/" + name, text);
    };
  }, demoSave());
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => { if (/island_village:|abort|RuntimeError|no picture is called/i.test(m.text())) problems.push(m.text()); });
  const g = {
    page, problems,
    gold: async () => {
      const [record, shown] = (await page.evaluate(() => UTF8ToString(Module._island_web_gold()))).split("\t");
      return { record: BigInt(record || "0"), shown };
    },
    title: () => page.evaluate(() => ["gone", "showing", "waiting"][Module._island_web_title()]),
    fullHouse: async () => {
      const text = await page.evaluate(() => UTF8ToString(Module._island_web_full_house()));
      if (!text) return null;
      const [x, y] = text.split("\t").map(Number);
      return { x, y };
    },
    // Where the villagers and workers on a navigation mesh stand: [[x, z], ...].
    walkers: () => page.evaluate(() => JSON.parse(UTF8ToString(Module._island_web_walkers()))),
    canvasBox: () => page.locator("#canvas").boundingBox(),
    // A tap (or a click) at a point of the canvas, in its CSS pixels.
    press: async (x, y) => {
      const box = await g.canvasBox();
      if (byTouch) await page.touchscreen.tap(box.x + x, box.y + y);
      else await page.mouse.click(box.x + x, box.y + y);
    },
    waitFor: async (seconds, probe) => {
      const end = Date.now() + seconds * 1000;
      while (Date.now() < end) {
        const value = await probe();
        if (value) return value;
        await page.waitForTimeout(200);
      }
      return null;
    },
    firstFrame: () => page.waitForFunction(() => window.islandFirstFrameMs !== undefined, null, { timeout: 60000 })
                          .then(() => page.evaluate(() => window.islandFirstFrameMs), () => null),
  };
  return g;
}

// The title fades in, takes one tap, fades out and is gone.
async function passTitle(g, how) {
  const waiting = await g.waitFor(30, async () => (await g.title()) === "waiting");
  let gone = null;
  if (waiting) {
    const box = await g.canvasBox();
    await g.press(box.width / 2, box.height / 2);
    gone = await g.waitFor(15, async () => (await g.title()) === "gone");
  }
  check(`${how} passes the title`, Boolean(waiting && gone), waiting ? (gone ? "" : "the title stayed") : "it never took a tap");
}

// Taps a house once it is full; the gold record and the HUD's counter both rise.
async function collectHouse(g, how) {
  const before = await g.gold();
  let collected = null;
  await g.waitFor(60, async () => {
    const at = await g.fullHouse();
    if (!at) return false;
    await g.press(at.x, at.y);
    collected = await g.waitFor(6, async () => {
      const now = await g.gold();
      return now.record > before.record && now.shown !== before.shown ? now : null;
    });
    return collected !== null;
  });
  check(`${how} on a full house raises the gold counter`, collected !== null,
        collected ? `${before.record} ("${before.shown}") -> ${collected.record} ("${collected.shown}")` : "");
  return collected || before;
}

// Villagers and workers stand on the navigation mesh and walk: one of them is elsewhere a few
// seconds later (the same walkers, in the same order, in both looks).
async function walkersMove(g) {
  let seen = 0, farthest = 0;
  const moved = await g.waitFor(40, async () => {
    const before = await g.walkers();
    await g.page.waitForTimeout(3000);
    const after = await g.walkers();
    seen = Math.max(seen, after.length);
    if (before.length === 0 || before.length !== after.length) return false;
    const distances = after.map(([x, z], i) => Math.hypot(x - before[i][0], z - before[i][1]));
    farthest = Math.max(...distances);
    return farthest > 0.5;
  });
  check("villagers and workers walk the navigation mesh", moved !== null,
        `${seen} on the mesh, the farthest walked ${farthest.toFixed(1)} units in 3 s`);
}

// The run report of the page (?report: the JSON --report writes on the desktop), read through
// the page's hook: its samples go on with the game and hold the gold collected.
async function runReport(g, collected) {
  await g.page.waitForTimeout(2000);
  const text = await g.page.evaluate(() => UTF8ToString(Module._island_web_report()));
  let report = null;
  try { report = JSON.parse(text); } catch {}
  const last = report && report.final && report.final.gold !== undefined ? BigInt(report.final.gold) : null;
  check("the page keeps a run report", report !== null && report.frames > 0 && report.samples.length > 1 &&
        last !== null && last >= collected.record,
        report ? `${report.frames} frames, ${report.samples.length} samples, ${report.events.length} events, gold ${last}`
               : "no report");
}

let exitCode = 1;
try {
  // A phone held upright, played by touch.
  const g = await openGame({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true,
                             isMobile: true }, true);
  const page = g.page;
  await page.goto(url + "?frame-stats&report=page&report-every=1");
  const firstMs = await g.firstFrame();
  check("the first frame is drawn", firstMs !== null, firstMs !== null ? `${Math.round(firstMs)} ms after the page opened` : "none in 60 s");
  await passTitle(g, "a tap");
  const collected = await collectHouse(g, "a tap");
  await walkersMove(g);
  await runReport(g, collected);

  // The figures of a few seconds of play, and the page's own animation-frame intervals.
  const intervals = await page.evaluate(() => new Promise((done) => {
    const times = [];
    const step = (t) => { times.push(t); if (times.length < 120) requestAnimationFrame(step); else done(times); };
    requestAnimationFrame(step);
  }));
  const gaps = intervals.slice(1).map((t, i) => t - intervals[i]).sort((a, b) => a - b);
  console.log(`animation frames: median ${gaps[gaps.length >> 1].toFixed(1)} ms, p95 ${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms`);
  const stats = await page.evaluate(() => UTF8ToString(Module._island_web_frame_stats()));
  console.log("frame figures (headless Chromium, software WebGL):\n" + stats.trim());
  await page.screenshot({ path: screenshotPath });
  console.log(`screenshot: ${screenshotPath}`);

  // The phone's pause saves and the saves reach IndexedDB; then the page is opened again.
  const kept = collected.record;
  // The page is hidden as a phone hides it (the browser says so through visibilitychange).
  const stored = await page.evaluate(() => new Promise((done) => {
    Module.onIslandStored = done;
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    setTimeout(() => done(false), 10000);
  }));
  check("hiding the page saves, and the saves reach IndexedDB", stored === true);
  await page.reload();
  await g.firstFrame();
  const again = await g.waitFor(20, async () => {
    const gold = await g.gold();
    return gold.record > 0n ? gold : null;
  });
  check("after a reload the gold is kept", again !== null && again.record >= kept,
        again ? `${again.record} (at least ${kept})` : "no gold after the reload");

  // A desktop window, played by mouse: the page is an upright column in the middle.
  const d = await openGame({ viewport: { width: 1280, height: 800 } }, false);
  await d.page.goto(url);
  await d.firstFrame();
  await passTitle(d, "a click");
  await collectHouse(d, "a click");
  await d.page.screenshot({ path: screenshotPath.replace(/\.png$/, "-desktop.png") });

  const problems = [...g.problems, ...d.problems];
  check("no error on the pages", problems.length === 0, problems.slice(0, 3).join(" | "));

  const sizes = ["island_village.wasm", "island_village.data", "island_village.js", "recast-navigation.wasm.wasm",
                 "recast-navigation.wasm.js", "island-navigation.js"].filter((name) => existsSync(join(dist, name))).map((name) => {
    const bytes = readFileSync(join(dist, name));
    return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  for (const s of sizes) console.log(`download ${s.name}: ${(s.raw / 1e6).toFixed(2)} MB, ${(s.gzip / 1e6).toFixed(2)} MB gzip`);
  console.log(`download in all: ${(sizes.reduce((a, s) => a + s.gzip, 0) / 1e6).toFixed(2)} MB gzip`);
  exitCode = results.every((r) => r.ok) ? 0 : 1;
} catch (error) {
  check("the run ends without an exception", false, String(error && error.stack || error));
} finally {
  await browser.close();
  server.close();
}
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(exitCode);
