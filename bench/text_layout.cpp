// Laying out a 200-glyph CJK label with the interface font once its glyphs
// are cached: the engine's mark-up parsing and line breaking measured with
// the font, then the same with the glyph quads added to the interface
// batch. Target: 50 us or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/render/batch_2d.h"
#include "app/text/text_renderer.h"
#include "engine/core/log.h"
#include "engine/ui/text_layout.h"

namespace {

// Times text layout alone, then layout plus drawing, on the same 200-character string. Each
// benchmark does its work once before the timed loop, so the iterations run on warm caches and
// leave out the first-use cost. Both reach the font through the one renderer that Text() keeps,
// and neither checks it for null, so main has to do that before it runs them.
std::string CjkText(int glyphs) {
  const char32_t pool[] =
      U"恭喜您获得了一个现金红包请到提现页面领取奖励每日登录即可领取体力与钻石，完成关卡解锁新皮肤。";
  std::u32string out;
  // The array's size counts the terminating null, so the modulus is one less; otherwise a zero
  // character would enter the label at each wrap.
  for (int i = 0; i < glyphs; ++i) out.push_back(pool[i % (std::size(pool) - 1)]);
  std::string utf8;
  for (char32_t c : out) {
    // Three-byte UTF-8 fits only U+0800 to U+FFFF, so a pool character outside that range would
    // need its own branch. U+606D becomes E6 81 AD.
    utf8 += static_cast<char>(0xE0 | (c >> 12));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  return "<color=#FBB554>" + utf8 + "</color>";
}

ringfall::app::TextRenderer* Text() {
  // Ownership is released, so the renderer lives until the process ends. A null from Create is
  // kept as well and not tried again.
  static ringfall::app::TextRenderer* text = ringfall::app::TextRenderer::Create().release();
  return text;
}

engine::TextSettings Settings() {
  engine::TextSettings settings;
  settings.fontSize = 36;
  settings.boxWidth = 900;
  settings.boxHeight = 600;
  settings.alignment = engine::TextAnchor::MiddleCenter;
  return settings;
}

void BM_LayoutCjk200(benchmark::State& state) {
  const std::string s = CjkText(200);
  engine::TextLayout layout;
  engine::LayoutText(s, Settings(), Text()->measurer(), layout);  // advances cached
  for (auto _ : state) {
    engine::LayoutText(s, Settings(), Text()->measurer(), layout);
    benchmark::DoNotOptimize(layout.lines.data());
  }
  state.counters["lines"] = static_cast<double>(layout.lines.size());
}
BENCHMARK(BM_LayoutCjk200)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndDrawCjk200(benchmark::State& state) {
  const std::string s = CjkText(200);
  engine::TextLayout layout;
  ringfall::app::Batch2D batch;
  const auto draw = [&] {
    engine::LayoutText(s, Settings(), Text()->measurer(), layout);
    // Without this the quads would pile up over the iterations and the counter would not show one
    // label.
    batch.Clear();
    for (const engine::TextLine& line : layout.lines) {
      for (int i = line.firstRun; i < line.firstRun + line.runCount; ++i) {
        const engine::TextRun& run = layout.runs[static_cast<size_t>(i)];
        Text()->DrawRun(batch, layout.TextOf(run), line.x + run.x, line.baseline, run.size, run.color, run.bold,
                        run.width);
      }
    }
  };
  draw();  // glyphs rendered into the atlas
  for (auto _ : state) draw();
  state.counters["quads"] = static_cast<double>(batch.quadCount());
}
BENCHMARK(BM_LayoutAndDrawCjk200)->Unit(benchmark::kMicrosecond);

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
