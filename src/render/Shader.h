#pragma once
// A linked GL program from one vertex and one fragment source. Sources are written once for
// both GLSL 330 core and 300 es: they carry no version line, Compile puts the right one (and
// ES's default precision) in front, then the variant's #define lines. Errors are logged with
// the shader's name and GL's log.
//
// Uniform locations are looked up by name once, when a pass sets itself up; the frame sets
// them by location.

#include <optional>
#include <string>
#include <string_view>

namespace render {

class Shader {
public:
    // defines: extra lines such as "#define SHORE\n", put after the version line, so that one
    // source gives the variants of a shader.
    static std::optional<Shader> Compile(std::string_view name, std::string_view vertexSource,
                                         std::string_view fragmentSource, std::string_view defines = {});
    // The lines put before every source.
    static std::string_view Preamble();

    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    void Use() const;
    // -1 for a name the program does not use (the compiler may drop unused uniforms); GL
    // ignores values set at -1.
    int Location(const char* uniform) const;

private:
    explicit Shader(unsigned program, std::string name);

    unsigned program = 0;
    std::string name;
};

}  // namespace render
