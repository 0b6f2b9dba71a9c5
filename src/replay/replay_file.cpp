/*
 * Turns a ReplayFile into JSON text and back, and moves that text to and from disk. Writing
 * assembles the outer object by hand, so the field order is fixed and long lists get one line per
 * entry. Reading parses the whole text, then checks types, lengths and ranges through a Reader,
 * which keeps the first error for the caller. The order of reading matters: the expected end state
 * comes before the events and round lines, because its frame number bounds theirs. A failure comes
 * back as a message, not as a partly filled replay.
 */
#include "replay/replay_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace replay {
namespace {

using nlohmann::json;
using Failure = tl::unexpected<std::string>;

// Bounds on what a file may claim. The list bound is tested before space is reserved for the
// entries.
constexpr std::size_t kMaxEntries = 20'000'000;  // events, frames or keys
constexpr std::size_t kMaxText = 1 << 20;        // one string
constexpr int64_t kMaxFrames = 100'000'000;
constexpr int kMaxLevel = 1'000'000;
constexpr int kMaxScreen = 16384;

struct KindName {
  engine::InputEventKind kind;
  const char* name;
};
// One table serves both directions: NameOf finds the text for a kind, ReadEvent the kind for a
// text. A kind added here also needs a case in EventJson and in ReadEvent, which settle the
// entries that follow the name.
constexpr KindName kKinds[] = {
    {engine::InputEventKind::TouchDown, "down"},  {engine::InputEventKind::TouchMove, "move"},
    {engine::InputEventKind::TouchUp, "up"},      {engine::InputEventKind::TouchCancel, "cancel"},
    {engine::InputEventKind::MouseDown, "mdown"}, {engine::InputEventKind::MouseUp, "mup"},
    {engine::InputEventKind::MouseMove, "mmove"}, {engine::InputEventKind::CancelAll, "cancelall"},
};

const char* NameOf(engine::InputEventKind kind) {
  for (const KindName& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  // This is not a name in the table, so ReadEvent refuses it instead of taking it for some other
  // event.
  return "?";
}

// The letter tells ReadProfile which type to store. The number alone would not do, since
// Reader::Float accepts whole numbers too. Widening a float to double is exact, so narrowing it
// again on reading gives the same float.
json ValueJson(const std::string& key, const engine::PrefsValue& v) {
  if (const int* i = std::get_if<int>(&v)) return json::array({key, "i", *i});
  if (const float* f = std::get_if<float>(&v)) return json::array({key, "f", static_cast<double>(*f)});
  return json::array({key, "s", std::get<std::string>(v)});
}

// Entries are written in the order given. ReadProfile refuses keys that do not rise, so the
// profile must already be sorted by key.
json ProfileJson(const Profile& profile) {
  json out = json::array();
  for (const auto& [key, value] : profile) out.push_back(ValueJson(key, value));
  return out;
}

// The length depends on the kind: a touch in frame 12 from source 3 becomes
// [12,"down",3,10.0,20.0], while a mouse move has no source and becomes [12,"mmove",10.0,20.0].
// ReadEvent demands exactly these lengths, so the two must change together.
json EventJson(const RecordedEvent& e) {
  if (e.isAction) return json::array({e.frame, "act", e.action.name, e.action.text, e.action.number});
  const engine::InputEvent& in = e.input;
  const double x = in.position.x, y = in.position.y;
  switch (in.kind) {
    case engine::InputEventKind::TouchDown:
    case engine::InputEventKind::TouchMove:
    case engine::InputEventKind::TouchUp:
      return json::array({e.frame, NameOf(in.kind), in.source, x, y});
    case engine::InputEventKind::TouchCancel:
      return json::array({e.frame, "cancel", in.source});
    case engine::InputEventKind::MouseDown:
    case engine::InputEventKind::MouseUp:
      return json::array({e.frame, NameOf(in.kind), in.button, x, y});
    case engine::InputEventKind::MouseMove:
      return json::array({e.frame, "mmove", x, y});
    case engine::InputEventKind::CancelAll:
      return json::array({e.frame, "cancelall"});
  }
  return json::array({e.frame, "?"});
}

// A JSON array with one element per line, so a diff of two files shows what moved.
void AppendList(std::string& out, const char* name, const json& list, bool last = false) {
  out += "  \"";
  out += name;
  out += "\": [";
  for (std::size_t i = 0; i < list.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += list[i].dump();
  }
  out += list.empty() ? "]" : "\n  ]";
  // JSON allows no comma before a closing brace, so the final list of an object must pass `last`.
  out += last ? "\n" : ",\n";
}

// The line always ends in a comma, so another field has to follow. WriteReplay meets this by
// ending with "expect", which it writes without one.
void AppendField(std::string& out, const char* name, const json& value) {
  out += "  \"";
  out += name;
  out += "\": ";
  out += value.dump();
  out += ",\n";
}

// --- Reading.

class Reader {
 public:
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  bool Fail(const std::string& where, const std::string& why) { return Fail(where + ": " + why); }
  // The first message is kept, so a later failure that merely follows from it cannot hide the
  // cause. Returning false lets a check report and give up in one statement.
  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }

  // Null means the field is absent; if it is required, the absence is also noted as an error.
  // Callers can therefore fetch several fields, test failed() once and only then use the pointers.
  const json* Field(const json& object, const char* name, const std::string& where, bool required = true) {
    const auto it = object.find(name);
    if (it == object.end()) {
      if (required) Fail(where, std::string("missing \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }

  bool Int(const json& v, const std::string& where, int64_t lo, int64_t hi, int64_t* out) {
    // A number written with a fraction, even 5.0, is held as floating point and is refused here.
    if (!v.is_number_integer()) return Fail(where, "not a whole number");
    int64_t n = 0;
    // The parser holds non-negative numbers as unsigned. One above the int64_t maximum, such as
    // 9223372036854775808, must be refused before the cast, or it would turn negative and could
    // pass a range that starts below zero.
    if (v.is_number_unsigned()) {
      const uint64_t u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Fail(where, "out of range");
      n = static_cast<int64_t>(u);
    } else {
      n = v.get<int64_t>();
    }
    if (n < lo || n > hi) return Fail(where, "out of range");
    *out = n;
    return true;
  }

  // The bounds are ints themselves, so a value that passed them fits the narrowing cast.
  bool Int32(const json& v, const std::string& where, int lo, int hi, int* out) {
    int64_t n = 0;
    if (!Int(v, where, lo, hi, &n)) return false;
    *out = static_cast<int>(n);
    return true;
  }

  bool Number(const json& v, const std::string& where, double* out) {
    if (!v.is_number()) return Fail(where, "not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) return Fail(where, "not finite");
    *out = d;
    return true;
  }

  bool Float(const json& v, const std::string& where, float* out) {
    double d = 0.0;
    if (!Number(v, where, &d)) return false;
    // Converting a double beyond float's range is undefined behaviour, so a value such as 1e39 is
    // refused before the cast.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return Fail(where, "out of range");
    *out = static_cast<float>(d);
    return true;
  }

  bool Bool(const json& v, const std::string& where, bool* out) {
    if (!v.is_boolean()) return Fail(where, "not true or false");
    *out = v.get<bool>();
    return true;
  }

  bool Text(const json& v, const std::string& where, std::size_t maxBytes, std::string* out) {
    if (!v.is_string()) return Fail(where, "not a text");
    // The length is tested through a reference, so an overlong text is refused without being
    // copied. It counts bytes, not characters.
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > maxBytes) return Fail(where, "too long");
    *out = s;
    return true;
  }

  bool List(const json& v, const std::string& where, std::size_t minSize, std::size_t maxSize) {
    if (!v.is_array()) return Fail(where, "not a list");
    if (v.size() < minSize || v.size() > maxSize) return Fail(where, "wrong number of entries");
    return true;
  }

 private:
  std::string error_;
};

// Names an entry for error messages: At("events", 3) gives "events[3]".
std::string At(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

bool ReadProfile(Reader& r, const json& v, const char* name, Profile* out) {
  if (!r.List(v, name, 0, kMaxEntries)) return false;
  out->clear();
  out->reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string where = At(name, i);
    const json& e = v[i];
    if (!r.List(e, where, 3, 3)) return false;
    std::string key, type;
    if (!r.Text(e[0], where + " key", 4096, &key) || !r.Text(e[1], where + " type", 1, &type)) return false;
    if (key.empty()) return r.Fail(where, "empty key");
    // Keys must rise strictly, which rules out duplicates as well: after "b", both "a" and another
    // "b" fail. Comparing with the last entry is enough because the ones before it were checked
    // the same way.
    if (!out->empty() && !(out->back().first < key)) return r.Fail(where, "keys out of order or repeated");
    if (type == "i") {
      int n = 0;
      if (!r.Int32(e[2], where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &n)) return false;
      out->emplace_back(key, n);
    } else if (type == "f") {
      float f = 0.0f;
      if (!r.Float(e[2], where, &f)) return false;
      out->emplace_back(key, f);
    } else if (type == "s") {
      std::string s;
      if (!r.Text(e[2], where, kMaxText, &s)) return false;
      out->emplace_back(key, std::move(s));
    } else {
      return r.Fail(where, "unknown value type '" + type + "'");
    }
  }
  return true;
}

bool ReadEvent(Reader& r, const json& e, const std::string& where, RecordedEvent* out) {
  // Two entries is the shortest event and five the longest, so e[0] and e[1] exist from here on.
  // Each kind checks its exact length before reading further entries.
  if (!r.List(e, where, 2, 5)) return false;
  // Event frames start at 1: input is stamped after BeforeTick has raised the count, and an action
  // gets the number of the tick to come.
  if (!r.Int(e[0], where + " frame", 1, kMaxFrames, &out->frame)) return false;
  std::string kind;
  if (!r.Text(e[1], where + " kind", 16, &kind)) return false;
  if (kind == "act") {
    out->isAction = true;
    if (!r.List(e, where, 5, 5)) return false;
    if (!r.Text(e[2], where + " action", 64, &out->action.name)) return false;
    if (out->action.name.empty()) return r.Fail(where, "empty action name");
    if (!r.Text(e[3], where + " text", 4096, &out->action.text)) return false;
    return r.Int32(e[4], where + " number", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                   &out->action.number);
  }
  const KindName* found = nullptr;
  for (const KindName& k : kKinds) {
    if (kind == k.name) found = &k;
  }
  if (!found) return r.Fail(where, "unknown event kind '" + kind + "'");
  engine::InputEvent& in = out->input;
  in.kind = found->kind;
  // Reads x at `first` and y right after it without testing the length. The cases below therefore
  // call List before it, and && keeps that order.
  auto position = [&](std::size_t first) {
    return r.Float(e[first], where + " x", &in.position.x) && r.Float(e[first + 1], where + " y", &in.position.y);
  };
  switch (in.kind) {
    case engine::InputEventKind::TouchDown:
    case engine::InputEventKind::TouchMove:
    case engine::InputEventKind::TouchUp:
      return r.List(e, where, 5, 5) &&
             r.Int(e[2], where + " source", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                   &in.source) &&
             position(3);
    case engine::InputEventKind::TouchCancel:
      return r.List(e, where, 3, 3) && r.Int(e[2], where + " source", std::numeric_limits<int64_t>::min(),
                                             std::numeric_limits<int64_t>::max(), &in.source);
    case engine::InputEventKind::MouseDown:
    case engine::InputEventKind::MouseUp:
      return r.List(e, where, 5, 5) &&
             r.Int32(e[2], where + " button", 0, engine::Input::kMouseButtons - 1, &in.button) && position(3);
    case engine::InputEventKind::MouseMove:
      return r.List(e, where, 4, 4) && position(2);
    case engine::InputEventKind::CancelAll:
      return r.List(e, where, 2, 2);
  }
  // Reached only by a kind that has a name in the table but no case above.
  return r.Fail(where, "unknown event kind");
}

bool ReadState(Reader& r, const json& v, RunState* out) {
  if (!v.is_object()) return r.Fail("expect", "not an object");
  const json* frame = r.Field(v, "frame", "expect");
  const json* level = r.Field(v, "level", "expect");
  const json* score = r.Field(v, "score", "expect");
  const json* layer = r.Field(v, "layer", "expect");
  const json* profile = r.Field(v, "profile", "expect");
  if (r.failed()) return false;
  return r.Int(*frame, "expect.frame", 0, kMaxFrames, &out->frame) &&
         r.Int32(*level, "expect.level", 0, kMaxLevel, &out->level) &&
         r.Int32(*score, "expect.score", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                 &out->score) &&
         r.Int32(*layer, "expect.layer", -1, 1'000'000, &out->layer) &&
         ReadProfile(r, *profile, "expect.profile", &out->profile);
}

bool ReadSettings(Reader& r, const json& v, Settings* out) {
  if (!v.is_object()) return r.Fail("settings", "not an object");
  const json* start = r.Field(v, "startLevel", "settings");
  const json* levels = r.Field(v, "levels", "settings");
  const json* lang = r.Field(v, "lang", "settings");
  const json* reset = r.Field(v, "resetProfile", "settings");
  const json* autoplay = r.Field(v, "autoplay", "settings");
  if (r.failed()) return false;
  if (!r.Int32(*start, "settings.startLevel", -1, kMaxLevel, &out->startLevel) ||
      !r.Int32(*levels, "settings.levels", 0, kMaxLevel, &out->levels) ||
      !r.Text(*lang, "settings.lang", 16, &out->lang) || !r.Bool(*reset, "settings.resetProfile", &out->resetProfile) ||
      !r.Bool(*autoplay, "settings.autoplay", &out->autoplay)) {
    return false;
  }
  // Letters, '-' and '_' pass, so "pt-BR" is accepted and "pt.BR" is not. An empty text passes
  // too, as the loop then has nothing to test.
  for (char c : out->lang) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    if (!ok) return r.Fail("settings.lang", "not a language code");
  }
  return true;
}

bool ReadRandom(Reader& r, const json& v, engine::RandomState* out) {
  // 64-bit words as hexadecimal texts: exact in any JSON reader.
  if (!r.List(v, "random", 5, 5)) return false;
  uint64_t words[5];
  for (int i = 0; i < 5; ++i) {
    std::string hex;
    if (!r.Text(v[static_cast<std::size_t>(i)], At("random", static_cast<std::size_t>(i)), 16, &hex)) return false;
    if (hex.empty()) return r.Fail(At("random", static_cast<std::size_t>(i)), "empty");
    uint64_t w = 0;
    for (char c : hex) {
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (d < 0) return r.Fail(At("random", static_cast<std::size_t>(i)), "not hexadecimal");
      // Each digit moves the word up four bits: "1f" gives 1, then 1 * 16 + 15 = 31. Text allowed
      // at most 16 characters, so no bits are pushed out of the 64. Capital digits are refused;
      // Hex writes small ones.
      w = (w << 4) | static_cast<uint64_t>(d);
    }
    words[i] = w;
  }
  // Same order as in WriteReplay: the seed first, then the four state words.
  out->seed = words[0];
  for (int i = 0; i < 4; ++i) out->words[i] = words[i + 1];
  return true;
}

bool ReadTime(Reader& r, const json& v, EngineTime* out) {
  if (!v.is_object()) return r.Fail("time", "not an object");
  const json* time = r.Field(v, "time", "time");
  const json* unscaled = r.Field(v, "unscaledTime", "time");
  const json* scale = r.Field(v, "timeScale", "time");
  const json* frames = r.Field(v, "frameCount", "time");
  const json* physics = r.Field(v, "physics", "time");
  if (r.failed()) return false;
  // The physics value goes through Number because it is a double; Float would drop digits from it.
  if (!r.Float(*time, "time.time", &out->time) || !r.Float(*unscaled, "time.unscaledTime", &out->unscaledTime) ||
      !r.Float(*scale, "time.timeScale", &out->timeScale) ||
      !r.Int32(*frames, "time.frameCount", 0, std::numeric_limits<int>::max(), &out->frameCount) ||
      !r.Number(*physics, "time.physics", &out->physicsAccumulator)) {
    return false;
  }
  if (out->timeScale < 0.0f || out->physicsAccumulator < 0.0 || out->physicsAccumulator > 10.0) {
    return r.Fail("time", "out of range");
  }
  return true;
}

// Leading zeros are left out: 31 becomes "1f" and 0 becomes "0". The largest value takes 16
// digits, which with the closing null fills the 17 bytes.
std::string Hex(uint64_t w) {
  char text[17];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(w));
  return text;
}

}  // namespace

std::string WriteReplay(const ReplayFile& f) {
  std::string out = "{\n";
  AppendField(out, "format", kFormatName);
  AppendField(out, "version", kFormatVersion);
  AppendField(out, "build", f.build);
  AppendField(out, "seed", f.seed);
  AppendField(out, "settings",
              json{{"startLevel", f.settings.startLevel},
                   {"levels", f.settings.levels},
                   {"lang", f.settings.lang},
                   {"resetProfile", f.settings.resetProfile},
                   {"autoplay", f.settings.autoplay}});
  AppendField(out, "live", f.live);
  AppendField(out, "configLoaded", f.configLoaded);
  AppendField(out, "screen", json::array({f.screenWidth, f.screenHeight}));
  AppendField(out, "clock",
              json{{"step", static_cast<double>(f.step)}, {"startUnix", f.startUnix}, {"startReal", f.startReal}});
  // Unset parts are left out rather than written as null. ParseReplay accepts their absence but
  // checks them when present, and would refuse a null "random" or "time".
  if (f.roundState) AppendField(out, "statics", ringfall::round::ToJson(*f.roundState));
  if (f.random) {
    json words = json::array({Hex(f.random->seed)});
    for (uint64_t w : f.random->words) words.push_back(Hex(w));
    AppendField(out, "random", words);
  }
  if (f.time) {
    const EngineTime& t = *f.time;
    AppendField(out, "time",
                json{{"time", static_cast<double>(t.time)},
                     {"unscaledTime", static_cast<double>(t.unscaledTime)},
                     {"timeScale", static_cast<double>(t.timeScale)},
                     {"frameCount", t.frameCount},
                     {"physics", t.physicsAccumulator}});
  }
  AppendList(out, "profile", ProfileJson(f.profile));
  json frames = json::array();
  for (const FrameTime& t : f.frames)
    frames.push_back(json::array({static_cast<double>(t.dt), t.real, t.unix, t.zoneOffset}));
  AppendList(out, "frames", frames);
  json events = json::array();
  for (const RecordedEvent& e : f.events) events.push_back(EventJson(e));
  AppendList(out, "events", events);
  json rounds = json::array();
  for (const RoundLine& l : f.rounds) rounds.push_back(json::array({l.frame, l.line}));
  AppendList(out, "rounds", rounds);
  // Written by hand because nothing follows it, so it must not end in the comma that AppendField
  // adds. The profile list inside it passes `last` for the same reason.
  out += "  \"expect\": {\"frame\": " + std::to_string(f.expect.frame) +
         ", \"level\": " + std::to_string(f.expect.level) + ", \"score\": " + std::to_string(f.expect.score) +
         ", \"layer\": " + std::to_string(f.expect.layer) + ",\n";
  std::string profile;
  AppendList(profile, "profile", ProfileJson(f.expect.profile), true);
  out += "  " + profile;
  out += "  }\n}\n";
  return out;
}

ReplayParse ParseReplay(std::string_view text) {
  // LoadReplayFile tests the size before it reads; this test also covers text handed in directly.
  if (text.size() > kMaxFileBytes) {
    return Failure("the file is larger than a replay can be");
  }
  // The last argument turns exceptions off, so a syntax error yields a discarded value, which is
  // tested next.
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    return Failure("not a replay file (not JSON)");
  }
  if (!doc.is_object()) {
    return Failure("not a replay file (not a JSON object)");
  }
  Reader r;
  ReplayFile f;
  // Format and version are settled before other fields are looked at. A foreign file is then
  // reported as foreign, and another format version by its number, instead of as a file with
  // missing fields.
  const json* format = r.Field(doc, "format", "file");
  if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormatName) {
    return Failure("not a replay file (no \"format\": \"ringfall-replay\")");
  }
  const json* version = r.Field(doc, "version", "file");
  int v = 0;
  if (!version || !r.Int32(*version, "version", 0, std::numeric_limits<int>::max(), &v)) {
    return Failure(r.error());
  }
  if (v != kFormatVersion) {
    return Failure("replay format version " + std::to_string(v) + " is not supported (this build reads version " +
                   std::to_string(kFormatVersion) + ")");
  }
  const json* build = r.Field(doc, "build", "file");
  const json* seed = r.Field(doc, "seed", "file");
  const json* settings = r.Field(doc, "settings", "file");
  const json* live = r.Field(doc, "live", "file");
  const json* clock = r.Field(doc, "clock", "file");
  const json* profile = r.Field(doc, "profile", "file");
  const json* frames = r.Field(doc, "frames", "file");
  const json* events = r.Field(doc, "events", "file");
  const json* rounds = r.Field(doc, "rounds", "file");
  const json* expect = r.Field(doc, "expect", "file");
  // These five may be absent, and the defaults of ReplayFile then stand. One that is present must
  // still pass its checks.
  const json* statics = r.Field(doc, "statics", "file", false);
  const json* random = r.Field(doc, "random", "file", false);
  const json* screen = r.Field(doc, "screen", "file", false);
  const json* configLoaded = r.Field(doc, "configLoaded", "file", false);
  const json* time = r.Field(doc, "time", "file", false);
  if (r.failed()) {
    return Failure(r.error());
  }
  // The exits below go through this: the first error if there is one, else the replay. A failing
  // branch must therefore have called Fail before it, or a half-read file would be returned as a
  // good one.
  auto done = [&]() -> ReplayParse {
    if (r.failed()) return Failure(r.error());
    return std::move(f);
  };
  if (!r.Text(*build, "build", 256, &f.build)) return done();
  // Read without Reader::Int, which stops at the int64_t maximum, while the seed is taken as a
  // full uint64_t.
  if (!seed->is_number_unsigned()) {
    r.Fail("seed", "not a whole number of 0 or more");
    return done();
  }
  f.seed = seed->get<uint64_t>();
  if (!ReadSettings(r, *settings, &f.settings) || !r.Bool(*live, "live", &f.live)) return done();
  if (!clock->is_object()) {
    r.Fail("clock", "not an object");
    return done();
  }
  const json* step = r.Field(*clock, "step", "clock");
  const json* startUnix = r.Field(*clock, "startUnix", "clock");
  const json* startReal = r.Field(*clock, "startReal", "clock");
  // 2^40 seconds reaches about 34,800 years past 1970, so adding a zone offset or the length of a
  // run stays far inside int64_t.
  if (r.failed() || !r.Float(*step, "clock.step", &f.step) ||
      !r.Int(*startUnix, "clock.startUnix", 0, int64_t{1} << 40, &f.startUnix) ||
      !r.Number(*startReal, "clock.startReal", &f.startReal)) {
    return done();
  }
  if (screen &&
      (!r.List(*screen, "screen", 2, 2) || !r.Int32((*screen)[0], "screen width", 0, kMaxScreen, &f.screenWidth) ||
       !r.Int32((*screen)[1], "screen height", 0, kMaxScreen, &f.screenHeight))) {
    return done();
  }
  if (configLoaded && !r.Bool(*configLoaded, "configLoaded", &f.configLoaded)) return done();
  if (statics) {
    auto state = ringfall::round::RoundStateFromJson(*statics, "statics");
    if (!state) {
      r.Fail(state.error());
      return done();
    }
    f.roundState = *state;
  }
  if (random) {
    f.random.emplace();
    if (!ReadRandom(r, *random, &*f.random)) return done();
  }
  if (time) {
    f.time.emplace();
    if (!ReadTime(r, *time, &*f.time)) return done();
  }
  if (!ReadProfile(r, *profile, "profile", &f.profile)) return done();
  if (!r.List(*frames, "frames", 0, kMaxEntries)) return done();
  f.frames.reserve(frames->size());
  for (std::size_t i = 0; i < frames->size(); ++i) {
    const std::string where = At("frames", i);
    const json& e = (*frames)[i];
    FrameTime t;
    // The zone range matches FrameClock::Sample, which keeps offsets strictly within a day of UTC,
    // so an offset it produced passes here.
    if (!r.List(e, where, 4, 4) || !r.Float(e[0], where + " step", &t.dt) ||
        !r.Number(e[1], where + " real", &t.real) || !r.Int(e[2], where + " unix", 0, int64_t{1} << 40, &t.unix) ||
        !r.Int32(e[3], where + " zone", -86399, 86399, &t.zoneOffset)) {
      return done();
    }
    if (t.dt < 0.0f || t.dt > 10.0f) {
      r.Fail(where, "step out of range");
      return done();
    }
    f.frames.push_back(t);
  }
  // Player::BeforeTick hands out this step for each tick when there are no frame times, so it must
  // be above 0. With frame times, a step of 0 is accepted.
  if (f.frames.empty() && !(f.step > 0.0f && f.step <= 10.0f)) {
    r.Fail("clock.step", "out of range for a run without frame times");
    return done();
  }
  if (!ReadState(r, *expect, &f.expect)) return done();
  // Player takes the clock of frame N from entry N - 1, so each tick needs one. With 99 entries
  // for 100 frames, the last tick would get only the bare step.
  if (!f.frames.empty() && static_cast<int64_t>(f.frames.size()) != f.expect.frame) {
    r.Fail("frames", "the frame times do not match the frame count");
    return done();
  }
  if (!r.List(*events, "events", 0, kMaxEntries)) return done();
  f.events.reserve(events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    RecordedEvent e;
    if (!ReadEvent(r, (*events)[i], At("events", i), &e)) return done();
    // Player walks the events with indexes that only move forward and pause at the first later
    // frame, so an entry out of order would be played late. Equal frames are allowed, and their
    // order in the file is kept.
    if (!f.events.empty() && e.frame < f.events.back().frame) {
      r.Fail(At("events", i), "frames out of order");
      return done();
    }
    // Actions may wait for the tick after the last one.
    if (e.frame > f.expect.frame + 1) {
      // In a run of 100 frames, 102 is refused but 101 is not: Recorder::Note stamps frame_ + 1,
      // and Player::Finish runs such actions after the last tick.
      r.Fail(At("events", i), "after the end of the run");
      return done();
    }
    f.events.push_back(std::move(e));
  }
  if (!r.List(*rounds, "rounds", 0, kMaxEntries)) return done();
  f.rounds.reserve(rounds->size());
  for (std::size_t i = 0; i < rounds->size(); ++i) {
    const std::string where = At("rounds", i);
    const json& e = (*rounds)[i];
    RoundLine line;
    // Frame 0 is allowed here, unlike for events, because the recorder stamps round lines with the
    // current count, which is 0 until the first tick.
    if (!r.List(e, where, 2, 2) || !r.Int(e[0], where + " frame", 0, f.expect.frame, &line.frame) ||
        !r.Text(e[1], where, 4096, &line.line)) {
      return done();
    }
    f.rounds.push_back(std::move(line));
  }
  return done();
}

