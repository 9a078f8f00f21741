#pragma once
// The sea's GLSL, written once for 330 core and 300 es (render::Shader adds the version line).
// The sea is three shaders so that each pixel pays only for what it shows:
//   - the water itself over the screen's footprint on the sea: the open sea's gradient and slow
//     swells, and over it the translucent surface with its long ripples;
//   - the crests of light, drawn as strips along their rows, segment by segment, where a
//     stroke is lit (they cover a small part of the sea);
//   - the glints, a small quad each, where one is flashing.
// The crests and glints are light the water adds: they are drawn before the water, into what
// lies under it, weighted by how much of the sea will show there (one minus the alpha the
// meshes left), so that the water's blend lays them over the shallows as faintly as it lays
// itself. What each adds is worked out against the open sea's colour at the pixel, as the one
// shader that drew all three did.
//
// Every motion of the open sea makes a whole number of turns (or tiles) per wave cycle, so the
// waves loop seamlessly when the cycle wraps.

namespace render::world::shaders {

inline constexpr const char* kSeaCommon = R"(
const float TAU = 6.28318531;
const float TILE = 32.0;  // the noise repeats every TILE cells
const vec2 WAVE_SPACE = vec2(9.0, 16.0);  // the open sea's wave space across one screen height

// Spreads the bits of a whole number well (integer arithmetic: cheaper per pixel than the
// usual sine-based hash, and the same on every GPU).
uint Mix(uint h) {
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// The top 24 bits of a mixed number as a value in [0, 1).
float Unit(uint h) {
    return float(h >> 8) * (1.0 / 16777216.0);
}

// A well-mixed number for a whole-numbered cell (and a seed).
uint CellBits(vec2 cell, uint seed) {
    uvec2 q = uvec2(ivec2(cell) + 65536);
    return Mix(q.x * 0x9E3779B1u + q.y * 0x85EBCA77u + seed * 0xC2B2AE3Du);
}

float Hash(vec2 cell, uint seed) {
    return Unit(CellBits(cell, seed));
}

// Smooth value noise in [0, 1] that tiles every TILE cells.
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = Hash(mod(i, TILE), 0u);
    float b = Hash(mod(i + vec2(1.0, 0.0), TILE), 0u);
    float c = Hash(mod(i + vec2(0.0, 1.0), TILE), 0u);
    float d = Hash(mod(i + vec2(1.0, 1.0), TILE), 0u);
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

// Smooth value noise in [0, 1] along one row of cells (a whole number), tiling every TILE
// cells: two look-ups where the plane's noise takes four. Between two cells it only rises or
// only falls, so a stretch of a row is dark wherever both its ends are.
float RowNoise(float x, float row) {
    float i = floor(x);
    float f = x - i;
    uint cell = uint(mod(i, TILE));
    uint rowBits = uint(int(row) + 65536) * 0x85EBCA77u;
    float a = Unit(Mix(cell * 0x9E3779B1u + rowBits));
    float b = Unit(Mix(((cell + 1u) & uint(TILE - 1.0)) * 0x9E3779B1u + rowBits));
    return mix(a, b, f * f * (3.0 - 2.0 * f));
}

// The open sea's broad swells at a pixel of the screen, in [-0.5, 0.5].
float Swell(vec2 screen, vec2 resolution, float cycle) {
    vec2 p = screen / resolution.y * WAVE_SPACE;
    return Noise(p * 0.18 + vec2(cycle * TILE, 0.0)) - 0.5;
}

// The crests' rows bend with slow waves along the screen's width.
float Bend(float x, float a) {
    return 0.30 * sin(x * 0.8 + a * 3.0) + 0.12 * sin(x * 2.1 - a * 5.0);
}

// The surface's long ripples, in [-1, 1], at a point of the water (world x, z).
float Ripple(vec2 world, float time) {
    vec2 p = world * 0.035;
    float t = time * 0.5;
    float w = sin(p.x * 0.9 + p.y * 0.35 + t * 1.1 + 1.5 * sin(p.y * 0.45 - t * 0.6));
    w += sin(-p.x * 0.4 + p.y * 1.1 - t * 0.9 + 1.2 * sin(p.x * 0.55 + t * 0.4));
    return 0.5 * w;
}

// How much of the translucent surface lies over the open sea.
float SurfaceWeight(float ripple) {
    return 0.16 + 0.06 * ripple;
}
)";

// The open sea's colour at a pixel: darker in front, lighter and a little greener towards the
// far edge, in slow patches.
inline constexpr const char* kOpenSea = R"(
uniform vec2 uResolution;
uniform vec3 uNearColor;    // the open sea at the screen's bottom edge
uniform vec3 uFarColor;     // and at its top edge
uniform vec3 uSeaColor;     // the surface's own colour

vec3 OpenSea(float pixelY, float swell) {
    return mix(uNearColor, uFarColor, smoothstep(0.0, 1.0, pixelY / uResolution.y)) * (1.0 + 0.16 * swell);
}

vec3 Surface(float ripple) {
    return uSeaColor * (1.0 + 0.06 * ripple);
}
)";

