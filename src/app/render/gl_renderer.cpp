/*
 * Draws a frame with OpenGL in fixed layers: opaque items, the background where they left gaps,
 * transparent items, particles, then the interface batch and the overlay. Render converts the
 * engine's lists into a scratch FrameDesc and passes it to RenderFrame, which can also be called
 * directly with a filled one. Meshes are uploaded the first time they are drawn, kept by id and
 * dropped after a stretch of disuse; textures stay until removed, and unknown ids draw as white.
 * The draw steps share GL state such as depth writes, culling and scissor, so each relies on what
 * the one before it leaves set. All of it needs the GL context to be current, the destructor
 * included.
 */
#include "app/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "app/image/png_file.h"
#include "app/render/render_list_adapter.h"
#include "app/render/shaders.h"
#include "app/render/ui_list_drawer.h"
#include "app/text/glyph_atlas.h"
#include "app/text/text_renderer.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/math/mathf.h"
#include "engine/render/shared_mesh.h"
#include "engine/ui/ui_painter.h"

namespace ringfall::app {
namespace {

// RenderFrame looks for idle meshes only on every 60th frame, so a mesh really goes 601 to 660
// frames after its last use: last drawn in frame 59 it goes in frame 660, last drawn in frame 60
// it stays until 720.
constexpr int kMeshIdleFrames = 600;  // a mesh not drawn this long leaves the GPU

// While a buffer is bound, GL reads the pointer argument of attribute and index calls as a byte
// offset into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Items that may share one instanced draw.
struct BatchKey {
  // Holds whatever SetLitMaterial and the mesh binding set once per draw. Colour and model matrix
  // are left out because they travel per instance. A new material uniform has to join the key and
  // both comparisons' fields, or items that differ in it would be drawn with the first one's
  // value.
  uint64_t mesh;
  TextureId texture;
  bool unlit;
  float shininess;
  float specular;
  bool operator==(const BatchKey&) const = default;
  bool operator<(const BatchKey& o) const {
    // Must order by the same fields that equality compares: DrawItems finds its runs by looking
    // for equal neighbours after sorting with this.
    if (mesh != o.mesh) return mesh < o.mesh;
    if (texture != o.texture) return texture < o.texture;
    if (unlit != o.unlit) return unlit < o.unlit;
    if (shininess != o.shininess) return shininess < o.shininess;
    return specular < o.specular;
  }
};

// The six planes (a, b, c, d; inside where a x + b y + c z + d >= 0) of the
// view volume of a view-projection matrix.
std::array<std::array<float, 4>, 6> FrustumPlanes(const engine::Matrix4x4& vp) {
  // Clip space keeps a point when -w <= x <= w, and likewise for y and z. Each bound is therefore
  // the matrix's w row plus or minus one other row.
  std::array<std::array<float, 4>, 6> planes{};
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      auto& p = planes[static_cast<size_t>(i * 2 + side)];
      const float sign = side == 0 ? 1.0f : -1.0f;
      // With i = 0 the plus sign gives w + x >= 0, the left plane, and the minus sign gives w - x
      // >= 0, the right one. The results are not scaled to unit normals.
      for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = vp(3, c) + sign * vp(i, c);
    }
  }
  return planes;
}

// Whether a sphere lies wholly outside one of the planes.
bool OutsideFrustum(const std::array<std::array<float, 4>, 6>& planes, const engine::Vector3& c, float radius) {
  for (const auto& p : planes) {
    // The planes are not normalised, so the radius is scaled by the normal's length instead. For
    // plane (2, 0, 0, 2), a centre at x = -3 and radius 1 the sum is -4, below -2, so the sphere
    // is outside. A sphere near a corner of the volume may pass although nothing of it shows; that
    // costs a draw but loses no item.
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius * length) return true;
  }
  return false;
}

// The largest stretch the model applies to a length.
float MaxScale(const engine::Matrix4x4& m) {
  // Each of the first three columns is where the model sends a unit axis, so its length is the
  // scale along that axis. Squares are compared and one root is taken: lengths 1, 2 and 3 give 1,
  // 4 and 9, hence 3.
  const auto column = [&](int c) { return engine::Vector3{m(0, c), m(1, c), m(2, c)}.sqrMagnitude(); };
  return std::sqrt(std::max({column(0), column(1), column(2)}));
}

