#pragma once
// The interface layer as one list of textured quads: solid rects, rounded
// panels (shaped in the fragment shader), images with horizontal, vertical
// or radial fill, and text glyphs. Coordinates are target pixels, origin at
// the top left, y down. Quads that share a texture in a row become one draw.

#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace app {

using TextureId = uint32_t;  // 0: plain white
inline constexpr TextureId kWhiteTexture = 0;

struct Rect2D {
  float x = 0, y = 0, w = 0, h = 0;
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };  // radial: where the sweep starts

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
  float lx, ly;              // position inside the quad (pixels from its centre, or -1..1 for radial)
  float p0, p1, p2, shape;   // rounded: half width, half height, radius; radial: amount, start angle, direction
};

struct DrawRange2D {
  TextureId texture = kWhiteTexture;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Batch2D {
 public:
  void Clear();

  void AddRect(const Rect2D& r, const engine::Color& color);
  void AddRoundedRect(const Rect2D& r, float radius, const engine::Color& color);
  void AddImage(const Rect2D& r, TextureId texture, const UvRect& uv, const engine::Color& color,
                const ImageFill& fill = {});
  void AddGlyph(const Rect2D& r, TextureId atlas, const UvRect& uv, const engine::Color& color);

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawRange2D>& ranges() const { return ranges_; }
  size_t quadCount() const { return vertices_.size() / 4; }
  // Drops the quads added after the first `quads` (a redraw of a label).
  void Rewind(size_t quads);

 private:
  void AddQuad(const Rect2D& r, TextureId texture, const UvRect& uv, const engine::Color& color, QuadShape shape,
               float p0, float p1, float p2, bool unitLocal);

  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawRange2D> ranges_;
};

}  // namespace app
