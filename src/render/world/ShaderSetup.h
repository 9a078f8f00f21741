#pragma once
// Small helpers the world's shaders share on the CPU side: finding uniforms once, setting
// colours and vectors, and the colour arithmetic their values are worked out with.

#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/Math.h"
#include "render/GL.h"
#include "render/Shader.h"

namespace render::world {

using Uniform = std::pair<int*, const char*>;

// Where each uniform is in the program (-1, which GL ignores, without a program).
inline void Locate(const std::optional<Shader>& shader, std::initializer_list<Uniform> uniforms) {
    for (const auto& [location, name] : uniforms) *location = shader ? shader->Location(name) : -1;
}

inline void SetVec3(int location, engine::Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
inline void SetVec3(int location, engine::Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

inline engine::Color Scaled(engine::Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

inline engine::Color Mixed(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace render::world
