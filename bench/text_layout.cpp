// Laying out a 200-glyph CJK label once its glyphs are cached: mark-up
// parsing and line breaking, then the same with the glyph quads added to
// the interface batch. Target: 50 us or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/render/batch_2d.h"
#include "app/text/text_renderer.h"
#include "engine/core/log.h"

namespace {

std::string CjkText(int glyphs) {
  const char32_t pool[] = U"恭喜您获得了一个现金红包请到提现页面领取奖励每日登录即可领取体力与钻石，完成关卡解锁新皮肤。";
  std::u32string out;
  for (int i = 0; i < glyphs; ++i) out.push_back(pool[i % (std::size(pool) - 1)]);
  std::string utf8;
  for (char32_t c : out) {
    utf8 += static_cast<char>(0xE0 | (c >> 12));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  return "<color=#FBB554>" + utf8 + "</color>";
}

app::TextRenderer* Text() {
  static app::TextRenderer* text = app::TextRenderer::Create().release();
  return text;
}

const app::TextStyle kStyle{engine::Color::white(), 36.0f};

void BM_LayoutCjk200(benchmark::State& state) {
  const std::string s = CjkText(200);
  app::LabelOptions o;
  Text()->Layout(s, 900, 600, kStyle, o);  // metrics cached
  for (auto _ : state) benchmark::DoNotOptimize(Text()->Layout(s, 900, 600, kStyle, o));
}
BENCHMARK(BM_LayoutCjk200)->Unit(benchmark::kMicrosecond);

void BM_DrawCjk200(benchmark::State& state) {
  const std::string s = CjkText(200);
  app::Batch2D batch;
  Text()->Draw(batch, s, app::Rect2D{0, 0, 900, 600}, kStyle);  // glyphs rendered into the atlas
  for (auto _ : state) {
    batch.Clear();
    benchmark::DoNotOptimize(Text()->Draw(batch, s, app::Rect2D{0, 0, 900, 600}, kStyle));
  }
  state.counters["quads"] = static_cast<double>(batch.quadCount());
}
BENCHMARK(BM_DrawCjk200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEchoEnabled(false);
  if (Text() == nullptr) {
    std::printf("bench_text_layout: skipped, the interface font (fonts-noto-cjk) is not installed\n");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
