/*
 * Turns a pair of GLSL sources into a linked program and owns that program until destruction.
 * Compile is the way in: it builds the vertex stage, then the fragment stage, then links, and each
 * failing step logs GL's message, frees what was made so far and returns nullopt. A Shader handed
 * out by Compile therefore holds a linked program. Moving passes the program on and leaves 0
 * behind, which the destructor skips. The calls need a current GL context, destruction of a live
 * program included.
 */
#include "render/Shader.h"

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "render/GL.h"

namespace render {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> log(static_cast<size_t>(length));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    std::string text(log.data());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

GLuint CompileStage(GLenum stage, std::string_view name, std::string_view defines, std::string_view source) {
    std::string_view preamble = Shader::Preamble();
    // The preamble goes first because #version must precede everything else in a shader. An empty
    // view may hold a null pointer, so GL gets "" instead. Explicit lengths mean the views need no
    // terminating zero.
    const GLchar* parts[] = {preamble.data(), defines.empty() ? "" : defines.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(preamble.size()), static_cast<GLint>(defines.size()),
                             static_cast<GLint>(source.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    const char* kind = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    engine::LogError("render: the " + std::string(kind) + " shader of '" + std::string(name) +
                     "' does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::string_view Shader::Preamble() {
#if defined(ISLAND_GL_ES)
    // ES fragment shaders have no default float precision, so sources without their own would not
    // compile.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\n";
#endif
}

std::optional<Shader> Shader::Compile(std::string_view name, std::string_view vertexSource,
                                      std::string_view fragmentSource, std::string_view defines) {
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, name, defines, vertexSource);
    // Skipped when the vertex stage failed; 0 stands for failure in both stages.
    GLuint fragment = vertex ? CompileStage(GL_FRAGMENT_SHADER, name, defines, fragmentSource) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return std::nullopt;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The stages are still attached, so GL only marks them here and frees them along with the
    // program, whether or not linking worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::LogError("render: the shader '" + std::string(name) +
                         "' does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return std::nullopt;
    }
    return Shader(program, std::string(name));
}

Shader::Shader(unsigned program_, std::string name_) : program(program_), name(std::move(name_)) {}

Shader::Shader(Shader&& other) noexcept
    : program(std::exchange(other.program, 0u)), name(std::move(other.name)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    // Without this test, moving an object onto itself would delete the program it is about to
    // keep.
    if (this != &other) {
        if (program) glDeleteProgram(program);
        program = std::exchange(other.program, 0u);
        name = std::move(other.name);
    }
    return *this;
}

Shader::~Shader() {
    if (program) glDeleteProgram(program);
}

void Shader::Use() const {
    glUseProgram(program);
}

int Shader::Location(const char* uniform) const {
    return glGetUniformLocation(program, uniform);
}

}  // namespace render
