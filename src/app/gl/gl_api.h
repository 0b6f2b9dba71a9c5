#pragma once
// The GL entry points (libepoxy) and the few facts about the context that
// shaders depend on. The renderer runs on desktop GL 3.3 core or GLES 3.0.

#include <epoxy/gl.h>

#include <string>

namespace ringfall::app {

struct GlContextInfo {
  bool es = false;
  int version = 0;  // 33 for 3.3
  std::string renderer;
  std::string versionText;
};

// Reads the current context. Call with a context current.
GlContextInfo QueryGlContext();

// A CPU rasteriser (Mesa llvmpipe / softpipe, swrast): multisampling there
// costs more than a frame's budget.
bool IsSoftwareRenderer(const GlContextInfo& info);

// The "#version" line and precision statements for this context.
std::string GlslHeader(const GlContextInfo& info);

// Drains glGetError; logs and returns false when an error was pending.
bool CheckGlErrors(const char* where);

}  // namespace ringfall::app
