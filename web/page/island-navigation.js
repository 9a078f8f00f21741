// Navigation for the browser build: Recast bakes and Detour walks, from the npm WebAssembly
// build of the library (@recast-navigation/wasm), which runs as a module of its own beside the
// game's. The game's side (src/engine/web/NavigationWeb.cpp, through web/navigation-library.js)
// keeps the surfaces and agents; this file holds the meshes, queries and crowds by number.
// The steps and numbers are those of the desktop's bake (src/engine/Navigation.cpp).
"use strict";

(function (root) {
  const kWalkFlag = 1;
  const kWalkableArea = 63;
  const kMaxPathPolys = 512;
  const kMaxCorners = 4;  // the corners a crowd agent looks ahead
  const kFailure = 0x80000000;

  function failed(status) {
    return ((status >>> 0) & kFailure) !== 0;
  }

  function create(R) {
    const meshes = new Map();  // number -> { navMesh, query, filter }
    const crowds = new Map();  // number -> { crowd, mesh }
    let next = 1;
    const recast = new R.Recast();
    const vec = (v) => [v.get_x(), v.get_y(), v.get_z()];

    // c: the desktop's config, worked out by the game (cell sizes, agent cells, bounds, grid).
    function buildPolygons(ctx, c, vertices, triangles, parts) {
      const nv = vertices.length / 3, nt = triangles.length / 3;
      const verts = new R.FloatArray();
      verts.copy(vertices, vertices.length);
      const tris = new R.IntArray();
      tris.copy(triangles, triangles.length);
      const areas = new R.UnsignedCharArray();
      areas.copy(new Uint8Array(nt), nt);
      parts.push(verts, tris, areas);
      const solid = recast.allocHeightfield();
      parts.free.push(() => recast.freeHeightfield(solid));
      if (!recast.createHeightfield(ctx, solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return "the height field could not be made";
      recast.markWalkableTriangles(ctx, c.walkableSlopeAngle, verts, nv, tris, nt, areas);
      if (!recast.rasterizeTriangles(ctx, verts, nv, tris, areas, nt, solid, c.walkableClimb))
        return "the triangles could not be rasterised";
      recast.filterLowHangingWalkableObstacles(ctx, c.walkableClimb, solid);
      recast.filterLedgeSpans(ctx, c.walkableHeight, c.walkableClimb, solid);
      recast.filterWalkableLowHeightSpans(ctx, c.walkableHeight, solid);
      const compact = recast.allocCompactHeightfield();
      parts.free.push(() => recast.freeCompactHeightfield(compact));
      if (!recast.buildCompactHeightfield(ctx, c.walkableHeight, c.walkableClimb, solid, compact))
        return "the compact height field could not be made";
      if (!recast.erodeWalkableArea(ctx, c.walkableRadius, compact)) return "erosion failed";
      if (!recast.buildDistanceField(ctx, compact)) return "the distance field failed";
      if (!recast.buildRegions(ctx, compact, 0, c.minRegionArea, c.mergeRegionArea)) return "the regions failed";
      const contours = recast.allocContourSet();
      parts.free.push(() => recast.freeContourSet(contours));
      if (!recast.buildContours(ctx, compact, c.maxSimplificationError, c.maxEdgeLen, contours,
                                R.RC_CONTOUR_TESS_WALL_EDGES))
        return "the contours failed";
      const polys = recast.allocPolyMesh();
      parts.free.push(() => recast.freePolyMesh(polys));
      if (!recast.buildPolyMesh(ctx, contours, c.maxVertsPerPoly, polys)) return "the polygons failed";
      const detail = recast.allocPolyMeshDetail();
      parts.free.push(() => recast.freePolyMeshDetail(detail));
      if (!recast.buildPolyMeshDetail(ctx, polys, compact, c.detailSampleDist, c.detailSampleMaxError, detail))
        return "the detail mesh failed";
      const count = polys.get_npolys();
      if (count === 0) return "nothing walkable";
      for (let i = 0; i < count; ++i) polys.set_flags(i, polys.get_areas(i) === kWalkableArea ? kWalkFlag : 0);
      parts.polys = polys;
      parts.detail = detail;
      return null;
    }

    function createMesh(c, polys, detail) {
      const params = new R.dtNavMeshCreateParams();
      const builder = new R.DetourNavMeshBuilder();
      builder.setPolyMeshCreateParams(params, polys);
      builder.setPolyMeshDetailCreateParams(params, detail);
      params.set_walkableHeight(c.agentHeight);
      params.set_walkableRadius(c.agentRadius);
      params.set_walkableClimb(c.agentClimb);
      for (let i = 0; i < 3; ++i) {
        params.set_bmin(i, polys.get_bmin(i));
        params.set_bmax(i, polys.get_bmax(i));
      }
      params.set_cs(c.cs);
      params.set_ch(c.ch);
      params.set_buildBvTree(true);
      const made = builder.createNavMeshData(params);
      R.destroy(params);
      R.destroy(builder);
      if (!made.get_success()) return { problem: "the mesh is too large for one tile" };
      const navMesh = new R.NavMesh();
      if (!navMesh.initSolo(made.get_navMeshData())) return { problem: "the mesh data was refused" };
      const query = new R.NavMeshQuery();
      if (failed(query.init(navMesh, 2048))) return { problem: "the query could not be made" };
      const filter = new R.dtQueryFilter();
      filter.setIncludeFlags(kWalkFlag);
      filter.setExcludeFlags(0);
      return { navMesh, query, filter };
    }

    // A mesh number, or the reason none came out.
    function bake(config, vertices, triangles) {
      const ctx = new R.rcContext();
      const parts = [];
      parts.free = [];
      try {
        const problem = buildPolygons(ctx, config, vertices, triangles, parts);
        if (problem) return { problem };
        const mesh = createMesh(config, parts.polys, parts.detail);
        if (mesh.problem) return mesh;
        const number = next++;
        meshes.set(number, mesh);
        return { mesh: number };
      } finally {
        for (const free of parts.free) free();
        for (const array of parts) array.free();
        R.destroy(ctx);
      }
    }

    function drop(number) {
      const mesh = meshes.get(number);
      if (!mesh) return;
      mesh.query.destroy();
      mesh.navMesh.destroy();
      meshes.delete(number);
    }

    // The nearest polygon within the box round p: { ref, point } or null.
    function nearest(number, p, extents) {
      const mesh = meshes.get(number);
      const ref = new R.UnsignedIntRef(), point = new R.Vec3(), over = new R.BoolRef();
      try {
        const status = mesh.query.findNearestPoly(p, extents, mesh.filter, ref, point, over);
        const found = ref.get_value() >>> 0;
        return failed(status) || !found ? null : { ref: found, point: vec(point) };
      } finally {
        R.destroy(ref); R.destroy(point); R.destroy(over);
      }
    }

    // The desktop's FindWalk: { length, end, endPolygon, complete } or null.
    function walk(number, from, to) {
      const mesh = meshes.get(number);
      const start = nearest(number, from, [4, 4, 4]);
      const goal = nearest(number, to, [4, 4, 4]);
      if (!start || !goal) return null;
      const path = new R.UnsignedIntArray();
      const corners = new R.FloatArray(), flags = new R.UnsignedCharArray(), refs = new R.UnsignedIntArray();
      const cornerCount = new R.IntRef(), closest = new R.Vec3(), over = new R.BoolRef();
      try {
        mesh.query.findPath(start.ref, goal.ref, start.point, goal.point, mesh.filter, path, kMaxPathPolys);
        const count = path.get_size();
        if (count === 0) return null;
        const last = path.get(count - 1) >>> 0;
        const result = { length: 0, end: goal.point, endPolygon: last, complete: last === goal.ref };
        if (!result.complete) {
          mesh.query.closestPointOnPoly(last, goal.point, closest, over);
          result.end = vec(closest);
        }
        mesh.query.findStraightPath(start.point, result.end, path, corners, flags, refs, cornerCount,
                                    kMaxPathPolys, 0);
        const n = cornerCount.get_value();
        for (let i = 1; i < n; ++i) {
          const dx = corners.get(3 * i) - corners.get(3 * i - 3);
          const dy = corners.get(3 * i + 1) - corners.get(3 * i - 2);
          const dz = corners.get(3 * i + 2) - corners.get(3 * i - 1);
          result.length += Math.fround(Math.sqrt(dx * dx + dy * dy + dz * dz));
        }
        return result;
      } finally {
        path.free(); corners.free(); flags.free(); refs.free();
        R.destroy(cornerCount); R.destroy(closest); R.destroy(over);
      }
    }

    // Polygon count and walkable (horizontal) area of a mesh.
    function measure(number) {
      const navMesh = meshes.get(number).navMesh;
      let polygons = 0, area = 0;
      for (let t = 0; t < navMesh.getMaxTiles(); ++t) {
        const tile = navMesh.getTile(t);
        const header = tile && tile.get_header();
        if (!header || !R.getPointer(header)) continue;
        const count = header.get_polyCount();
        polygons += count;
        const at = (v, k) => tile.get_verts(v * 3 + k);
        for (let p = 0; p < count; ++p) {
          const poly = tile.get_polys(p);
          const a = poly.get_verts(0);
          for (let v = 2; v < poly.get_vertCount(); ++v) {
            const b = poly.get_verts(v - 1), c = poly.get_verts(v);
            area += Math.abs((at(b, 0) - at(a, 0)) * (at(c, 2) - at(a, 2)) -
                             (at(c, 0) - at(a, 0)) * (at(b, 2) - at(a, 2))) * 0.5;
          }
        }
      }
      return { polygons, area };
    }

    // A crowd on a mesh, with the desktop's four avoidance bands (0 barely steps aside, 3 gives way).
    function newCrowd(number, maxAgents, maxRadius) {
      const crowd = new R.dtCrowd();
      if (!crowd.init(maxAgents, maxRadius, meshes.get(number).navMesh.getNavMesh())) return 0;
      const base = crowd.getObstacleAvoidanceParams(0);
      const names = ["velBias", "weightDesVel", "weightCurVel", "weightSide", "weightToi", "horizTime",
                     "gridSize", "adaptiveDivs", "adaptiveRings", "adaptiveDepth"];
      const defaults = Object.fromEntries(names.map((n) => [n, base["get_" + n]()]));
      for (let band = 0; band < 4; ++band) {
        const p = new R.dtObstacleAvoidanceParams();
        for (const n of names) p["set_" + n](defaults[n]);
        p.set_weightSide(Math.fround(0.5 + band));
        p.set_weightToi(Math.fround(1 + band));
        crowd.setObstacleAvoidanceParams(band, p);
        R.destroy(p);
      }
      const id = next++;
      crowds.set(id, { crowd, params: new R.dtCrowdAgentParams() });
      return id;
    }

    function dropCrowd(id) {
      const c = crowds.get(id);
      if (!c) return;
      R.destroy(c.params);
      R.destroy(c.crowd);
      crowds.delete(id);
    }

    // p: [radius, height, maxAcceleration, maxSpeed, collisionQueryRange, pathOptimizationRange,
    //     separationWeight, updateFlags, obstacleAvoidanceType]
    function paramsOf(c, p) {
      const q = c.params;
      q.set_radius(p[0]); q.set_height(p[1]); q.set_maxAcceleration(p[2]); q.set_maxSpeed(p[3]);
      q.set_collisionQueryRange(p[4]); q.set_pathOptimizationRange(p[5]); q.set_separationWeight(p[6]);
      q.set_updateFlags(p[7]); q.set_obstacleAvoidanceType(p[8]); q.set_queryFilterType(0);
      return q;
    }

    const crowdApi = {
      add: (id, pos, p) => { const c = crowds.get(id); return c.crowd.addAgent(pos, paramsOf(c, p)); },
      remove: (id, index) => crowds.get(id).crowd.removeAgent(index),
      update: (id, index, p) => { const c = crowds.get(id); c.crowd.updateAgentParameters(index, paramsOf(c, p)); },
      moveTo: (id, index, ref, pos) => crowds.get(id).crowd.requestMoveTarget(index, ref, pos),
      stop: (id, index) => crowds.get(id).crowd.resetMoveTarget(index),
      step: (id, dt) => crowds.get(id).crowd.update(dt, null),
      // out (a Float32Array of 31): npos, vel, dvel, nvel, state, targetState, ncorners,
      // four corners, four corner flags.
      read: (id, index, out) => {
        const a = crowds.get(id).crowd.getAgent(index);
        for (let k = 0; k < 3; ++k) {
          out[k] = a.get_npos(k); out[3 + k] = a.get_vel(k); out[6 + k] = a.get_dvel(k); out[9 + k] = a.get_nvel(k);
        }
        out[12] = a.get_state(); out[13] = a.get_targetState();
        const n = Math.min(a.get_ncorners(), kMaxCorners);
        out[14] = n;
        for (let i = 0; i < 3 * n; ++i) out[15 + i] = a.get_cornerVerts(i);
        for (let i = 0; i < n; ++i) out[27 + i] = a.get_cornerFlags(i);
      },
      // Puts an agent at a point (when one is given) and zeroes its velocity, and its desired
      // velocity too when `halt`.
      place: (id, index, pos, halt) => {
        const a = crowds.get(id).crowd.getEditableAgent(index);
        if (pos) for (let k = 0; k < 3; ++k) a.set_npos(k, pos[k]);
        for (let k = 0; k < 3; ++k) {
          a.set_vel(k, 0);
          if (halt) a.set_dvel(k, 0);
        }
      },
    };

    return { bake, drop, nearest, walk, measure, newCrowd, dropCrowd, crowd: crowdApi };
  }

  root.IslandNavigation = { create };
})(typeof window !== "undefined" ? window : globalThis);
