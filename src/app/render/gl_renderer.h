#pragma once
// Draws a FrameDesc with GL: background gradient, lit opaque items
// (instanced, one draw per mesh and material kind), transparent items back
// to front, particles as camera-facing quads, then the interface batch.
// Meshes are uploaded on first use and kept while they are drawn.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/gl/gl_api.h"
#include "app/gl/gl_texture.h"
#include "app/gl/shader_program.h"
#include "app/render/frame_desc.h"

namespace app {

class GlyphAtlas;

struct RenderStats {
  int drawCalls = 0;
  int meshUploads = 0;     // this frame
  int residentMeshes = 0;
  int opaqueInstances = 0;
  int transparentItems = 0;
  int particles = 0;
  int uiQuads = 0;
};

class GlRenderer {
 public:
  // Needs a current GL 3.3 / GLES 3.0 context; nothing, with an error line,
  // when the shaders cannot be built.
  static std::unique_ptr<GlRenderer> Create();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws into framebuffer `target` of the given size.
  void Render(const FrameDesc& frame, GLuint target, int width, int height);

  TextureId AddTexture(const uint8_t* rgba, int width, int height, bool smooth = true);
  void RemoveTexture(TextureId id);
  // Uploads what changed in the atlas; the id stays the same for its life.
  TextureId SyncAtlas(GlyphAtlas& atlas);

  const RenderStats& stats() const { return stats_; }
  const GlContextInfo& context() const { return context_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int lastUsedFrame = 0;
    engine::Vector3 center;  // of the bounding box, for depth sorting
  };
  struct Instance {
    float model[16];
    float color[4];
  };

  GlRenderer() = default;
  bool Init();
  GpuMesh* MeshFor(const MeshData& mesh);
  void EvictUnusedMeshes();
  void DrawBackground(const FrameDesc& frame);
  void DrawItems(const FrameDesc& frame, const Mat4& viewProj, int viewportHeight);
  void DrawParticles(const FrameDesc& frame, const Mat4& viewProj, const Mat4& view);
  void DrawUi(const Batch2D& ui, int width, int height);
  void BindTexture(TextureId id);
  void SetLitMaterial(const Material3D& m);

  GlContextInfo context_;
  std::unique_ptr<ShaderProgram> lit_, background_, particle_, ui_;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  GlTexture white_;
  std::unordered_map<TextureId, GlTexture> textures_;
  TextureId nextTexture_ = 1;
  TextureId atlasId_ = 0;
  uint32_t atlasGeneration_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  int frame_ = 0;
  RenderStats stats_;
  std::vector<Instance> instances_;
  std::vector<float> particleVertices_;
};

}  // namespace app