// Whether a flat quad (its corners in any order) seen through `mvp` covers
// the whole view, wholly between the near and far planes.
bool QuadCoversView(const std::array<engine::Vector3, 4>& corners, const engine::Matrix4x4& mvp) {
  std::array<std::array<float, 2>, 4> q{};
  float cx = 0.0f, cy = 0.0f;
  for (size_t i = 0; i < 4; ++i) {
    const engine::Vector3& p = corners[i];
    float clip[4];
    for (int r = 0; r < 4; ++r) clip[r] = mvp(r, 0) * p.x + mvp(r, 1) * p.y + mvp(r, 2) * p.z + mvp(r, 3);
    // A corner at or behind the eye has no usable projection, and one beyond the near or far plane
    // means part of the quad is cut away. The negated comparison also turns down a NaN w.
    if (!(clip[3] > 1e-6f) || clip[2] < -clip[3] || clip[2] > clip[3]) return false;
    q[i] = {clip[0] / clip[3], clip[1] / clip[3]};
    cx += q[i][0] * 0.25f, cy += q[i][1] * 0.25f;
  }
  // Sorting by angle around the average of the corners puts them in order along the outline,
  // whichever way the mesh listed them or the model mirrored them.
  std::sort(q.begin(), q.end(), [&](const auto& a, const auto& b) {
    return std::atan2(a[1] - cy, a[0] - cx) < std::atan2(b[1] - cy, b[0] - cx);
  });
  // Counter-clockwise now: every corner of the view must lie left of every edge.
  for (const float vx : {-1.0f, 1.0f}) {
    for (const float vy : {-1.0f, 1.0f}) {
      for (size_t i = 0; i < 4; ++i) {
        const auto& a = q[i];
        const auto& b = q[(i + 1) % 4];
        // The cross product is negative when the view corner lies right of the edge. An edge going
        // up at x = 0.9 gives -0.2 for the view corner at x = 1, so the quad falls short; an edge
        // exactly at x = 1 gives 0 and still counts as covering.
        if ((b[0] - a[0]) * (vy - a[1]) - (b[1] - a[1]) * (vx - a[0]) < 0.0f) return false;
      }
    }
  }
  return true;
}

// Reads through the mesh pointer, so it may only be given items whose mesh is not null. DrawItems
// filters those out before it sorts.
BatchKey KeyOf(const DrawItem3D& item) {
  return {item.mesh->id(), item.material.texture, item.material.unlit, item.material.shininess, item.material.specular};
}

}  // namespace

// Gives back null when a shader does not build or GL reports an error during set-up, so a caller
// that gets a renderer has all its programs and buffers.
std::unique_ptr<GlRenderer> GlRenderer::Create() {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init()) return nullptr;
  return r;
}

