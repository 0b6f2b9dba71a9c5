/*
 * Holds the GLSL for lit meshes, the background, particles and the interface, each as a vertex and
 * fragment pair whose outputs and inputs must match by name and type. Both lit stages need the
 * same TEXTURED setting, since it changes what passes between them. The attribute locations are a
 * contract with the vertex buffers. In the lit vertex stage at most four lights count, and diffuse
 * wraps past the edge: a face side-on to a light still gets 0.3 * 0.7 = 0.21 of it. Fog is
 * squared, so with a range of 10 to 30 a vertex at distance 20 takes a share of 0.25.
 */
#include "app/render/shaders.h"

namespace ringfall::app {

// Instanced: each instance brings its model matrix and colour. The lighting
// and the fog are worked out per vertex (the scene's faces are large and
// flat, lit by one or two lights): on a software rasteriser the pixels are
// the frame's cost, so an untextured item's pixels only take the colour its
// vertices computed. Built with TEXTURED, the texture is sampled per pixel
// and lit with the vertices' light.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform int uLightCount;
uniform float uLightPoint[4];
uniform vec3 uLightDir[4];
uniform vec3 uLightPos[4];
uniform float uLightRange[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uShininess;
uniform float uSpecular;
uniform float uUnlit;
uniform vec2 uFogRange;
uniform vec3 uFogTop;
uniform vec3 uFogBottom;
#ifdef TEXTURED
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;   // what the base colour is multiplied by
out vec3 vAdd;     // highlight and rim, added
out vec4 vFog;     // fog colour and its share
#else
out vec4 vColor;   // the final colour
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The normal matrix as cofactors of the model's 3x3 (the inverse transpose
  // up to a scale), its sign kept for mirrored models.
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float det = dot(c0, cross(c1, c2));
  vec3 n = normalize((det < 0.0 ? -1.0 : 1.0) * (cofactor * aNormal));
  vec3 toEye = uCameraPos - world.xyz;
  vec3 v = normalize(toEye);
  vec3 diffuse = vec3(0.0);
  vec3 highlight = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
    vec3 l;
    float att = 1.0;
    if (uLightPoint[i] > 0.5) {
      vec3 d = uLightPos[i] - world.xyz;
      float dist = length(d);
      l = d / max(dist, 0.0001);
      att = clamp(1.0 - dist / max(uLightRange[i], 0.0001), 0.0, 1.0);
      att *= att;
    } else {
      l = normalize(-uLightDir[i]);
    }
    float ndl = dot(n, l);
    // Soft wrap-around diffuse keeps the shadow side readable.
    diffuse += uLightColor[i] * clamp(ndl * 0.7 + 0.3, 0.0, 1.0) * 0.7 * att;
    if (ndl > 0.0) highlight += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * uSpecular * att;
  }
  float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 4.0) * 0.16;
  vec3 light = mix(uAmbient + diffuse, vec3(1.0), uUnlit);
  vec3 add = (highlight + vec3(rim)) * (1.0 - uUnlit);
  float fog = clamp((length(toEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  gl_Position = uViewProj * world;
  // The fog's colour runs from the bottom of the view to its top.
  float sy = clamp(gl_Position.y / max(gl_Position.w, 0.0001) * 0.5 + 0.5, 0.0, 1.0);
  vec4 fogged = vec4(mix(uFogBottom, uFogTop, sy), fog * fog);
#ifdef TEXTURED
  vUv = aUv;
  vColor = iColor;
  vLight = light;
  vAdd = add;
  vFog = fogged;
#else
  vColor = vec4(mix(iColor.rgb * light + add, fogged.rgb, fogged.a), iColor.a);
#endif
}
)";

// With TEXTURED, light and highlight arrive apart because the texture may scale only the light; a
// black texel still shows the highlight. Base 0.5, light 0.8 and highlight 0.1 give 0.5, and a fog
// share of 0.25 towards 1.0 lifts that to 0.625. Fog leaves alpha alone, so a distant transparent
// item keeps its opacity.
const char* const kLitFragment = R"(
#ifdef TEXTURED
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec3 vAdd;
in vec4 vFog;
uniform sampler2D uTexture;
#else
in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUv) * vColor;
  fragColor = vec4(mix(base.rgb * vLight + vAdd, vFog.rgb, vFog.a), base.a);
#else
  fragColor = vColor;
#endif
}
)";

// A triangle that covers the screen, no buffers needed.
const char* const kBackgroundVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  // On the far plane: drawn after the opaque items, it fills only what they left.
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The covering triangle's corners have vUv (0,0), (2,0) and (0,2), so the visible part runs from 0
// to 1 with y upwards. Smoothstep flattens both ends of the gradient: a quarter of the way up, the
// top colour's share is about 0.16. The glow adds 0.06 at its centre and, squared, only 0.0024 at
// the side edges of the same height.
const char* const kBackgroundFragment = R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  float t = smoothstep(0.0, 1.0, vUv.y);
  vec3 c = mix(uBottom, uTop, t);
  // A faint glow behind the tower.
  float glow = 1.0 - clamp(length((vUv - vec2(0.5, 0.55)) * vec2(1.6, 1.0)), 0.0, 1.0);
  c += vec3(0.06) * glow * glow;
  fragColor = vec4(c, 1.0);
}
)";

// Positions are taken as world space with the quad's corners already spread out; nothing here
// turns them to the camera, so the vertices must be built for the current view. aCorner only feeds
// the fragment stage.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Corners run from -1 to 1. The textured path maps them to 0 to 1 with v flipped, so the corner
// (-1, 1) samples (0, 0). The dot is solid out to 0.55 and gone at 1.0, which discards the quad's
// corners at about 1.41. uTextured is a uniform, so plain and textured particles cannot share a
// draw call.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uTextured;
out vec4 fragColor;
void main() {
  if (uTextured > 0.5) {
    vec4 c = texture(uTexture, vCorner * vec2(0.5, -0.5) + 0.5) * vColor;
    if (c.a <= 0.0) discard;
    fragColor = c;
    return;
  }
  // No texture: a soft round dot, a little brighter in the middle.
  float d = length(vCorner);
  float a = 1.0 - smoothstep(0.55, 1.0, d);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb * (1.0 + 0.35 * (1.0 - d)), vColor.a * a);
}
)";

// Positions are pixels from the top left with y down: on an 800 by 600 screen, (200, 150) becomes
// (-0.5, 0.5). aShape must be equal at all corners of a quad, because it is interpolated and the
// fragment stage reads it as constant.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vShape.w picks the form, with 0.5 added so an interpolated value just under 1 is not truncated
// to 0. For 1, xy is the half size and z the corner radius: with (50, 20) and 8, the point (50, 0)
// has distance 0 and gets half coverage. For 2, x is the filled fraction, y the start angle in
// radians and z the direction; mod wraps negative sweeps into 0 to TAU, so x = 0.25, y = 0, z = 1
// keeps the angles from 0 to 90 degrees. Any other value leaves a plain textured quad.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  int shape = int(vShape.w + 0.5);
  if (shape == 1) {
    // Rounded box: signed distance, one pixel of anti-aliasing.
    vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float aa = max(fwidth(d), 0.0001);
    c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
  } else if (shape == 2) {
    // Radial fill: keep the sweep from the start angle.
    float angle = atan(vLocal.y, vLocal.x);
    float swept = mod((angle - vShape.y) * vShape.z, TAU);
    if (swept > vShape.x * TAU) discard;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace ringfall::app