// The water: a patch of the sea plane that fills the screen, its swells and ripples worked out
// per vertex.
inline constexpr const char* kWaterVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uCorners[4];   // the patch on the water: its corners (0,0), (1,0), (0,1), (1,1)
uniform int uGrid;          // cells along each side
uniform vec2 uResolution;
uniform float uCycle;       // 0..1 over the open sea's wave cycle
uniform float uTime;        // the clock for the surface
out float vSwell;
out float vRipple;

void main() {
    int side = uGrid + 1;
    vec2 f = vec2(float(gl_VertexID % side), float(gl_VertexID / side)) / float(uGrid);
    vec3 world = mix(mix(uCorners[0], uCorners[1], f.x), mix(uCorners[2], uCorners[3], f.x), f.y);
    vec4 clip = uViewProjection * vec4(world, 1.0);
    gl_Position = clip;
    vSwell = Swell((clip.xy / clip.w * 0.5 + 0.5) * uResolution, uResolution, uCycle);
    vRipple = Ripple(world.xz, uTime);
}
)";

inline constexpr const char* kWaterFragment = R"(
in float vSwell;
in float vRipple;
layout(location = 0) out vec4 fragColor;

void main() {
    vec3 color = mix(OpenSea(gl_FragCoord.y, vSwell), Surface(vRipple), SurfaceWeight(vRipple));
    // A touch of noise hides the gradient's banding: a fixed pattern over the pixels, which
    // is enough for that and far cheaper than a hash.
    color += (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

// Rows of wave crests seen from above: thin bent lines of light with a soft back, broken into
// short strokes that drift, grow and fade. Two sets: a bold one and a finer, fainter one the
// other way, each in its own scale of the open sea's wave space (uSet). A row's number is
// taken before its line wobbles (by up to a quarter of a row), so the line at level n is drawn
// by row n above it and by row n - 1 below it: each level's strip comes in two parts, one a
// row, and a pixel counts only in its own row's part. A part is cut into segments along its
// row, a whole number to each cell of the strokes' noise; within a cell that noise only rises
// or only falls, so a segment whose two ends are dark is dark all along and folds to nothing.
inline constexpr const char* kCrestCommon = R"(
uniform vec3 uSet;          // the set's scale of the wave space, and its offset (x, y)
uniform float uDrift;       // how far the strokes have drifted along the rows, in noise cells
uniform float uCycle;

const float LINE = 0.22;    // a line's thickness, in rows
const float STROKE_CELLS = 0.45;  // the strokes' noise cells along a row, per unit of wave space

float Strokes(float noise) {
    return smoothstep(0.55, 0.80, noise);
}
)";

inline constexpr const char* kCrestVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uScreenToWorld;  // the inverse of uViewProjection
uniform vec2 uResolution;
uniform float uTime;
uniform float uSeaLevel;
uniform ivec4 uStrips;        // segments along a row, segments a noise cell, the first level, the first cell
flat out vec4 vRow;           // the row, its wobble's phase, its noise cell and the noise at the cell's start
flat out float vNext;         // and at its end
out float vBend;
out float vSwell;
out float vRipple;

// Beyond what the line reaches: the strip's straight edges against the wobble's curve.
const float MARGIN = 0.025;

// The part of a level's strip drawn by the row above the level (0) or below it (1), at x.
vec2 PartEdges(float level, int part, float wobble) {
    if (part == 0) {
        float bottom = level - min(wobble, 0.0);
        return vec2(bottom, max(level + LINE - wobble, bottom)) + vec2(-MARGIN, MARGIN);
    }
    return vec2(level - max(wobble, 0.0), min(level, level + LINE - wobble)) + vec2(-MARGIN, MARGIN);
}

// Where a pixel of the screen lies on the water.
vec3 OnWater(vec2 ndc) {
    vec4 nearPoint = uScreenToWorld * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uScreenToWorld * vec4(ndc, 1.0, 1.0);
    vec3 a = nearPoint.xyz / nearPoint.w, b = farPoint.xyz / farPoint.w;
    float rise = b.y - a.y;
    return mix(a, b, (uSeaLevel - a.y) / (abs(rise) > 1e-6 ? rise : 1e-6));
}

void main() {
    int quad = gl_VertexID / 4;
    int corner = gl_VertexID - quad * 4;
    int part = quad % 2;
    int strip = quad / 2;
    int segment = strip % uStrips.x;
    float level = float(uStrips.z + strip / uStrips.x);
    float row = level - float(part);
    float cell = float(uStrips.w + segment / uStrips.y);
    float perCell = float(uStrips.y);
    float f0 = float(segment % uStrips.y) / perCell, f1 = f0 + 1.0 / perCell;
    float a = RowNoise(cell, row), b = RowNoise(cell + 1.0, row);
    float lit = max(Strokes(mix(a, b, f0 * f0 * (3.0 - 2.0 * f0))), Strokes(mix(a, b, f1 * f1 * (3.0 - 2.0 * f1))));
    float f = (corner & 1) == 0 ? f0 : f1;
    float x = (cell + f - uDrift) / STROKE_CELLS;
    float phase = Hash(vec2(row, 7.0), 1u) * TAU + uCycle * TAU * 4.0;
    float bend = Bend(x, uCycle * TAU);
    vec2 edges = PartEdges(level, part, 0.25 * sin(x * 1.3 + phase));
    float y = ((corner & 2) == 0 ? edges.x : edges.y) - bend;
    vec2 p = (vec2(x, y) - uSet.yz) / uSet.x;  // in the open sea's wave space
    vec2 screen = p / WAVE_SPACE * uResolution.y;
    vec3 world = OnWater(screen / uResolution * 2.0 - 1.0);
    gl_Position = lit > 0.0 ? uViewProjection * vec4(world, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
    vRow = vec4(row, phase, cell, a);
    vBend = bend;
    vSwell = Swell(screen, uResolution, uCycle);
    vRipple = Ripple(world.xz, uTime);
    vNext = b;
}
)";

inline constexpr const char* kCrestFragment = R"(
flat in vec4 vRow;
flat in float vNext;
in float vBend;
in float vSwell;
in float vRipple;
layout(location = 0) out vec4 fragColor;
uniform float uStrength;

const vec3 CREST_COLOR = vec3(0.82, 0.95, 1.0);

void main() {
    vec2 p = gl_FragCoord.xy / uResolution.y * WAVE_SPACE * uSet.x + uSet.yz;
    float y = p.y + vBend;
    float mine = floor(y) == vRow.x ? 1.0 : 0.0;
    float t = fract(y + 0.25 * sin(p.x * 1.3 + vRow.y));
    float line = smoothstep(0.0, 0.05, t) * (1.0 - smoothstep(0.05, LINE, t));
    float f = clamp(p.x * STROKE_CELLS + uDrift - vRow.z, 0.0, 1.0);
    float crest = uStrength * mine * line * Strokes(mix(vRow.w, vNext, f * f * (3.0 - 2.0 * f)));
    // The crest lightens the open sea, under the translucent surface.
    vec3 open = OpenSea(gl_FragCoord.y, vSwell);
    vec3 added = max(CREST_COLOR - open, 0.0) * crest * (1.0 - SurfaceWeight(vRipple));
    fragColor = vec4(added, 0.0);
}
)";

