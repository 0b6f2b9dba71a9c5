/*
 * Compiles a vertex and a fragment shader, links them and hands back an object that owns the
 * program. Build returns null when a step fails, after deleting the shaders or program made so
 * far, so a ShaderProgram that exists has linked. Uniform locations are then cached by name on
 * first request.
 */
#include "app/gl/shader_program.h"

#include <vector>

#include "engine/core/log.h"

namespace ringfall::app {
namespace {

// Returns 0 on failure, which GL does not use as the name of a real shader. On success the caller
// must delete the result.
GLuint Compile(std::string_view name, GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // Holds at least one zero byte, so log.data() is a valid empty string even when the driver
  // reports no log.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  engine::Log::Error(std::string("gl: ") + std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader does not compile: " + log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, const std::string& vertex,
                                                    const std::string& fragment) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  if (vs == 0) return nullptr;
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  if (fs == 0) {
    glDeleteShader(vs);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // While attached, the shaders are only marked for deletion; GL frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    engine::Log::Error(std::string("gl: ") + std::string(name) + " program does not link: " + log.data());
    glDeleteProgram(program);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLint ShaderProgram::Uniform(const char* name) {
  if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A name the program does not use gives -1, which is cached as well; GL ignores uniform writes
  // to location -1.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace ringfall::app
