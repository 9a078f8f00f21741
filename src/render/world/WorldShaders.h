#pragma once
// The world's GLSL, written once for 330 core and 300 es (render::Shader adds the version line
// and the variant's #defines). Per-pixel work is kept to what a pixel shows: what only changes
// slowly across a surface (haze, the water line's swell) is worked out per vertex, and the mesh shader comes in variants so that a mesh pays for the
// water line (SHORE) and for lamps (LAMPS) only where it has them.

namespace render::world::shaders {

// Meshes: soft two-tone sunlight and a sky/sea ambient (per vertex), up to eight lamps
// (LAMPS, per pixel), foam where a surface meets the water and a fade into the deep below it
// (SHORE), and a haze far from the view's centre. Alpha carries how much of the surface shows
// through the water (the colour is premultiplied by it): the sea, drawn after the opaque
// meshes, lies over what is under it by the rest. The sea's shaders are in SeaShaders.h.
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
    // Premultiplied: the sea, drawn next, adds itself by one minus the alpha.
    fragColor = vec4(color * alpha, alpha);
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
