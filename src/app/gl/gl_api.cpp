/*
 * Reads what the current context is, derives from it what the shaders need, and drains pending GL
 * errors into the log.
 */
#include "app/gl/gl_api.h"

#include "engine/core/log.h"

namespace ringfall::app {

GlContextInfo QueryGlContext() {
  GlContextInfo info;
  info.es = !epoxy_is_desktop_gl();
  info.version = epoxy_gl_version();
  // glGetString gives null on an error, and a std::string must not be built from null, so both
  // results are checked below.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  info.renderer = renderer != nullptr ? renderer : "";
  info.versionText = version != nullptr ? version : "";
  return info;
}

bool IsSoftwareRenderer(const GlContextInfo& info) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"}) {
    if (info.renderer.find(name) != std::string::npos) return true;
  }
  return false;
}

std::string GlslHeader(const GlContextInfo& info) {
  // GLSL ES fragment shaders have no default float precision, so it is stated here.
  if (info.es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

bool CheckGlErrors(const char* where) {
  bool ok = true;
  // Bounded, because without a working context glGetError may keep reporting an error and the loop
  // would not end.
  for (int i = 0; i < 16; ++i) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    ok = false;
    engine::Log::Error(std::string("gl: error 0x") + std::to_string(e) + " in " + where);
  }
  return ok;
}

}  // namespace ringfall::app