// Short glints scattered over the surface, one per cell of the surface's glint space, each
// flashing now and then: one quad per cell, folded to nothing while its glint is dark. The
// glint space lies along the screen's horizontal (the view's yaw is fixed), as light on small
// waves does, and drifts slowly up the screen. One hash a cell: its bytes give the flash's
// pace and the glint's place.
inline constexpr const char* kGlintCommon = R"(
const vec2 CELL = vec2(5.0, 13.0);  // a glint's cell, in surface units
)";

inline constexpr const char* kGlintVertex = R"(
uniform mat4 uViewProjection;
uniform vec2 uResolution;
uniform float uCycle;
uniform float uTime;
uniform float uSeaLevel;
uniform ivec3 uCells;       // the first cell (x, y) and the cells along a row
out vec2 vFromCentre;       // in surface units
out float vInCell;          // how far up its cell: a glint shows only within its own
out float vLength;          // its half length
out float vFlash;
out float vSwell;
out float vRipple;

const vec2 UP_THE_SCREEN = vec2(0.7071, -0.7071);
const vec2 TO_THE_RIGHT = vec2(-0.7071, -0.7071);

void main() {
    vec2 cell = vec2(float(uCells.x + gl_InstanceID % uCells.z), float(uCells.y + gl_InstanceID / uCells.z));
    uint bits = CellBits(cell, 2u);
    float seed = float(bits >> 24) * (1.0 / 256.0);
    vec2 place = vec2(float((bits >> 16) & 255u), float((bits >> 8) & 255u)) * (1.0 / 256.0);
    vec2 centre = (cell + vec2(0.25, 0.2) + vec2(0.5, 0.6) * place) * CELL;
    vec2 radius = vec2(0.35, 2.6 + 2.0 * seed);
    float flash = smoothstep(0.55, 1.0, sin(uTime * (0.6 + seed) + seed * 40.0));

    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec2 uv = centre + corner * radius;
    // Back from glint space to the water.
    float across = uv.y - 3.0 * sin(uv.x * 0.04) - uTime * 0.6;
    vec2 world = uv.x * UP_THE_SCREEN + across * TO_THE_RIGHT;
    vec4 clip = uViewProjection * vec4(world.x, uSeaLevel, world.y, 1.0);
    gl_Position = flash > 0.0 ? clip : vec4(2.0, 2.0, 2.0, 1.0);
    vFromCentre = corner * radius;
    vInCell = uv.y - cell.y * CELL.y;
    vLength = radius.y;
    vFlash = flash;
    vSwell = Swell((clip.xy / clip.w * 0.5 + 0.5) * uResolution, uResolution, uCycle);
    vRipple = Ripple(world, uTime);
}
)";

inline constexpr const char* kGlintFragment = R"(
in vec2 vFromCentre;
in float vInCell;
in float vLength;
in float vFlash;
in float vSwell;
in float vRipple;
layout(location = 0) out vec4 fragColor;
uniform vec3 uGlintColor;   // white by day, only a lighter blue by night

void main() {
    float shape = 1.0 - smoothstep(0.0, 1.0, length(vFromCentre / vec2(0.35, vLength)));
    float glint = shape * vFlash * step(0.0, vInCell) * step(vInCell, CELL.y);
    // The surface turns towards the glint's colour and shows more of itself there.
    vec3 open = OpenSea(gl_FragCoord.y, vSwell);
    vec3 surface = Surface(vRipple);
    float weight = SurfaceWeight(vRipple);
    vec3 lit = mix(open, mix(surface, uGlintColor, glint), weight + glint * 0.5);
    fragColor = vec4(max(lit - mix(open, surface, weight), 0.0), 0.0);
}
)";

}  // namespace render::world::shaders
