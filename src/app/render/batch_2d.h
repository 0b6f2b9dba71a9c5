#pragma once
// The interface layer as one list of textured quads: solid rects, rounded
// panels (shaped in the fragment shader), images with horizontal, vertical
// or radial fill, and text glyphs, each optionally turned and mirrored and
// cut to a clip rect. Coordinates are target pixels, origin at the top left,
// y down. Quads that share a texture and a clip in a row become one draw.

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/ui_draw_list.h"

namespace ringfall::app {

using TextureId = uint32_t;  // 0: plain white
inline constexpr TextureId kWhiteTexture = 0;

struct Rect2D {
  float x = 0, y = 0, w = 0, h = 0;
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The interface's own fill kinds (horizontal: left / right; vertical:
// bottom / top; radial: the side where the sweep starts).
using FillMethod = engine::FillMethod;
using FillOrigin = engine::FillOrigin;

struct ImageFill {
  FillMethod method = FillMethod::None;
  float amount = 1.0f;
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;  // radial only
};

// Shape of a quad's fragments; the shader switches on it.
enum class QuadShape : uint8_t { Plain = 0, Rounded = 1, Radial = 2 };

struct Vertex2D {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
  float lx, ly;             // position inside the quad (pixels from its centre, or -1..1 for radial)
  float p0, p1, p2, shape;  // rounded: half width, half height, radius; radial: amount, start angle, direction
};

struct DrawRange2D {
  TextureId texture = kWhiteTexture;
  int clip = -1;  // index into Batch2D::clips(), -1 for none
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// How a quad is turned: `rotation` degrees counter-clockwise on screen about
// `pivot` (the rect's centre when not given), mirrored left-right first.
struct QuadTurn {
  float rotation = 0.0f;
  bool flipX = false;
  bool hasPivot = false;
  float pivotX = 0.0f, pivotY = 0.0f;
};

class Batch2D {
 public:
  void Clear();

  void AddRect(const Rect2D& r, const engine::Color& color, const QuadTurn& turn = {});
  void AddRoundedRect(const Rect2D& r, float radius, const engine::Color& color);
  void AddImage(const Rect2D& r, TextureId texture, const UvRect& uv, const engine::Color& color,
                const ImageFill& fill = {}, const QuadTurn& turn = {});
  void AddGlyph(const Rect2D& r, TextureId atlas, const UvRect& uv, const engine::Color& color,
                const QuadTurn& turn = {});

  // Quads added from now on are cut to clip rect `index` (-1: none).
  int AddClip(const Rect2D& r);
  void SetClip(int index) { clip_ = index < static_cast<int>(clips_.size()) ? index : -1; }
  const std::vector<Rect2D>& clips() const { return clips_; }

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawRange2D>& ranges() const { return ranges_; }
  size_t quadCount() const { return vertices_.size() / 4; }
  // Drops the quads added after the first `quads` (a redraw of a label).
  void Rewind(size_t quads);

 private:
  void AddQuad(const Rect2D& r, TextureId texture, const UvRect& uv, const engine::Color& color, QuadShape shape,
               float p0, float p1, float p2, bool unitLocal, const QuadTurn& turn, const Rect2D* turnBox = nullptr);

  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawRange2D> ranges_;
  std::vector<Rect2D> clips_;
  int clip_ = -1;
};

}  // namespace ringfall::app
