#pragma once
// Uniform locations of a compiled program, looked up once by name. render::Shader sets
// floats, vectors and colours; the world also needs matrices, light arrays and integers, so
// it reads the program back (with the shader in use) and sets those itself.

#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "render/Shader.h"

namespace render::world {

class Uniforms {
public:
    Uniforms() = default;
    // Uses the shader: it stays in use when this returns.
    explicit Uniforms(const Shader& shader);

    void Matrix4(const char* name, const float* columnMajor);
    void Matrix3(const char* name, const float* columnMajor);
    void Vec3(const char* name, engine::Vector3 v);
    void Vec3(const char* name, engine::Color c);
    void Vec4(const char* name, engine::Color c);
    void Vec2(const char* name, float x, float y);
    void Float(const char* name, float v);
    void Int(const char* name, int v);
    void Vec4Array(const char* name, const float* values, int count);

private:
    int Location(const char* name);

    unsigned program = 0;
    std::unordered_map<std::string, int> locations;
};

}  // namespace render::world
