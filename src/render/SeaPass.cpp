/*
 * Fills the viewport with animated water from a single triangle and a procedural fragment shader,
 * with no vertex buffer or texture. The constructor compiles the shader and makes an empty vertex
 * array. If compiling fails, the optional stays empty and Ready() is false; Draw must not be
 * called then, as it dereferences the shader unchecked. Draw sends the background colour, the
 * frame size and the place in the wave cycle, so the picture follows from the frame alone and
 * nothing carries over between frames.
 */
#include "render/SeaPass.h"

#include <cmath>

#include "engine/Engine.h"
#include "render/GL.h"

namespace render {

namespace {

// Vertex ids 0, 1 and 2 give uv (0,0), (2,0) and (0,2), hence clip positions (-1,-1), (3,-1) and
// (-1,3). The part on screen has vUv running from 0 to 1 on both axes.
constexpr const char* kVertexSource = R"(
out vec2 vUv;
void main() {
    // Corners (0,0), (2,0), (0,2) in uv: one triangle that covers the screen.
    vec2 uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = uv;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every motion makes a whole number of turns (or tiles) per wave cycle, so the waves loop
// seamlessly when the cycle wraps.
constexpr const char* kFragmentSource = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColor;

uniform vec4 uDeepColor;
uniform vec2 uResolution;
uniform float uCycle;

const float TAU = 6.28318531;
const float TILE = 32.0;  // the noise repeats every TILE cells

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

// Smooth value noise in [0, 1] that tiles every TILE cells.
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = Hash(mod(i, TILE));
    float b = Hash(mod(i + vec2(1.0, 0.0), TILE));
    float c = Hash(mod(i + vec2(0.0, 1.0), TILE));
    float d = Hash(mod(i + vec2(1.0, 1.0), TILE));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

// Rows of wave crests seen from above: thin bent lines of light with a soft back, broken
// into short strokes that drift, grow and fade.
float Crests(vec2 p, float a, float drift) {
    float y = p.y + 0.30 * sin(p.x * 0.8 + a * 3.0) + 0.12 * sin(p.x * 2.1 - a * 5.0);
    float row = floor(y);
    y += 0.25 * sin(p.x * 1.3 + Hash(vec2(row, 7.0)) * TAU + a * 4.0);
    float t = fract(y);
    float line = smoothstep(0.0, 0.05, t) * (1.0 - smoothstep(0.05, 0.22, t));
    vec2 q = p * vec2(0.45, 1.0) + vec2(drift * TILE, row * 3.7);
    float strokes = smoothstep(0.55, 0.80, Noise(q));
    return line * strokes;
}

void main() {
    float a = uCycle * TAU;
    // Wave space in screen heights, squashed upwards as water seen from above at an angle.
    vec2 p = gl_FragCoord.xy / uResolution.y * vec2(9.0, 16.0);
    vec3 deep = uDeepColor.rgb;

    // Darker in front, lighter and a little greener towards the far edge.
    vec3 nearColor = deep * 0.82;
    vec3 farColor = mix(deep, vec3(0.42, 0.80, 0.95), 0.25);
    vec3 color = mix(nearColor, farColor, smoothstep(0.0, 1.0, vUv.y));

    // Broad swells shade the water in slow patches.
    float swell = Noise(p * 0.18 + vec2(uCycle * TILE, 0.0)) - 0.5;
    color *= 1.0 + 0.16 * swell;

    // Crests of light: a bold set drifting one way and a finer, fainter one the other way.
    float crest = 0.50 * Crests(p, a, uCycle) + 0.16 * Crests(p * 1.9 + vec2(4.1, 0.5), a, -2.0 * uCycle);
    color = mix(color, vec3(0.82, 0.95, 1.0), crest);

    // A touch of noise hides the gradient's banding.
    color += (Hash(gl_FragCoord.xy) - 0.5) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

SeaPass::SeaPass() : shader(Shader::Compile("sea", kVertexSource, kFragmentSource)) {
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &vertexArray);
}

SeaPass::~SeaPass() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
}

void SeaPass::Draw(const FrameContext& frame) {
    shader->Use();
    shader->Set("uDeepColor", frame.engine.renderSettings.backgroundColor);
    // The shader divides both pixel coordinates by the height alone, so waves keep their
    // proportions when the window widens. At 1280x720 the wave space is 16 by 16 units. The height
    // must not be zero.
    shader->Set("uResolution",
                engine::Vector2(static_cast<float>(frame.width), static_cast<float>(frame.height)));
    // The remainder is taken in double before narrowing to float: at 300 seconds it is 60, which
    // gives 0.5.
    shader->Set("uCycle", static_cast<float>(std::fmod(frame.time, kWaveCycleSeconds) / kWaveCycleSeconds));
    // With the test off GL writes no depth either, so the depth buffer stays as it was. Neither
    // this nor the blend state is restored afterwards.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace render
