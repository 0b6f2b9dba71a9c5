#pragma once
// The engine's Renderer on GL: background gradient, lit opaque items
// (instanced, one draw per mesh and material kind), transparent items back
// to front, particles as camera-facing quads, then the interface batch.
// Meshes are uploaded on first use and kept while they are drawn; textures
// named by materials are loaded once from the sprites or the resources.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/gl/gl_api.h"
#include "app/gl/gl_texture.h"
#include "app/gl/shader_program.h"
#include "app/render/frame_desc.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace ringfall::app {

class GlyphAtlas;
class TextRenderer;

struct RenderStats {
  int drawCalls = 0;
  int meshUploads = 0;  // this frame
  int residentMeshes = 0;
  int opaqueInstances = 0;
  int transparentItems = 0;
  int particles = 0;
  int uiQuads = 0;
  int culledItems = 0;  // outside the view, not drawn
};

class GlRenderer final : public engine::Renderer {
 public:
  // Needs a current GL 3.3 / GLES 3.0 context; nothing, with an error line,
  // when the shaders cannot be built.
  static std::unique_ptr<GlRenderer> Create();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Where engine frames are drawn (framebuffer and its size in pixels).
  void SetTarget(GLuint framebuffer, int width, int height);
  FrameExtras& extras() { return extras_; }
  // Draws the interface's text; its atlas is uploaded before each engine frame.
  void SetTextRenderer(TextRenderer* text) { text_ = text; }

  // engine::Renderer: the scene's list seen by `camera`, plus the extras.
  void Render(const engine::RenderList& list, const engine::Camera& camera) override;
  // Draws a frame described directly.
  void RenderFrame(const FrameDesc& frame, GLuint target, int width, int height);

  TextureId AddTexture(const uint8_t* rgba, int width, int height, bool smooth = true);
  // A texture materials can name (textureName); sprites register this way.
  void NameTexture(const std::string& name, TextureId id);
  // The texture a material names: registered names first, then PNGs under
  // the resources; white (logged once) when neither has it.
  TextureId TextureNamed(const std::string& name);
  void RemoveTexture(TextureId id);
  // Uploads what changed in the atlas; the id stays the same for its life.
  TextureId SyncAtlas(GlyphAtlas& atlas);

  const RenderStats& stats() const { return stats_; }
  const GlContextInfo& context() const { return context_; }
  int frames() const { return frame_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int lastUsedFrame = 0;
    engine::Vector3 center;  // of the bounding box, for depth sorting
    float radius = 0.0f;     // of the sphere about it through the box's corners, for culling
    bool quad = false;       // four corners, two triangles: may cover the whole view
    std::array<engine::Vector3, 4> quadCorners{};
  };
  // Opaque items of one batch key: [start, end) of the sorted list.
  struct Run {
    float nearest;
    size_t start, end;
  };
  struct Instance {
    float model[16];
    float color[4];
  };

  GlRenderer() = default;
  bool Init();
  GpuMesh* MeshFor(const engine::SharedMesh& mesh);
  void EvictUnusedMeshes();
  void DrawBackground(const FrameDesc& frame);
  void DrawItems(const FrameDesc& frame, const engine::Matrix4x4& viewProj, int width, int height);
  void DrawParticles(const FrameDesc& frame, const engine::Matrix4x4& viewProj, const engine::Matrix4x4& view);
  void DrawUi(const Batch2D& ui, int width, int height);
  void BindTexture(TextureId id);
  void SetLitMaterial(const Material3D& m);

  GlContextInfo context_;
  std::unique_ptr<ShaderProgram> lit_, litTextured_, background_, particle_, ui_;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  GlTexture white_;
  std::unordered_map<TextureId, GlTexture> textures_;
  std::unordered_map<std::string, TextureId> named_;
  TextureId nextTexture_ = 1;
  TextureId atlasId_ = 0;
  TextRenderer* text_ = nullptr;
  engine::UiDrawList uiList_;
  engine::ParticleDrawList particleList_;
  Batch2D uiBatch_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  GLuint target_ = 0;
  int targetWidth_ = 1, targetHeight_ = 1;
  FrameExtras extras_;
  FrameDesc scratch_;
  int frame_ = 0;
  RenderStats stats_;
  std::vector<Instance> instances_;
  std::vector<float> depthScratch_;
  std::vector<size_t> opaqueScratch_, transparentScratch_;
  std::vector<Run> runScratch_;
  std::vector<float> particleVertices_;
  std::vector<uint32_t> particleIndices_;
};

}  // namespace ringfall::app
