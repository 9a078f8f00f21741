#pragma once
// The world's GLSL, written once for 330 core and 300 es (render::Shader adds the version line
// and the variant's #defines). Per-pixel work is kept to what a pixel shows: what only changes
// slowly across a surface (haze, the water line's swell, the sea's broad swells and ripples)
// is worked out per vertex, and the mesh shader comes in variants so that a mesh pays for the
// water line (SHORE) and for lamps (LAMPS) only where it has them.

namespace render::world::shaders {

// Meshes: soft two-tone sunlight and a sky/sea ambient (per vertex), up to eight lamps
// (LAMPS, per pixel), foam where a surface meets the water and a fade into the deep below it
// (SHORE), and a haze far from the view's centre. Alpha carries how much of the surface shows through the water: the sea,
// drawn after the opaque meshes, lies over what is under it by that much.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec2 uFogCentre;
uniform vec3 uFogParams;        // start, end, strength
uniform vec4 uTint;
uniform float uEmissive;        // 1: glows at its own colour
uniform vec3 uSunDirection;     // towards the sun
uniform vec3 uSunColor;         // colour x intensity
uniform vec3 uSkyColor;         // ambient light from above
uniform vec3 uGroundColor;      // ambient light from below, the sea's bounce
out vec3 vWorld;
out vec4 vColor;
out vec3 vLight;
out float vFog;
#ifdef LAMPS
out vec3 vNormal;
#endif
#ifdef SHORE
uniform float uSeaLevel;
uniform float uTime;
out float vWaterLine;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor * uTint;
    // Sunlight and the ambient per vertex: the meshes are faceted, a normal per face, so a
    // pixel would work out the same light as its corners.
    vec3 n = normalize(uNormalMatrix * aNormal);
    float d = dot(n, uSunDirection);
    // Two soft tones: lit and shaded, with a narrow blend between them.
    float lit = smoothstep(-0.15, 0.2, d) * 0.75 + max(d, 0.0) * 0.25;
    vec3 light = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) + uSunColor * lit;
    vLight = mix(light, vec3(1.15), uEmissive);
#ifdef LAMPS
    vNormal = n;
#endif
    // Far from the view's centre the world fades a little towards the sea's haze.
    vFog = smoothstep(uFogParams.x, uFogParams.y, length(world.xz - uFogCentre)) * uFogParams.z;
#ifdef SHORE
    // The water laps up and down in long swells.
    vWaterLine = uSeaLevel + 0.09 * sin(uTime * 1.3 + world.x * 0.19 + world.z * 0.13) +
                 0.05 * sin(uTime * 2.1 - world.x * 0.11 + world.z * 0.23);
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec3 vLight;
in float vFog;
layout(location = 0) out vec4 fragColor;

uniform vec3 uFogColor;

#ifdef LAMPS
in vec3 vNormal;
uniform float uEmissive;
uniform int uLampCount;
uniform vec4 uLampPosition[8];  // xyz, range
uniform vec4 uLampColor[8];     // rgb x intensity

vec3 Lamps(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLampCount) break;
        vec3 toLamp = uLampPosition[i].xyz - vWorld;
        float dist = length(toLamp);
        float fade = clamp(1.0 - dist / uLampPosition[i].w, 0.0, 1.0);
        // Wrapped: a lamp warms the faces turned a little away from it too.
        float facing = clamp(dot(n, toLamp / max(dist, 0.001)) * 0.6 + 0.4, 0.0, 1.0);
        sum += uLampColor[i].rgb * fade * fade * facing;
    }
    // Bright lamps saturate into warm pools instead of burning to white.
    return 1.1 * (vec3(1.0) - exp(-0.25 * sum));
}
#endif

#ifdef SHORE
in float vWaterLine;
uniform float uSeaLevel;
uniform vec3 uSeaColor;
uniform vec3 uFoamColor;
uniform vec3 uShallowColor;
#endif

void main() {
    vec3 light = vLight;
#ifdef LAMPS
    // A lamp's pool is round on the ground: worked out per pixel.
    light += (1.0 - uEmissive) * Lamps(normalize(vNormal));
#endif
    vec3 color = vColor.rgb * light;
    float alpha = vColor.a;
#ifdef SHORE
    // Foam where the surface meets the water.
    float height = vWorld.y - vWaterLine;
    color = mix(color, uFoamColor, (1.0 - smoothstep(0.05, 0.3, abs(height))) * 0.85);
    // Under the surface: tinted to shallow water, then gone into the deep.
    float depth = -height;
    vec3 under = mix(color * vec3(0.7, 0.95, 1.0), uShallowColor, smoothstep(0.0, 3.0, depth) * 0.8);
    color = depth > 0.0 ? under : color;
    alpha *= 1.0 - smoothstep(1.0, 7.0, depth);
#endif
    color = mix(color, uFogColor, vFog);
#ifdef SHORE
    // The sea's translucent surface lies over what is below it.
    color = vWorld.y < uSeaLevel ? mix(color, uSeaColor, 0.16) : color;
#endif
    fragColor = vec4(color, alpha);
}
)";

