// Loads the navigation library before main, as the page does (web/page/island.js), for the
// checks that run under node.
Module.preRun = [function () {
  addRunDependency("navigation");
  const path = require("path");
  const dist = path.join(__dirname, "recast-navigation");
  globalThis.window = globalThis;
  require(path.join(__dirname, "island-navigation.js"));
  import(path.join(dist, "recast-navigation.wasm.js"))
    .then((library) => library.default({ wasmBinary: require("fs").readFileSync(path.join(dist, "recast-navigation.wasm.wasm")) }))
    .then((recast) => { Module.islandNavigation = globalThis.IslandNavigation.create(recast); })
    .finally(() => removeRunDependency("navigation"));
}];
