#pragma once
// A linked GL program with its uniform locations looked up once.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/gl/gl_api.h"

namespace ringfall::app {

class ShaderProgram {
 public:
  // Nothing, with the compiler's log as an error line, when it fails.
  static std::unique_ptr<ShaderProgram> Build(std::string_view name, const std::string& vertex,
                                              const std::string& fragment);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);
  GLuint id() const { return program_; }

 private:
  explicit ShaderProgram(GLuint program) : program_(program) {}
  GLuint program_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace ringfall::app