// Ground shadows: each caster flattened onto the ground along the sun's rays. Only what stands
// above the ground casts; the stencil keeps the shadow on the ground's surfaces, once a pixel.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec3 uSunTravel;   // the way the light goes, pointing down
uniform float uPlane;      // the height the shadow is laid at
out float vHeight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vHeight = world.y;
    vec3 laid = world.xyz - uSunTravel * ((world.y - uPlane) / uSunTravel.y);
    gl_Position = uViewProjection * vec4(laid, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
in float vHeight;
layout(location = 0) out vec4 fragColor;
uniform float uCastsFrom;  // what lies lower casts nothing
uniform vec4 uShade;       // multiplies what lies under the shadow
void main() {
    if (vHeight < uCastsFrom) discard;
    fragColor = uShade;
}
)";

// The sea, drawn once over every pixel where no opaque surface stands above it: a patch of the
// water plane that fills the screen. Two layers in one: the open sea, shaded in screen space (a
// gradient with slow swells and crests of light that move with the engine clock), and over it
// the translucent surface with ripples and glints that move with the world.
//
// Every motion of the open sea makes a whole number of turns (or tiles) per wave cycle, so the
// waves loop seamlessly when the cycle wraps.
inline constexpr const char* kSeaCommon = R"(
const float TAU = 6.28318531;
const float TILE = 32.0;  // the noise repeats every TILE cells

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
)";

inline constexpr const char* kSeaVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uCorners[4];   // the patch on the water: its corners (0,0), (1,0), (0,1), (1,1)
uniform int uGrid;          // cells along each side
uniform vec2 uResolution;
uniform float uCycle;       // 0..1 over the open sea's wave cycle
uniform float uTime;        // the clock for the surface
out vec2 vGlintUv;
out float vSwell;           // the open sea's broad swells
out float vRipple;          // the surface's long ripples
out vec2 vBend;             // how far each set of crests bends here (it changes only across)

// The crests' rows bend with slow waves along the screen's width.
float Bend(float x, float a) {
    return 0.30 * sin(x * 0.8 + a * 3.0) + 0.12 * sin(x * 2.1 - a * 5.0);
}

float Ripple(vec2 p, float t) {
    float w = sin(p.x * 0.9 + p.y * 0.35 + t * 1.1 + 1.5 * sin(p.y * 0.45 - t * 0.6));
    w += sin(-p.x * 0.4 + p.y * 1.1 - t * 0.9 + 1.2 * sin(p.x * 0.55 + t * 0.4));
    return 0.5 * w;
}

void main() {
    int side = uGrid + 1;
    vec2 f = vec2(float(gl_VertexID % side), float(gl_VertexID / side)) / float(uGrid);
    vec3 world = mix(mix(uCorners[0], uCorners[1], f.x), mix(uCorners[2], uCorners[3], f.x), f.y);
    vec4 clip = uViewProjection * vec4(world, 1.0);
    gl_Position = clip;

    // The open sea's swells, in its screen space (wave space in screen heights, squashed
    // upwards as water seen from above at an angle).
    vec2 screen = (clip.xy / clip.w * 0.5 + 0.5) * uResolution;
    vec2 p = screen / uResolution.y * vec2(9.0, 16.0);
    vSwell = Noise(p * 0.18 + vec2(uCycle * TILE, 0.0)) - 0.5;
    float a = uCycle * TAU;
    vBend = vec2(Bend(p.x, a), Bend(p.x * 1.9 + 4.1, a));

    // The surface's glints lie along the screen's horizontal (the view's yaw is fixed), as
    // light on small waves does; they drift slowly up the screen.
    vec2 along = vec2(0.7071, -0.7071);    // up the screen
    vec2 across = vec2(-0.7071, -0.7071);  // to the screen's right
    float up = dot(world.xz, along);
    vGlintUv = vec2(up, dot(world.xz, across) + 3.0 * sin(up * 0.04) + uTime * 0.6);
    vRipple = Ripple(world.xz * 0.035, uTime * 0.5);
}
)";

