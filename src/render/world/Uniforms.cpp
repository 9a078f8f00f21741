/*
 * Sets a program's uniforms by name: the constructor puts the shader in use and reads back its id,
 * and the setters share one cache of locations. GL writes a uniform to whichever program is in
 * use, so the shader must be in use again before a setter runs if another was used since.
 */
#include "render/world/Uniforms.h"

#include "render/GL.h"

namespace render::world {

Uniforms::Uniforms(const Shader& shader) {
    shader.Use();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    program = static_cast<unsigned>(current);
}

// A name the program does not have is cached as well, as -1, which GL ignores.
int Uniforms::Location(const char* name) {
    auto it = locations.find(name);
    if (it == locations.end()) it = locations.emplace(name, glGetUniformLocation(program, name)).first;
    return it->second;
}

void Uniforms::Matrix4(const char* name, const float* m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, m);
}

void Uniforms::Matrix3(const char* name, const float* m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, m);
}

void Uniforms::Vec3(const char* name, engine::Vector3 v) {
    glUniform3f(Location(name), v.x, v.y, v.z);
}

void Uniforms::Vec3(const char* name, engine::Color c) {
    glUniform3f(Location(name), c.r, c.g, c.b);
}

void Uniforms::Vec4(const char* name, engine::Color c) {
    glUniform4f(Location(name), c.r, c.g, c.b, c.a);
}

void Uniforms::Vec2(const char* name, float x, float y) {
    glUniform2f(Location(name), x, y);
}

void Uniforms::Float(const char* name, float v) {
    glUniform1f(Location(name), v);
}

void Uniforms::Int(const char* name, int v) {
    glUniform1i(Location(name), v);
}

void Uniforms::Vec4Array(const char* name, const float* values, int count) {
    glUniform4fv(Location(name), count, values);
}

}  // namespace render::world