bool GlRenderer::Init() {
  context_ = QueryGlContext();
  const std::string header = GlslHeader(context_);
  lit_ = ShaderProgram::Build("lit", header + kLitVertex, header + kLitFragment);
  // The lit sources are compiled twice, the second time with TEXTURED defined. SetLitMaterial
  // picks between the two programs for each draw.
  const std::string textured = header + "#define TEXTURED\n";
  litTextured_ = ShaderProgram::Build("lit textured", textured + kLitVertex, textured + kLitFragment);
  background_ = ShaderProgram::Build("background", header + kBackgroundVertex, header + kBackgroundFragment);
  particle_ = ShaderProgram::Build("particle", header + kParticleVertex, header + kParticleFragment);
  ui_ = ShaderProgram::Build("ui", header + kUiVertex, header + kUiFragment);
  if (!lit_ || !litTextured_ || !background_ || !particle_ || !ui_) return false;

  // Stands in for kWhiteTexture and for ids that are no longer known, so that multiplying by the
  // sampled colour changes nothing.
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  white_ = GlTexture(TextureFormat::Rgba8, 1, 1, whitePixel, false);
  // The background draws three vertices without any attributes, yet core profiles still want a
  // vertex array bound for a draw.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &particleIbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // The index buffer binding is stored in the vertex array, so binding particleVao_ later brings
  // it back. The GL_ARRAY_BUFFER binding is not stored; only the attribute pointers remember their
  // buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  // Nine floats a vertex: position (3), corner (2), colour (4), at byte offsets 0, 12 and 20.
  // DrawParticles writes its vertices in exactly this order.
  constexpr GLsizei kParticleStride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kParticleStride, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kParticleStride, Offset(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kParticleStride, Offset(5 * sizeof(float)));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  constexpr GLsizei kUiStride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kUiStride, Offset(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kUiStride, Offset(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  // The colour bytes are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kUiStride, Offset(offsetof(Vertex2D, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, kUiStride, Offset(offsetof(Vertex2D, lx)));
  glEnableVertexAttribArray(4);
  // Takes p0, p1, p2 and shape as one four-component attribute, which needs them to stay next to
  // each other in Vertex2D.
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kUiStride, Offset(offsetof(Vertex2D, p0)));
  glBindVertexArray(0);
  return CheckGlErrors("renderer set-up");
}

GlRenderer::~GlRenderer() {
  // Create also ends up here when Init fails part of the way, so some objects may not have been
  // made; names that are 0 are passed over below.
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  const GLuint vaos[] = {emptyVao_, particleVao_, uiVao_};
  const GLuint buffers[] = {instanceVbo_, particleVbo_, particleIbo_, uiVbo_, uiIbo_};
  for (GLuint v : vaos) {
    if (v != 0) glDeleteVertexArrays(1, &v);
  }
  for (GLuint b : buffers) {
    if (b != 0) glDeleteBuffers(1, &b);
  }
}

TextureId GlRenderer::AddTexture(const uint8_t* rgba, int width, int height, bool smooth) {
  // A refused image yields kWhiteTexture, which callers can use like any other id; the item simply
  // draws untextured. A side of exactly 16384 is still accepted.
  RF_FAIL_COND_V_MSG(rgba == nullptr || width <= 0 || height <= 0 || width > 16384 || height > 16384, kWhiteTexture,
                     "gl: texture with no pixels or a bad size ignored");
  // Ids count upwards and are not handed out again after RemoveTexture, so a stale id falls back
  // to white rather than showing another image.
  const TextureId id = nextTexture_++;
  textures_.emplace(id, GlTexture(TextureFormat::Rgba8, width, height, rgba, smooth));
  return id;
}

void GlRenderer::RemoveTexture(TextureId id) {
  // Forgetting the atlas id makes the next SyncAtlas build a new texture. The names pointing at
  // the id are dropped as well, so TextureNamed loads the file again instead of returning a dead
  // id.
  if (id == atlasId_) atlasId_ = 0;
  textures_.erase(id);
  std::erase_if(named_, [&](const auto& entry) { return entry.second == id; });
}

void GlRenderer::NameTexture(const std::string& name, TextureId id) {
  // Replaces an earlier entry of the same name, and takes precedence over a resource file, since
  // TextureNamed looks here first. The texture the name pointed to before is not freed.
  if (!name.empty()) named_[name] = id;
}

TextureId GlRenderer::TextureNamed(const std::string& name) {
  if (name.empty()) return kWhiteTexture;
  if (auto it = named_.find(name); it != named_.end()) return it->second;
  // Loaded once; a missing or bad file is remembered as white so it is logged once.
  TextureId id = kWhiteTexture;
  if (const std::optional<std::string> bytes = engine::Resources::Load(name)) {
    if (const std::optional<RgbaImage> image = DecodePng(*bytes, name)) {
      id = AddTexture(image->pixels.data(), image->width, image->height);
    }
  } else {
    engine::Log::Warning("gl: no texture \"" + name + "\" among the sprites or resources");
  }
  // Stored on failure too, so later lookups of this name end at the map and do not touch the
  // resources again.
  named_[name] = id;
  return id;
}

TextureId GlRenderer::SyncAtlas(GlyphAtlas& atlas) {
  if (atlasId_ == 0 || textures_.find(atlasId_) == textures_.end()) {
    atlasId_ = nextTexture_++;
    textures_.emplace(atlasId_, GlTexture(TextureFormat::Coverage8, atlas.size(), atlas.size(), atlas.pixels().data()));
    // The whole atlas has just been uploaded, so the pending dirty area is taken and thrown away;
    // otherwise the next call would send it a second time.
    atlas.TakeDirty();
    return atlasId_;
  }
  const DirtyRect d = atlas.TakeDirty();
  if (!d.empty()) {
    // The atlas has one byte a pixel, so rows are atlas.size() bytes apart: in a 512 wide atlas a
    // dirty area starting at x 10, y 3 begins at byte 3 * 512 + 10 = 1546. The same row length
    // goes to Update because the area is usually narrower than the atlas.
    const uint8_t* first = atlas.pixels().data() + static_cast<size_t>(d.y0) * atlas.size() + d.x0;
    textures_.at(atlasId_).Update(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0, first, atlas.size());
  }
  return atlasId_;
}

void GlRenderer::BindTexture(TextureId id) {
  // Every program here has its uTexture set to 0, so textures must be bound to unit 0.
  glActiveTexture(GL_TEXTURE0);
  if (id != kWhiteTexture) {
    if (auto it = textures_.find(id); it != textures_.end()) {
      glBindTexture(GL_TEXTURE_2D, it->second.id());
      return;
    }
  }
  glBindTexture(GL_TEXTURE_2D, white_.id());
}

GlRenderer::GpuMesh* GlRenderer::MeshFor(const engine::SharedMesh& shared) {
  // Marking the mesh as used on each lookup is what keeps it from being evicted. The vertex data
  // is read only on upload, so a change to the geometry under the same id would not reach the GPU.
  if (auto it = meshes_.find(shared.id()); it != meshes_.end()) {
    it->second.lastUsedFrame = frame_;
    return &it->second;
  }
  const engine::Mesh& mesh = shared.mesh();
  if (mesh.empty() || !mesh.IsValid()) {
    if (!mesh.empty()) engine::Log::Warning("gl: mesh \"" + shared.name() + "\" is malformed and not drawn");
    // The first call for such a mesh returns null, later ones return this entry with vao 0.
    // Callers have to check for both.
    meshes_.emplace(shared.id(), GpuMesh{});  // remembered, so the warning is given once
    return nullptr;
  }
  std::vector<GpuVertex> vertices = InterleaveMesh(mesh);
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Attributes 3 to 6 are the model matrix's columns and 7 is the colour; divisor 1 moves them on
  // once per instance instead of per vertex. Their pointers are set in DrawItems for each draw,
  // since the offset into the instance buffer changes.
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  g.lastUsedFrame = frame_;
  engine::Vector3 lo = mesh.positions[0], hi = lo;
  for (const engine::Vector3& p : mesh.positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Bounding sphere of the mesh in its own space: the middle of its box and half the diagonal. A
  // box from (0, 0, 0) to (2, 4, 4) gives centre (1, 2, 2) and radius 3.
  g.center = (lo + hi) * 0.5f;
  // Such a mesh is a candidate for a backdrop. Its corners are kept on the CPU so DrawItems can
  // test whether it covers the view.
  if (mesh.positions.size() == 4 && mesh.indices.size() == 6) {
    g.quad = true;
    std::copy(mesh.positions.begin(), mesh.positions.end(), g.quadCorners.begin());
  }
  g.radius = (hi - lo).magnitude() * 0.5f;
  ++stats_.meshUploads;
  return &meshes_.emplace(shared.id(), g).first->second;
}

void GlRenderer::EvictUnusedMeshes() {
  // Meshes dropped here are uploaded again by MeshFor if they come back. The iterator is taken
  // from erase, as the erased one is no longer valid.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsedFrame > kMeshIdleFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::SetTarget(GLuint framebuffer, int width, int height) {
  // Only stored for the next Render; RenderFrame uses the target it is given. Sizes of 0, as from
  // a minimised window, become 1 so that the aspect ratio can be computed.
  target_ = framebuffer;
  targetWidth_ = std::max(1, width);
  targetHeight_ = std::max(1, height);
}

void GlRenderer::Render(const engine::RenderList& list, const engine::Camera& camera) {
  // The scratch frame is a member, so its vectors keep their capacity between frames. It has to be
  // emptied first because particles are appended to it.
  scratch_.items.clear();
  scratch_.particles.clear();
  const auto named = [this](const std::string& name) { return TextureNamed(name); };
  FrameFromRenderList(list, camera, extras_, named, scratch_);
  engine::ParticleSystem::CollectDrawList(particleList_);
  AppendParticles(particleList_, named, scratch_);
  // The interface's widgets, on top of the scene.
  engine::UiPainter::Build(uiList_);
  // Cleared before the widgets are appended, or last frame's quads would be drawn again. The frame
  // holds only a pointer to this batch, which is a member and so outlives the draw.
  uiBatch_.Clear();
  AppendUiDrawList(uiList_, uiBatch_, named, text_);
  scratch_.ui = &uiBatch_;
  if (text_ != nullptr) SyncAtlas(text_->atlas());  // after the glyphs of this frame were added
  RenderFrame(scratch_, target_, targetWidth_, targetHeight_);
}

void GlRenderer::RenderFrame(const FrameDesc& frame, GLuint target, int width, int height) {
  // Advanced before anything is drawn, because MeshFor stamps meshes with this number.
  ++frame_;
  stats_ = RenderStats{};
  width = std::max(width, 1);
  height = std::max(height, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  // glClear obeys both the scissor rect and the depth mask, so a scissor still on or depth writes
  // still off would leave part of the old frame behind.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(frame.background.bottom.r, frame.background.bottom.g, frame.background.bottom.b, 1.0f);
  glClearDepthf(1.0f);
  // With BackgroundClear::Nothing the colours already in the target stay and only the depth is
  // reset, so the scene is drawn over them.
  glClear(frame.background.clear == BackgroundClear::Gradient ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                                              : GL_DEPTH_BUFFER_BIT);

  const CameraDesc& cam = frame.camera;
  // Turns the normalised viewport into pixels: x 0.5 and width 0.5 on a 1920 wide target give 960
  // and 960. The size is kept to at least one pixel, and the aspect ratio comes from this area,
  // not from the whole target.
  const float vx = cam.viewportX * width, vy = cam.viewportY * height;
  const float vw = std::max(1.0f, cam.viewportW * width), vh = std::max(1.0f, cam.viewportH * height);
  glViewport(static_cast<GLint>(std::lround(vx)), static_cast<GLint>(std::lround(vy)),
             static_cast<GLsizei>(std::lround(vw)), static_cast<GLsizei>(std::lround(vh)));
  const engine::Matrix4x4 view = ViewMatrix(cam);
  const engine::Matrix4x4 viewProj = ProjectionMatrix(cam, vw / vh) * view;
  DrawItems(frame, viewProj, width, height);
  DrawParticles(frame, viewProj, view);

  // The interface is laid out in pixels of the whole target, so the camera's viewport is undone
  // first.
  glViewport(0, 0, width, height);
  if (frame.ui != nullptr) DrawUi(*frame.ui, width, height);
  if (frame.overlay != nullptr) DrawUi(*frame.overlay, width, height);
  glBindVertexArray(0);
  if (frame_ % 60 == 0) EvictUnusedMeshes();
  stats_.residentMeshes = static_cast<int>(meshes_.size());
  CheckGlErrors("frame");
}

void GlRenderer::DrawBackground(const FrameDesc& frame) {
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is 1 and the background lies at the far plane, also depth 1. With GL_LESS it
  // would fail the test everywhere.
  glDepthFunc(GL_LEQUAL);
  // Depth writes are off only for this draw and are turned back on below. Blending and culling
  // stay off afterwards, which is why DrawItems enables them again.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  background_->Use();
  const auto& bg = frame.background;
  glUniform3f(background_->Uniform("uTop"), bg.top.r, bg.top.g, bg.top.b);
  glUniform3f(background_->Uniform("uBottom"), bg.bottom.r, bg.bottom.g, bg.bottom.b);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void GlRenderer::SetLitMaterial(const Material3D& m) {
  // Untextured items skip the sampling in their own program.
  ShaderProgram* program = m.texture == kWhiteTexture ? lit_.get() : litTextured_.get();
  program->Use();
  // Uniforms belong to the program in use, so these come after Use. Values out of range are
  // clamped here, while KeyOf compares the raw ones.
  glUniform1f(program->Uniform("uShininess"), std::max(1.0f, m.shininess));
  glUniform1f(program->Uniform("uSpecular"), std::max(0.0f, m.specular));
  glUniform1f(program->Uniform("uUnlit"), m.unlit ? 1.0f : 0.0f);
  if (m.texture != kWhiteTexture) BindTexture(m.texture);
}

void GlRenderer::DrawItems(const FrameDesc& frame, const engine::Matrix4x4& viewProj, int width, int height) {
  // Items in view only (bounding spheres against the view volume); opaque
  // ones grouped by batch key, transparent ones far to near.
  const auto planes = FrustumPlanes(viewProj);
  const engine::Vector3 eye = frame.camera.position;
  std::vector<float>& depth = depthScratch_;
  // Indexed by the item's place in the frame, not by its place in the sorted lists. It holds
  // squared distances, which sort the same way as the real ones and spare the roots.
  depth.assign(frame.items.size(), 0.0f);
  std::vector<size_t>& opaque = opaqueScratch_;
  std::vector<size_t>& transparent = transparentScratch_;
  opaque.clear();
  transparent.clear();
  int culled = 0;
  const CameraDesc& cam = frame.camera;
  // QuadCoversView works within the camera's viewport, but the background fills the whole target.
  // With a smaller viewport a covering quad would still leave the area around it bare.
  const bool fullView = cam.viewportX <= 0.0f && cam.viewportY <= 0.0f && cam.viewportW >= 1.0f &&
                        cam.viewportH >= 1.0f;
  bool backgroundHidden = false;
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem3D& item = frame.items[i];
    if (item.mesh == nullptr) continue;
    if (item.material.color.a <= 0.0f) continue;
    const GpuMesh* g = MeshFor(*item.mesh);
    if (g == nullptr || g->vao == 0) continue;
    // Segments of one layer share a transform; their own centres tell them apart.
    const engine::Vector3 center = item.model.MultiplyPoint3x4(g->center);
    // The radius is in mesh space, so it grows by the model's largest scale: radius 3 under a
    // scale of 2 is tested as 6.
    if (OutsideFrustum(planes, center, g->radius * MaxScale(item.model))) {
      ++culled;
      continue;
    }
    depth[i] = (center - eye).sqrMagnitude();
    (item.material.transparent ? transparent : opaque).push_back(i);
    // An opaque quad filling the view (a backdrop) hides the background.
    if (!backgroundHidden && g->quad && !item.material.transparent && item.material.color.a >= 1.0f && fullView &&
        QuadCoversView(g->quadCorners, viewProj * item.model)) {
      backgroundHidden = true;
    }
  }
  stats_.culledItems = culled;
  // Opaque: by batch key, near to far inside a batch, and the batches near
  // to far by their nearest item, so hidden fragments fail the depth test
  // early (the backdrop, far behind everything, goes last).
  std::stable_sort(opaque.begin(), opaque.end(), [&](size_t a, size_t b) {
    const BatchKey ka = KeyOf(frame.items[a]), kb = KeyOf(frame.items[b]);
    if (!(ka == kb)) return ka < kb;
    return depth[a] < depth[b];
  });
  // Blending depends on order, so depth alone decides here and keys do not. The stable sort keeps
  // items at equal distance in the order they were submitted, so they do not flicker from frame to
  // frame.
  std::stable_sort(transparent.begin(), transparent.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });

  // All instance data of the frame in one upload; groups draw from offsets.
  instances_.clear();
  // Opaque instances come first, so position i in the opaque list is instance i, and position i in
  // the transparent list is instance opaque.size() + i. The draws below depend on this layout.
  for (const auto* list : {&opaque, &transparent}) {
    for (size_t i : *list) {
      const DrawItem3D& item = frame.items[i];
      Instance inst;
      std::copy(item.model.m.begin(), item.model.m.end(), inst.model);
      const engine::Color& c = item.material.color;
      inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
      instances_.push_back(inst);
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);

  int lightCount = 0;
  // The arrays start at zero and are uploaded at full length, so slots past lightCount hold zeros
  // and not values from an earlier frame.
  float kinds[kMaxLights] = {}, ranges[kMaxLights] = {};
  float dirs[kMaxLights * 3] = {}, positions[kMaxLights * 3] = {}, colors[kMaxLights * 3] = {};
  for (const LightDesc& l : frame.lights) {
    if (lightCount == kMaxLights) break;
    const int i = lightCount++;
    // A direction shorter than about 0.0001 cannot be normalised reliably and is taken as straight
    // down.
    const engine::Vector3 d = l.direction.sqrMagnitude() > 1e-8f ? l.direction.normalized() : engine::Vector3::down();
    // A negative, infinite or NaN intensity switches the light off. The factor is folded into the
    // colour, so the shader gets no separate intensity: colour 0.5 at intensity 2 is sent as 1.0.
    const float k = std::isfinite(l.intensity) ? std::max(0.0f, l.intensity) : 0.0f;
    kinds[i] = l.directional ? 0.0f : 1.0f;
    ranges[i] = l.range;
    dirs[i * 3] = d.x, dirs[i * 3 + 1] = d.y, dirs[i * 3 + 2] = d.z;
    positions[i * 3] = l.position.x, positions[i * 3 + 1] = l.position.y, positions[i * 3 + 2] = l.position.z;
    colors[i * 3] = l.color.r * k, colors[i * 3 + 1] = l.color.g * k, colors[i * 3 + 2] = l.color.b * k;
  }
  const auto& bg = frame.background;
  // Each program has its own uniforms, so both get the frame's values even if only one ends up
  // being used.
  for (ShaderProgram* program : {lit_.get(), litTextured_.get()}) {
    program->Use();
    glUniformMatrix4fv(program->Uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
    glUniform1i(program->Uniform("uLightCount"), lightCount);
    glUniform1fv(program->Uniform("uLightPoint"), kMaxLights, kinds);
    glUniform1fv(program->Uniform("uLightRange"), kMaxLights, ranges);
    glUniform3fv(program->Uniform("uLightDir"), kMaxLights, dirs);
    glUniform3fv(program->Uniform("uLightPos"), kMaxLights, positions);
    glUniform3fv(program->Uniform("uLightColor"), kMaxLights, colors);
    glUniform3f(program->Uniform("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    glUniform3f(program->Uniform("uCameraPos"), eye.x, eye.y, eye.z);
    glUniform3f(program->Uniform("uFogTop"), bg.top.r, bg.top.g, bg.top.b);
    glUniform3f(program->Uniform("uFogBottom"), bg.bottom.r, bg.bottom.g, bg.bottom.b);
    // The end is kept at least 0.01 beyond the start, so the fade never has zero or negative
    // width: 60 and 60 become 60 and 60.01.
    glUniform2f(program->Uniform("uFogRange"), bg.fogStart, std::max(bg.fogStart + 0.01f, bg.fogEnd));
    glUniform1i(program->Uniform("uTexture"), 0);
  }

  // Draws count items that share a key, taking mesh and material from the first.
  // glDrawElementsInstanced starts at instance 0, so the run is selected by pointing attributes 3
  // to 7 at its first instance.
  const auto drawRun = [&](const DrawItem3D& first, size_t firstInstance, size_t count) {
    GpuMesh* g = MeshFor(*first.mesh);
    if (g == nullptr || g->vao == 0) return;
    SetLitMaterial(first.material);
    glBindVertexArray(g->vao);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER, and MeshFor
    // leaves a different binding after an upload.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col) {
      glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + col * 4 * sizeof(float)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + offsetof(Instance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats_.drawCalls;
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The scene is left-handed: faces seen from the front wind clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  std::vector<Run>& runs = runScratch_;
  runs.clear();
  for (size_t start = 0; start < opaque.size();) {
    size_t end = start + 1;
    const BatchKey key = KeyOf(frame.items[opaque[start]]);
    while (end < opaque.size() && KeyOf(frame.items[opaque[end]]) == key) ++end;
    // The first item of a run is its nearest, thanks to the sort above. Keys A, A, B give the runs
    // [0, 2) and [2, 3). Reordering the runs afterwards is harmless because each keeps its indices
    // into the instance buffer.
    runs.push_back({depth[opaque[start]], start, end});
    start = end;
  }
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
  for (const Run& r : runs) drawRun(frame.items[opaque[r.start]], r.start, r.end - r.start);
  stats_.opaqueInstances = static_cast<int>(opaque.size());
  // Where the transparent instances begin in the buffer: with 5 opaque items, a transparent run
  // starting at 2 is drawn from instance 7.
  const size_t cursor = opaque.size();

  // The background fills what the opaque items left, at the far plane
  // (nothing, when an opaque quad covers the whole view).
  if (frame.background.clear == BackgroundClear::Gradient && !backgroundHidden) {
    // The background covers the whole target, so the camera's viewport is saved and put back for
    // the transparent items and the particles.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, width, height);
    DrawBackground(frame);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE as its source factor so that coverage adds up in the target: 0.5 over 0.5
  // gives 0.75, where weighting it by itself would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still hidden by opaque ones, but they do not write depth and so cannot
  // hide one another or the particles.
  glDepthMask(GL_FALSE);
  for (size_t start = 0; start < transparent.size();) {
    // Neighbours in depth order that share a key still go in one draw.
    size_t end = start + 1;
    const BatchKey key = KeyOf(frame.items[transparent[start]]);
    while (end < transparent.size() && KeyOf(frame.items[transparent[end]]) == key) ++end;
    drawRun(frame.items[transparent[start]], cursor + start, end - start);
    start = end;
  }
  stats_.transparentItems = static_cast<int>(transparent.size());
  glDepthMask(GL_TRUE);
  // DrawParticles depends on this. Its quads wind counter-clockwise on screen while GL_CW is the
  // front face, so with culling left on they would vanish.
  glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(const FrameDesc& frame, const engine::Matrix4x4& viewProj,
                               const engine::Matrix4x4& view) {
  if (frame.particles.empty()) return;
  // Camera right and up in world space: rows of the view's rotation.
  const engine::Vector3 right{view(0, 0), view(0, 1), view(0, 2)};
  const engine::Vector3 up{view(1, 0), view(1, 1), view(1, 2)};
  const engine::Vector3 eye = frame.camera.position;
  std::vector<size_t> order(frame.particles.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::vector<float> dist(frame.particles.size());
  for (size_t i = 0; i < frame.particles.size(); ++i) dist[i] = (frame.particles[i].position - eye).sqrMagnitude();
  // Sorted through an index list, so the caller's particles stay as they are. Particles at equal
  // distance may come out in either order.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist[a] > dist[b]; });

  particleVertices_.clear();
  std::vector<uint32_t>& indices = particleIndices_;
  indices.clear();
  indices.reserve(order.size() * 6);
  // The unturned corner is also sent to the shader, so the image or dot turns along with the quad.
  static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (size_t n = 0; n < order.size(); ++n) {
    const Particle3D& p = frame.particles[order[n]];
    // The corners are 1 away from the centre on each axis, so half the size gives an edge of the
    // full size. Negative sizes collapse to nothing.
    const float half = std::max(0.0f, p.size) * 0.5f;
    const float a = p.rotationDegrees * engine::Mathf::Deg2Rad;
    const float ca = std::cos(a), sa = std::sin(a);
    for (const auto& c : kCorners) {
      // Turns the corner counter-clockwise in the camera's plane: at 90 degrees (1, -1) becomes
      // (1, 1).
      const float rx = c[0] * ca - c[1] * sa, ry = c[0] * sa + c[1] * ca;
      const engine::Vector3 pos = p.position + right * (rx * half) + up * (ry * half);
      particleVertices_.insert(particleVertices_.end(),
                               {pos.x, pos.y, pos.z, c[0], c[1], p.color.r, p.color.g, p.color.b, p.color.a});
    }
    // Vertices are written in draw order, so the numbering follows n and not the particle's own
    // index. For n = 2 the triangles are 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<uint32_t>(n * 4);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  particle_->Use();
  glUniformMatrix4fv(particle_->Uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
  glUniform1i(particle_->Uniform("uTexture"), 0);
  glBindVertexArray(particleVao_);
  // The upload goes to whatever is bound to GL_ARRAY_BUFFER, so that has to be bound here. The
  // index buffer came along with the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
               particleVertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Far to near; neighbours with one texture share a draw.
  for (size_t start = 0; start < order.size();) {
    const TextureId texture = frame.particles[order[start]].texture;
    size_t end = start + 1;
    while (end < order.size() && frame.particles[order[end]].texture == texture) ++end;
    glUniform1f(particle_->Uniform("uTextured"), texture == kWhiteTexture ? 0.0f : 1.0f);
    BindTexture(texture);
    // Six indices of four bytes per particle: a run from 3 up to 5 draws 12 indices starting at
    // byte 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                   Offset(start * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
    start = end;
  }
  stats_.particles = static_cast<int>(order.size());
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawUi(const Batch2D& ui, int width, int height) {
  // Nothing to draw means no state is touched and uiQuads keeps its value.
  if (ui.ranges().empty()) return;
  ui_->Use();
  glUniform2f(ui_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(ui_->Uniform("uTexture"), 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices().size() * sizeof(Vertex2D)), ui.vertices().data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices().size() * sizeof(uint32_t)),
               ui.indices().data(), GL_STREAM_DRAW);
  // Without a depth test the order of the ranges is the stacking order, so they must be drawn
  // exactly as the batch lists them. Culling is off because mirrored quads wind the other way.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Matches neither -1 nor an index, so the first range sets the scissor state in either case.
  int clip = -2;
  for (const DrawRange2D& r : ui.ranges()) {
    if (r.clip != clip) {
      clip = r.clip;
      if (clip < 0) {
        glDisable(GL_SCISSOR_TEST);
      } else {
        // Clip rects are y down; GL's scissor is y up.
        const Rect2D& c = ui.clips()[static_cast<size_t>(clip)];
        glEnable(GL_SCISSOR_TEST);
        // On a 720 high target a clip at y 100 with height 50 starts at 720 - 100 - 50 = 570 from
        // the bottom. Sizes are held at 0 or more because glScissor rejects negative ones, which
        // would leave the previous rect in force.
        glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(height - c.y - c.h)),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(c.w))),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(c.h))));
      }
    }
    BindTexture(r.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   Offset(r.firstIndex * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  // Turned off so that the last clip does not cut whatever is drawn next, such as the overlay.
  glDisable(GL_SCISSOR_TEST);
  stats_.uiQuads = static_cast<int>(ui.quadCount());
}

}  // namespace ringfall::app
