// The game's calls into the page's navigation (web/page/island-navigation.js), linked into the
// browser build with --js-library. Vectors come and go as three floats at a pointer; a mesh or
// a crowd is a number (0: none). Module.islandNavigation is set by the page once the library's
// module has loaded; without it nothing is baked.
mergeInto(LibraryManager.library, {
  $IslandNav: {
    api: function () { return Module["islandNavigation"] || null; },
    vec: function (ptr) { return [HEAPF32[ptr >> 2], HEAPF32[(ptr >> 2) + 1], HEAPF32[(ptr >> 2) + 2]]; },
    floats: function (ptr, count) { return Array.from(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count)); },
    put: function (ptr, values) { HEAPF32.set(values, ptr >> 2); },
  },

  island_nav_available__deps: ["$IslandNav"],
  island_nav_available: function () { return IslandNav.api() ? 1 : 0; },

  // config: 24 floats (see NavigationWeb.cpp's BakeConfig).
  island_nav_bake__deps: ["$IslandNav"],
  island_nav_bake: function (config, vertices, vertexFloats, triangles, triangleInts, problem, problemSize) {
    const f = IslandNav.floats(config, 24);
    const c = {
      cs: f[0], ch: f[1], walkableSlopeAngle: f[2], walkableHeight: f[3], walkableClimb: f[4], walkableRadius: f[5],
      maxEdgeLen: f[6], maxSimplificationError: f[7], minRegionArea: f[8], mergeRegionArea: f[9],
      maxVertsPerPoly: f[10], detailSampleDist: f[11], detailSampleMaxError: f[12],
      bmin: f.slice(13, 16), bmax: f.slice(16, 19), width: f[19], height: f[20],
      agentHeight: f[21], agentRadius: f[22], agentClimb: f[23],
    };
    const result = IslandNav.api().bake(c, HEAPF32.subarray(vertices >> 2, (vertices >> 2) + vertexFloats),
                                        HEAP32.subarray(triangles >> 2, (triangles >> 2) + triangleInts));
    if (result.mesh) return result.mesh;
    stringToUTF8(result.problem || "the bake failed", problem, problemSize);
    return 0;
  },

  island_nav_drop__deps: ["$IslandNav"],
  island_nav_drop: function (mesh) { if (IslandNav.api()) IslandNav.api().drop(mesh); },

  island_nav_nearest__deps: ["$IslandNav"],
  island_nav_nearest: function (mesh, p, extents, point, ref) {
    const hit = IslandNav.api().nearest(mesh, IslandNav.vec(p), IslandNav.vec(extents));
    if (!hit) return 0;
    IslandNav.put(point, hit.point);
    HEAPU32[ref >> 2] = hit.ref;
    return 1;
  },

  // out: length, the end (three floats), complete (1 or 0).
  island_nav_walk__deps: ["$IslandNav"],
  island_nav_walk: function (mesh, from, to, out, endPolygon) {
    const walk = IslandNav.api().walk(mesh, IslandNav.vec(from), IslandNav.vec(to));
    if (!walk) return 0;
    IslandNav.put(out, [walk.length, walk.end[0], walk.end[1], walk.end[2], walk.complete ? 1 : 0]);
    HEAPU32[endPolygon >> 2] = walk.endPolygon;
    return 1;
  },

  island_nav_polygons__deps: ["$IslandNav"],
  island_nav_polygons: function (mesh) { return IslandNav.api().measure(mesh).polygons; },
  island_nav_area__deps: ["$IslandNav"],
  island_nav_area: function (mesh) { return IslandNav.api().measure(mesh).area; },

  island_crowd_new__deps: ["$IslandNav"],
  island_crowd_new: function (mesh, maxAgents, maxRadius) { return IslandNav.api().newCrowd(mesh, maxAgents, maxRadius); },
  island_crowd_drop__deps: ["$IslandNav"],
  island_crowd_drop: function (crowd) { if (IslandNav.api()) IslandNav.api().dropCrowd(crowd); },
  // params: nine floats (NavigationWeb.cpp's ParamsOf).
  island_crowd_add__deps: ["$IslandNav"],
  island_crowd_add: function (crowd, pos, params) {
    return IslandNav.api().crowd.add(crowd, IslandNav.vec(pos), IslandNav.floats(params, 9));
  },
  island_crowd_remove__deps: ["$IslandNav"],
  island_crowd_remove: function (crowd, index) { IslandNav.api().crowd.remove(crowd, index); },
  island_crowd_params__deps: ["$IslandNav"],
  island_crowd_params: function (crowd, index, params) {
    IslandNav.api().crowd.update(crowd, index, IslandNav.floats(params, 9));
  },
  island_crowd_move__deps: ["$IslandNav"],
  island_crowd_move: function (crowd, index, ref, pos) {
    return IslandNav.api().crowd.moveTo(crowd, index, ref >>> 0, IslandNav.vec(pos)) ? 1 : 0;
  },
  island_crowd_stop__deps: ["$IslandNav"],
  island_crowd_stop: function (crowd, index) { IslandNav.api().crowd.stop(crowd, index); },
  island_crowd_step__deps: ["$IslandNav"],
  island_crowd_step: function (crowd, dt) { IslandNav.api().crowd.step(crowd, dt); },
  // out: 31 floats (NavigationWeb.cpp's CrowdState).
  island_crowd_read__deps: ["$IslandNav"],
  island_crowd_read: function (crowd, index, out) {
    IslandNav.api().crowd.read(crowd, index, HEAPF32.subarray(out >> 2, (out >> 2) + 31));
  },
  island_crowd_place__deps: ["$IslandNav"],
  island_crowd_place: function (crowd, index, pos, halt) {
    IslandNav.api().crowd.place(crowd, index, pos ? IslandNav.vec(pos) : null, halt !== 0);
  },
});