ReplayParse LoadReplayFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    return Failure(path + ": cannot read (" + ec.message() + ")");
  }
  // Tested before the buffer below is allocated, which takes the file's full size.
  if (size > kMaxFileBytes) {
    return Failure(path + ": larger than a replay can be");
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // If the file shrank after its size was taken, the read comes up short and counts as a failure.
  // If it grew, only the measured size is read.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    return Failure(path + ": cannot read");
  }
  ReplayParse parsed = ParseReplay(text);
  if (!parsed) return Failure(path + ": " + parsed.error());
  return parsed;
}

tl::expected<void, std::string> CheckReplayTarget(const std::string& path, bool folderMustExist) {
  if (path.empty()) return Failure("the replay path is empty");
  std::error_code ec;
  const std::filesystem::path target(path);
  // This looks at a link itself, not at what it points to, so a link is refused even if its target
  // is a regular file. A path where nothing exists yet passes.
  const auto status = std::filesystem::symlink_status(target, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return Failure(path + " exists and is not a regular file");
  }
  if (target.filename().empty()) return Failure(path + " names a folder, not a file");
  // A bare name such as "run.json" has no parent path, so the current folder is the one tested.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  if (folderMustExist && !std::filesystem::is_directory(folder, ec)) {
    return Failure("the folder " + folder.string() + " does not exist");
  }
  return {};
}

tl::expected<void, std::string> SaveReplayFile(const std::string& path, const ReplayFile& file) {
  std::error_code ec;
  const std::filesystem::path target(path);
  // The folder may be missing at this point, since the next step creates it.
  if (auto allowed = CheckReplayTarget(path, false); !allowed) return allowed;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // The text goes to a file beside the target and is renamed into place only once complete, so a
  // failed write leaves an earlier replay at `path` as it was.
  const std::string temp = path + ".part";
  {
    // The inner block closes the stream before the rename, since Windows can refuse to move a file
    // that is still open. The flush is tested because buffered text may fail to be written only
    // then.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string text = WriteReplay(file);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      std::filesystem::remove(temp, ec);
      return Failure("cannot write " + temp);
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // The message is built before the cleanup, because remove overwrites `ec`.
    const std::string why = "cannot move " + temp + " to " + path + " (" + ec.message() + ")";
    std::filesystem::remove(temp, ec);
    return Failure(why);
  }
  return {};
}

}  // namespace replay
