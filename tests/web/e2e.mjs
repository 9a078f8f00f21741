// The browser build played end to end in headless Chromium: the page loads and draws its first
// frame, a tap passes the title, a full house is tapped and the gold counter rises, and after a
// reload (the saves read back from IndexedDB) the gold is still there. Leaves a screenshot and
// prints the first-frame time, the frame figures and the download size.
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

let exitCode = 1;
try {
  // A phone held upright.
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  // Start from the project's demo save (three islands owned), put into the save folder before
  // the game first reads it; a folder that already holds a save is left alone.
  const demo = mkdtempSync(join(tmpdir(), "island-demo-"));
  execFileSync("bash", [join(repoRoot, "scripts/demo-save.sh"), join(demo, "save")]);
  const demoFiles = Object.fromEntries(["Load.json", "Map_Load.json"].map(
      (name) => [name, readFileSync(join(demo, "save", name), "utf8")]));
  rmSync(demo, { recursive: true, force: true });
  await context.addInitScript((files) => {
    window.islandSeedSaves = (FS, folder) => {
      if (FS.analyzePath(folder + "/Load.json").exists) return;
      for (const [name, text] of Object.entries(files)) FS.writeFile(folder + "/" + name, text);
    };
  }, demoFiles);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => { if (/island_village:|abort|RuntimeError/i.test(m.text())) problems.push(m.text()); });

  const game = {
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
  };
  const canvasBox = async () => page.locator("#canvas").boundingBox();
  const tapOnCanvas = async (x, y) => {
    const box = await canvasBox();
    await page.touchscreen.tap(box.x + x, box.y + y);
  };
  async function waitFor(what, seconds, probe) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const value = await probe();
      if (value) return value;
      await page.waitForTimeout(200);
    }
    return null;
  }
  const firstFrame = () => page.waitForFunction(() => window.islandFirstFrameMs !== undefined, null, { timeout: 30000 })
                               .then(() => page.evaluate(() => window.islandFirstFrameMs), () => null);

  await page.goto(url + "?frame-stats");
  const firstMs = await firstFrame();
  check("the first frame is drawn", firstMs !== null, firstMs !== null ? `${Math.round(firstMs)} ms after the page opened` : "none in 30 s");

  // The title fades in, takes one tap, fades out and is gone.
  const waiting = await waitFor("the title's tap", 30, async () => (await game.title()) === "waiting");
  let gone = null;
  if (waiting) {
    const box = await canvasBox();
    await tapOnCanvas(box.width / 2, box.height / 2);
    gone = await waitFor("the title to go", 15, async () => (await game.title()) === "gone");
  }
  check("a tap passes the title", Boolean(waiting && gone), waiting ? (gone ? "" : "the title stayed") : "it never took a tap");

  const before = await game.gold();
  let collected = null;
  await waitFor("a full house", 60, async () => {
    const at = await game.fullHouse();
    if (!at) return false;
    await tapOnCanvas(at.x, at.y);
    collected = await waitFor("the coins", 6, async () => {
      const now = await game.gold();
      return now.record > before.record && now.shown !== before.shown ? now : null;
    });
    return collected !== null;
  });
  check("tapping a full house raises the gold counter", collected !== null,
        collected ? `${before.record} ("${before.shown}") -> ${collected.record} ("${collected.shown}")` : "");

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
  const kept = collected ? collected.record : before.record;
  const stored = await page.evaluate(() => new Promise((done) => {
    Module.onIslandStored = done;
    Module._island_web_pause(1);
    setTimeout(() => done(false), 10000);
  }));
  check("the pause writes the saves to IndexedDB", stored === true);
  await page.reload();
  await firstFrame();
  const again = await waitFor("the saves read back", 20, async () => {
    const g = await game.gold();
    return g.record > 0n ? g : null;
  });
  check("after a reload the gold is kept", again !== null && again.record >= kept,
        again ? `${again.record} (at least ${kept})` : "no gold after the reload");
  check("no error on the page", problems.length === 0, problems.slice(0, 3).join(" | "));

  const sizes = ["island_village.wasm", "island_village.data", "island_village.js"].map((name) => {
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
