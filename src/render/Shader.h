#pragma once
// A linked GL program from one vertex and one fragment source. Sources are written once for
// both GLSL 330 core and 300 es: they carry no version line, Compile puts the right one (and
// ES's default precision) in front. Errors are logged with the shader's name and GL's log.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"

namespace render {

class Shader {
public:
    static std::optional<Shader> Compile(std::string_view name, std::string_view vertexSource,
                                         std::string_view fragmentSource);
    // The lines put before every source.
    static std::string_view Preamble();

    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    void Use() const;
    // Setters for the program in use; an unknown name (an unused uniform the compiler
    // dropped) is ignored.
    void Set(const std::string& uniform, float value);
    void Set(const std::string& uniform, engine::Vector2 value);
    void Set(const std::string& uniform, engine::Color value);

private:
    explicit Shader(unsigned program, std::string name);
    int Location(const std::string& uniform);

    unsigned program = 0;
    std::string name;
    std::unordered_map<std::string, int> locations;
};

}  // namespace render
