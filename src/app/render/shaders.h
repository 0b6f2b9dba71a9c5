#pragma once
// GLSL bodies of the renderer's programs; the version header is prepended
// for the context in use (GL 3.3 core or GLES 3.0).

namespace ringfall::app {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace ringfall::app
