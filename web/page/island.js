// The page's side of the browser build: the module's settings, the loading bar, the flags from
// the address (?seed=1&autoplay&frame-stats), the navigation library and the page's pause.
// Loaded before the game's island_village.js, which reads `Module`.
"use strict";

(function () {
  const fill = document.getElementById("loading-fill");
  const status = document.getElementById("loading-status");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");
  const started = performance.now();

  function show(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text !== undefined) status.textContent = text;
  }

  // "?seed=1&autoplay" -> ["--seed", "1", "--autoplay"]; only names made of letters and dashes.
  function flagsOf(query) {
    const flags = [];
    for (const [name, value] of new URLSearchParams(query)) {
      if (!/^[a-z][a-z-]*$/.test(name)) continue;
      flags.push("--" + name);
      if (value !== "") flags.push(value);
    }
    return flags;
  }

  // Recast and Detour come as a module of their own (web/page/island-navigation.js uses it),
  // fetched beside the game's data; the game starts once it is in, or without it (nobody
  // walks) when it cannot be had.
  const navigation = import("./recast-navigation.wasm.js")
    .then((library) => library.default())
    .then((recast) => { Module.islandNavigation = IslandNavigation.create(recast); })
    .catch((why) => console.warn("navigation: the library did not load (" + why + ")"));

  window.Module = {
    canvas: canvas,
    preRun: [function () {
      Module.addRunDependency("navigation");
      navigation.finally(() => Module.removeRunDependency("navigation"));
    }],
    arguments: flagsOf(window.location.search),
    // The data package reports "Downloading data... (done/total)" as it comes in.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) show(0.1 + 0.8 * (Number(m[1]) / Number(m[2])), "Loading the island…");
      else if (text === "") show(0.95, "Waking the villagers…");
    },
    monitorRunDependencies: function (left) {
      if (left === 0) show(0.95, "Waking the villagers…");
    },
    onIslandFirstFrame: function () {
      window.islandFirstFrameMs = performance.now() - started;
      show(1);
      loading.classList.add("done");
      canvas.focus();
    },
    // A page that embeds the game may hand it a save before the first start (window.islandSeedSaves).
    onIslandSavesRead: function (folder) {
      if (window.islandSeedSaves) window.islandSeedSaves(FS, folder);
    },
    onAbort: function (what) {
      loading.classList.add("failed");
      show(1, "The game could not start: " + what);
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
  show(0.05);

  // The phone's pause: a page that is hidden or left saves, and its saves reach IndexedDB.
  window.addEventListener("pagehide", function () {
    if (Module._island_web_pause) Module._island_web_pause(1);
  });
  // No pinch zoom of the page on browsers that zoom despite the viewport (iOS Safari).
  for (const type of ["gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  window.addEventListener("contextmenu", function (e) { e.preventDefault(); });
})();