inline constexpr const char* kSeaFragment = R"(
in vec2 vGlintUv;
in float vSwell;
in float vRipple;
in vec2 vBend;
layout(location = 0) out vec4 fragColor;
uniform vec2 uResolution;
uniform float uCycle;
uniform float uTime;
uniform vec3 uNearColor;    // the open sea at the screen's bottom edge
uniform vec3 uFarColor;     // and at its top edge
uniform vec3 uSeaColor;
uniform vec3 uGlintColor;   // white by day, only a lighter blue by night

// Smooth value noise in [0, 1] along one row of cells (a whole number), tiling every TILE
// cells: two look-ups where the plane's noise takes four.
float RowNoise(float x, float row) {
    float i = floor(x);
    float f = x - i;
    uint cell = uint(mod(i, TILE));
    uint rowBits = uint(int(row) + 65536) * 0x85EBCA77u;
    float a = Unit(Mix(cell * 0x9E3779B1u + rowBits));
    float b = Unit(Mix(((cell + 1u) & uint(TILE - 1.0)) * 0x9E3779B1u + rowBits));
    return mix(a, b, f * f * (3.0 - 2.0 * f));
}

// Rows of wave crests seen from above: thin bent lines of light with a soft back, broken
// into short strokes that drift, grow and fade. A line is thin, so its strokes are worked out
// along the row alone.
float Crests(vec2 p, float bend, float a, float drift) {
    float y = p.y + bend;
    float row = floor(y);
    y += 0.25 * sin(p.x * 1.3 + Hash(vec2(row, 7.0), 1u) * TAU + a * 4.0);
    float t = fract(y);
    float line = smoothstep(0.0, 0.05, t) * (1.0 - smoothstep(0.05, 0.22, t));
    float strokes = smoothstep(0.55, 0.80, RowNoise(p.x * 0.45 + drift * TILE, row));
    return line * strokes;
}

// Short glints scattered over the water, one per cell, each flashing now and then. One
// hash a cell: its bytes give the flash's pace and the glint's place.
float Glints(vec2 uv, float t) {
    vec2 cellSize = vec2(5.0, 13.0);
    vec2 cell = floor(uv / cellSize);
    vec2 inCell = uv / cellSize - cell;
    uint bits = CellBits(cell, 2u);
    float seed = float(bits >> 24) * (1.0 / 256.0);
    vec2 place = vec2(float((bits >> 16) & 255u), float((bits >> 8) & 255u)) * (1.0 / 256.0);
    vec2 centre = vec2(0.25, 0.2) + vec2(0.5, 0.6) * place;
    vec2 d = (inCell - centre) * cellSize;
    float shape = 1.0 - smoothstep(0.0, 1.0, length(d / vec2(0.35, 2.6 + 2.0 * seed)));
    float flash = smoothstep(0.55, 1.0, sin(t * (0.6 + seed) + seed * 40.0));
    return shape * flash;
}

void main() {
    float a = uCycle * TAU;
    vec2 p = gl_FragCoord.xy / uResolution.y * vec2(9.0, 16.0);
    // Darker in front, lighter and a little greener towards the far edge, in slow patches.
    vec3 color = mix(uNearColor, uFarColor, smoothstep(0.0, 1.0, gl_FragCoord.y / uResolution.y));
    color *= 1.0 + 0.16 * vSwell;
    // Crests of light: a bold set drifting one way and a finer, fainter one the other way.
    float crest = 0.50 * Crests(p, vBend.x, a, uCycle) + 0.16 * Crests(p * 1.9 + vec2(4.1, 0.5), vBend.y, a, -2.0 * uCycle);
    color = mix(color, vec3(0.82, 0.95, 1.0), crest);

    // The surface over it.
    float glint = Glints(vGlintUv, uTime);
    vec3 surface = mix(uSeaColor * (1.0 + 0.06 * vRipple), uGlintColor, glint);
    color = mix(color, surface, 0.16 + 0.06 * vRipple + glint * 0.5);

    // A touch of noise hides the gradient's banding: a fixed pattern over the pixels, which
    // is enough for that and far cheaper than a hash.
    color += (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

// Particles and lamp glows: camera-facing discs, one instance each.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vCorner = corner;
    vColor = aColor;
    vec3 world = aCentreSize.xyz + (uRight * corner.x + uUp * corner.y) * (aCentreSize.w * 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform float uGlow;    // 1: a lamp's halo (added light), 0: a soft puff
uniform float uLight;   // how lit puffs are: dimmer at night
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    if (uGlow > 0.5) {
        float a = (1.0 - r) * (1.0 - r);
        fragColor = vec4(vColor.rgb * a * vColor.a, 1.0);
    } else {
        float a = 1.0 - smoothstep(0.55, 1.0, r);
        vec3 c = vColor.rgb * uLight * (1.08 - 0.15 * r);
        fragColor = vec4(c, vColor.a * a);
    }
}
)";

}  // namespace render::world::shaders
