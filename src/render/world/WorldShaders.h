#pragma once
// The world's GLSL, written once for 330 core and 300 es (render::Shader adds the version line).

namespace render::world::shaders {

// Meshes: soft two-tone sunlight, a sky/sea ambient, up to eight lamps, foam where a surface
// meets the water, and a fade into the sea below it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

uniform vec4 uTint;
uniform float uEmissive;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;       // colour x intensity
uniform vec3 uSkyColor;       // ambient light from above
uniform vec3 uGroundColor;    // ambient light from below, the sea's bounce
uniform int uLampCount;
uniform vec4 uLampPosition[8];  // xyz, range
uniform vec4 uLampColor[8];     // rgb x intensity
uniform vec3 uSeaColor;
uniform float uSeaLevel;
uniform float uTime;
uniform vec3 uFogCentre;
uniform vec3 uFogParams;        // start, end, strength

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

void main() {
    vec3 albedo = vColor.rgb * uTint.rgb;
    vec3 n = normalize(vNormal);
    vec3 color;
    if (uEmissive > 0.5) {
        color = albedo * 1.15;
    } else {
        float d = dot(n, uSunDirection);
        // Two soft tones: lit and shaded, with a narrow blend between them.
        float lit = smoothstep(-0.15, 0.2, d) * 0.75 + max(d, 0.0) * 0.25;
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
        color = albedo * (ambient + uSunColor * lit + Lamps(n));
    }

    // Foam where the surface meets the sea, lapping up and down.
    float swell = 0.09 * sin(uTime * 1.3 + vWorld.x * 0.19 + vWorld.z * 0.13) +
                  0.05 * sin(uTime * 2.1 - vWorld.x * 0.11 + vWorld.z * 0.23);
    float height = vWorld.y - (uSeaLevel + swell);
    float brightness = clamp(dot(uSkyColor, vec3(0.33)) + dot(uSunColor, vec3(0.33)), 0.15, 1.2);
    float foam = 1.0 - smoothstep(0.05, 0.3, abs(height));
    color = mix(color, vec3(0.95, 0.98, 1.0) * brightness, foam * 0.85);

    // Under the surface: tinted to shallow water, then gone into the deep.
    float alpha = vColor.a * uTint.a;
    float depth = -height;
    if (depth > 0.0) {
        vec3 shallow = mix(uSeaColor, vec3(0.35, 0.9, 0.85) * brightness, 0.5);
        color = mix(color * vec3(0.7, 0.95, 1.0), shallow, smoothstep(0.0, 3.0, depth) * 0.8);
        alpha *= 1.0 - smoothstep(1.0, 7.0, depth);
    }

    // Far from the view's centre the world fades a little towards the sea's haze.
    float far = smoothstep(uFogParams.x, uFogParams.y, length(vWorld.xz - uFogCentre.xz));
    color = mix(color, mix(uSeaColor, vec3(0.85, 0.95, 1.0) * brightness, 0.4), far * uFogParams.z);
    if (alpha < 0.01) discard;
    fragColor = vec4(color, alpha);
}
)";

// Ground shadows: each caster flattened onto the ground along the sun's rays. Only what stands
// above the ground casts; the stencil keeps the shadow on ground-level surfaces, once a pixel.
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
uniform float uGround;
uniform vec4 uShade;       // multiplies what lies under the shadow
void main() {
    if (vHeight < uGround + 0.08) discard;
    fragColor = uShade;
}
)";

// The sea's surface: a translucent sheet laid over the open sea drawn behind, carrying
// ripples and glints that move with the world (the background stays with the screen).
inline constexpr const char* kSeaVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uExtent;
out vec3 vWorld;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vWorld = uCentre + vec3(corner.x, 0.0, corner.y) * uExtent;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

inline constexpr const char* kSeaFragment = R"(
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
uniform vec3 uSeaColor;
uniform float uTime;
uniform float uBrightness;

float Ripple(vec2 p, float t) {
    float w = sin(p.x * 0.9 + p.y * 0.35 + t * 1.1 + 1.5 * sin(p.y * 0.45 - t * 0.6));
    w += sin(-p.x * 0.4 + p.y * 1.1 - t * 0.9 + 1.2 * sin(p.x * 0.55 + t * 0.4));
    return 0.5 * w;
}

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// Short glints scattered over the water, one per cell, each flashing now and then. They lie
// along the screen's horizontal (the view's yaw is fixed), as light on small waves does.
float Glints(vec2 uv, float t) {
    vec2 cellSize = vec2(5.0, 13.0);
    vec2 cell = floor(uv / cellSize);
    vec2 inCell = uv / cellSize - cell;
    float seed = Hash(cell);
    vec2 centre = vec2(0.25 + 0.5 * Hash(cell + 7.1), 0.2 + 0.6 * Hash(cell + 3.7));
    vec2 d = (inCell - centre) * cellSize;
    float shape = 1.0 - smoothstep(0.0, 1.0, length(d / vec2(0.35, 2.6 + 2.0 * seed)));
    float flash = smoothstep(0.55, 1.0, sin(t * (0.6 + seed) + seed * 40.0));
    return shape * flash;
}

void main() {
    vec2 along = vec2(0.7071, -0.7071);    // up the screen
    vec2 across = vec2(-0.7071, -0.7071);  // to the screen's right
    vec2 uv = vec2(dot(vWorld.xz, along), dot(vWorld.xz, across) + 3.0 * sin(dot(vWorld.xz, along) * 0.04));
    float swell = Ripple(vWorld.xz * 0.035, uTime * 0.5);
    float glint = Glints(uv + vec2(0.0, uTime * 0.6), uTime);
    // By day the glints are white; by night only a lighter blue.
    vec3 glintColor = mix(uSeaColor * 1.4 + 0.04, vec3(0.85, 0.97, 1.0), uBrightness);
    vec3 color = mix(uSeaColor * (1.0 + 0.06 * swell), glintColor, glint);
    float alpha = 0.16 + 0.06 * swell + glint * 0.5;
    fragColor = vec4(color, alpha);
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
