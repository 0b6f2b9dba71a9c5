/*
 * Turns a label's text into positioned lines and styled runs. LayoutText sanitises the settings,
 * splits the text into spans, and BuildAtoms cuts those into words, spaces, newlines and wide
 * characters once. LayoutAtSize then has a Builder pack the atoms into lines at a given font size,
 * which best fit repeats in a binary search. Finish runs last, on the chosen size only, because it
 * drops lines and shifts positions that the search's Fits test needs untouched. Atoms and pieces
 * hold span indexes and byte offsets, so the spans must stay unchanged until layout ends.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text_chars.h"
#include "engine/ui/text_measurer.h"

namespace engine {
namespace {

// Tolerance for rounding in summed widths and heights, so text that exactly fills the box still
// counts as fitting.
constexpr float kFitSlack = 0.01f;

enum class AtomKind { Word, Space, Newline, Wide };

// A word that changes style midway becomes several atoms, one per span; those after the first have
// breakBefore false, which keeps them on one line.
struct Atom {
  int span = 0;
  size_t begin = 0, end = 0;  // bytes of the span's text
  AtomKind kind = AtomKind::Word;
  bool breakBefore = true;
};

// A piece of one line: a slice of one span.
struct Piece {
  int span = 0;
  size_t begin = 0, end = 0;
  float width = 0.0f;
  bool space = false;
};

struct Work {
  std::vector<RichSpan> spans;
  std::vector<Atom> atoms;
  std::vector<Piece> line;
};

void BuildAtoms(Work& w) {
  w.atoms.clear();
  AtomKind prevKind = AtomKind::Newline;
  for (size_t s = 0; s < w.spans.size(); ++s) {
    const std::string& text = w.spans[s].text;
    size_t i = 0;
    char32_t cp = 0;
    while (i < text.size()) {
      const size_t start = i;
      NextCodePoint(text, i, cp);
      // Skipping it makes "\r\n" a single break. Inside a word it leaves a byte gap, so a second
      // atom starts, but prevKind is still Word and no line break becomes possible there.
      if (cp == '\r') continue;
      AtomKind kind = AtomKind::Word;
      if (cp == '\n') {
        kind = AtomKind::Newline;
      } else if (IsBreakingSpace(cp)) {
        kind = AtomKind::Space;
      } else if (IsWideCodePoint(cp)) {
        kind = AtomKind::Wide;
      }
      // Newlines and wide characters stay one per atom: each newline must end a line, and a line
      // may break around each wide character.
      const bool mergeable = kind == AtomKind::Word || kind == AtomKind::Space;
      if (mergeable && !w.atoms.empty() && w.atoms.back().span == static_cast<int>(s) && w.atoms.back().kind == kind &&
          w.atoms.back().end == start) {
        w.atoms.back().end = i;
        continue;
      }
      Atom a;
      a.span = static_cast<int>(s);
      a.begin = start;
      a.end = i;
      a.kind = kind;
      // A word goes on from a word of the previous span (a style change inside it).
      a.breakBefore = !(kind == AtomKind::Word && prevKind == AtomKind::Word);
      w.atoms.push_back(a);
      prevKind = kind;
    }
  }
}

class Builder {
 public:
  // scale_ shrinks or grows explicit span sizes along with a best-fit trial: with fontSize 40 and
  // a trial at 20, a span of size 30 is set at 15.
  Builder(Work& w, const TextSettings& settings, const TextMeasurer& m, float size, TextLayout& out)
      : w_(w), st_(settings), m_(m), size_(size), scale_(size / settings.fontSize), out_(out) {}

  void Run() {
    const bool wrap = st_.horizontalOverflow == HorizontalWrapMode::Wrap && st_.boxWidth > 0.0f;
    const float limit = st_.boxWidth + kFitSlack;
    size_t k = 0;
    while (k < w_.atoms.size()) {
      // Gathers atoms k to end - 1, one unbreakable group, so its whole width is known before any
      // of it is placed.
      size_t end = k + 1;
      while (end < w_.atoms.size() && !w_.atoms[end].breakBefore) ++end;
      const Atom& first = w_.atoms[k];
      if (first.kind == AtomKind::Newline) {
        EndLine(true);
        k = end;
        continue;
      }
      // Spaces are added without a width check; if they overhang, the next word wraps and EndLine
      // drops them.
      if (first.kind == AtomKind::Space) {
        Add(first, first.begin, first.end, true);
        k = end;
        continue;
      }
      float width = 0.0f;
      for (size_t j = k; j < end; ++j) width += Measure(w_.atoms[j], w_.atoms[j].begin, w_.atoms[j].end);
      // With a box of 100, a pen at 60 and a word of 50, 110 exceeds the limit and the word starts
      // a new line. A line holding only spaces is not ended, which avoids a blank line above the
      // word.
      if (wrap && HasContent() && pen_ + width > limit) EndLine(false);
      if (wrap && width > limit) {
        // Longer than a line: break between characters.
        out_.brokeWord = true;
        for (size_t j = k; j < end; ++j) SplitAtom(w_.atoms[j], limit);
      } else {
        for (size_t j = k; j < end; ++j) Add(w_.atoms[j], w_.atoms[j].begin, w_.atoms[j].end, false);
      }
      k = end;
    }
    // Flushes the last line. Text ending in a newline therefore gets an empty line after it: "a\n"
    // makes two.
    EndLine(true);
  }

 private:
  float SizeOf(int span) const {
    const RichSpan& s = w_.spans[static_cast<size_t>(span)];
    return s.hasSize ? std::max(1.0f, s.size * scale_) : size_;
  }
  bool BoldOf(int span) const { return st_.bold || w_.spans[static_cast<size_t>(span)].bold; }

  float Measure(const Atom& a, size_t b, size_t e) const {
    const std::string_view t = std::string_view(w_.spans[static_cast<size_t>(a.span)].text).substr(b, e - b);
    return m_.Width(t, SizeOf(a.span), BoldOf(a.span));
  }

  bool HasContent() const {
    for (const Piece& p : w_.line) {
      if (!p.space) return true;
    }
    return false;
  }

  void Add(const Atom& a, size_t b, size_t e, bool space) {
    const float width = Measure(a, b, e);
    w_.line.push_back({a.span, b, e, width, space});
    pen_ += width;
  }

  // Places one character at a time: in a box of 25 with characters 10 wide, each line takes two. A
  // character wider than the box still gets placed, since a line without content is never ended
  // first.
  void SplitAtom(const Atom& a, float limit) {
    const std::string& text = w_.spans[static_cast<size_t>(a.span)].text;
    size_t i = a.begin;
    char32_t cp = 0;
    while (i < a.end) {
      const size_t start = i;
      NextCodePoint(std::string_view(text).substr(0, a.end), i, cp);
      const float cw = Measure(a, start, i);
      if (HasContent() && pen_ + cw > limit) EndLine(false);
      // Join a character to the piece before it when they are neighbours.
      if (!w_.line.empty() && w_.line.back().span == a.span && w_.line.back().end == start && !w_.line.back().space) {
        w_.line.back().end = i;
        w_.line.back().width += cw;
        pen_ += cw;
      } else {
        w_.line.push_back({a.span, start, i, cw, false});
        pen_ += cw;
      }
    }
  }

  // Turns the pending pieces into runs and one TextLine, then resets the pen. The tallest piece
  // sets the line's height and ascent, so mixed sizes share a baseline.
  void EndLine(bool hard) {
    (void)hard;
    // Spaces at the end of a line take no room.
    while (!w_.line.empty() && w_.line.back().space) w_.line.pop_back();
    TextLine line;
    line.firstRun = static_cast<int>(out_.runs.size());
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float x = 0.0f;
    for (const Piece& p : w_.line) {
      const float size = SizeOf(p.span);
      lineHeight = std::max(lineHeight, m_.LineHeight(size));
      ascent = std::max(ascent, m_.Ascent(size));
      const RichSpan& span = w_.spans[static_cast<size_t>(p.span)];
      // Only a run of this line may be extended, and only by bytes that directly follow it in the
      // same span. "hello world" on one line thus becomes one run of 11 bytes instead of three.
      TextRun* last = out_.runs.size() > static_cast<size_t>(line.firstRun) ? &out_.runs.back() : nullptr;
      if (last && lastSpan_ == p.span && lastEnd_ == p.begin) {
        out_.text.append(span.text, p.begin, p.end - p.begin);
        last->length += static_cast<uint32_t>(p.end - p.begin);
        last->width += p.width;
      } else {
        TextRun run;
        run.offset = static_cast<uint32_t>(out_.text.size());
        run.length = static_cast<uint32_t>(p.end - p.begin);
        out_.text.append(span.text, p.begin, p.end - p.begin);
        run.x = x;
        run.width = p.width;
        run.size = size;
        run.bold = BoldOf(p.span);
        run.italic = st_.italic || span.italic;
        run.hasColor = span.hasColor;
        run.color = span.color;
        out_.runs.push_back(run);
      }
      lastSpan_ = p.span;
      lastEnd_ = p.end;
      x += p.width;
    }
    // A blank line, or one that held only spaces, takes its height from the base size.
    if (w_.line.empty()) {
      lineHeight = m_.LineHeight(size_);
      ascent = m_.Ascent(size_);
    }
    lastSpan_ = -1;
    const float spacing = std::isfinite(st_.lineSpacing) && st_.lineSpacing > 0.0f ? st_.lineSpacing : 1.0f;
    line.runCount = static_cast<int>(out_.runs.size()) - line.firstRun;
    line.width = x;
    line.height = lineHeight * spacing;
    line.top = top_;
    // Spacing stretches the height but not the ascent, so the extra room falls below the text.
    line.baseline = top_ + ascent;
    top_ += line.height;
    out_.lines.push_back(line);
    w_.line.clear();
    pen_ = 0.0f;
  }

  Work& w_;
  const TextSettings& st_;
  const TextMeasurer& m_;
  float size_;
  float scale_;
  TextLayout& out_;
  float pen_ = 0.0f;
  float top_ = 0.0f;
  int lastSpan_ = -1;
  size_t lastEnd_ = 0;
};

// Clears out first, so nothing from an earlier trial survives. The height covers all lines, before
// Finish cuts any.
void LayoutAtSize(Work& w, const TextSettings& st, const TextMeasurer& m, float size, TextLayout& out) {
  out.Clear();
  out.fontSize = size;
  if (!w.atoms.empty()) Builder(w, st, m, size, out).Run();
  // An empty text has no lines.
  if (w.atoms.empty()) return;
  float height = 0.0f;
  for (const TextLine& l : out.lines) height += l.height;
  out.height = height;
}

// Width is tested even when wrapping is off, so best fit also shrinks long unwrapped lines; a zero
// box width skips that test.
bool Fits(const TextLayout& layout, const TextSettings& st) {
  if (layout.height > st.boxHeight + kFitSlack) return false;
  if (st.boxWidth > 0.0f) {
    for (const TextLine& l : layout.lines) {
      if (l.width > st.boxWidth + kFitSlack) return false;
    }
  }
  return true;
}

void Finish(const TextSettings& st, TextLayout& out) {
  // Cut what does not fit below, then place the block and each line.
  if (st.verticalOverflow == VerticalWrapMode::Truncate) {
    size_t keep = 0;
    while (keep < out.lines.size() && out.lines[keep].top + out.lines[keep].height <= st.boxHeight + kFitSlack) ++keep;
    if (keep < out.lines.size()) {
      out.truncated = true;
      // Runs are stored in line order, so the end of the last kept line's runs is the new count.
      // The cut characters stay in out.text, unreferenced.
      const int runs = keep == 0 ? 0 : out.lines[keep - 1].firstRun + out.lines[keep - 1].runCount;
      out.runs.resize(static_cast<size_t>(runs));
      out.lines.resize(keep);
    }
  }
  // Summed again because out.height still includes the cut lines, and alignment must use what is
  // shown.
  float block = 0.0f;
  for (const TextLine& l : out.lines) block += l.height;
  // Relies on the order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
  const int a = static_cast<int>(st.alignment);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  // Negative when the block is taller than the box: a box of 100 and a block of 140 give -20 for
  // middle rows, spilling equally above and below.
  const float dy = row == 0 ? 0.0f : (row == 1 ? (st.boxHeight - block) * 0.5f : st.boxHeight - block);
  out.width = 0.0f;
  for (TextLine& l : out.lines) {
    l.top += dy;
    l.baseline += dy;
    const float room = st.boxWidth - l.width;
    l.x = column == 0 ? 0.0f : (column == 1 ? room * 0.5f : room);
    out.width = std::max(out.width, l.width);
  }
}

}  // namespace

void TextLayout::Clear() {
  text.clear();
  runs.clear();
  lines.clear();
  fontSize = 0.0f;
  width = 0.0f;
  height = 0.0f;
  truncated = false;
  brokeWord = false;
}

void LayoutText(std::string_view source, const TextSettings& settingsIn, const TextMeasurer& measurer,
                TextLayout& out) {
  TextSettings st = settingsIn;
  // NaN fails every comparison, hence the isfinite test. A size of at least 1 also keeps Builder's
  // division by fontSize valid.
  if (!std::isfinite(st.fontSize) || st.fontSize < 1.0f) st.fontSize = 1.0f;
  st.fontSize = std::min(st.fontSize, kMaxRichTextSize);
  // A zero width turns wrapping off.
  if (!std::isfinite(st.boxWidth) || st.boxWidth < 0.0f) st.boxWidth = 0.0f;
  if (!std::isfinite(st.boxHeight) || st.boxHeight < 0.0f) st.boxHeight = 0.0f;

  static Work work;  // main thread; reused so relayouts do not allocate
  if (st.richText) {
    ParseRichText(source, work.spans);
  } else {
    work.spans.clear();
    if (!source.empty()) {
      work.spans.emplace_back();
      work.spans.back().text.assign(source);
    }
  }
  // Atoms do not depend on font size, so one build serves all best-fit trials.
  BuildAtoms(work);

  float size = st.fontSize;
  if (st.bestFit) {
    int lo = std::clamp(st.bestFitMinSize, 1, static_cast<int>(kMaxRichTextSize));
    int hi = std::clamp(st.bestFitMaxSize, 1, static_cast<int>(kMaxRichTextSize));
    if (lo > hi) std::swap(lo, hi);
    // The largest size that fits without breaking a word inside, else (when
    // even the smallest breaks one) the largest that fits at all.
    auto search = [&](bool wholeWords) {
      // Binary search, assuming that if a size fits, smaller ones do too. From 10 to 40 it tries
      // 25, then 33 if that fits.
      int a = lo, b = hi, best = lo;
      bool found = false;
      while (a <= b) {
        const int mid = a + (b - a) / 2;
        LayoutAtSize(work, st, measurer, static_cast<float>(mid), out);
        if (Fits(out, st) && !(wholeWords && out.brokeWord)) {
          best = mid;
          found = true;
          a = mid + 1;
        } else {
          b = mid - 1;
        }
      }
      return found ? best : -1;
    };
    int best = search(true);
    // When nothing fits, search gives -1 and the smallest size is used.
    if (best < 0) best = std::max(lo, search(false));
    size = static_cast<float>(best);
  }
  // Needed after a search too, since the last trial left in out may not be the chosen size.
  LayoutAtSize(work, st, measurer, size, out);
  Finish(st, out);
}

}  // namespace engine
