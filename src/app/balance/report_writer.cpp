/*
 * Turns level summaries into the files of a report folder: a CSV, plots and HTML pages. Each
 * writer builds its text in memory and hands it to WriteFile, which reports a failure through its
 * result and the error string. WritePlots must have its data files on disk before it starts
 * gnuplot, because the script sent through the pipe names them. BlockRows is shared by the curve
 * section of index.html and the front page for several skills, so both judge a block by the same
 * test. Free text passes through HtmlEscape on its way into a page.
 */
#include "app/balance/report_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/balance/worker_pool.h"

namespace ringfall::app {
namespace {

namespace fs = std::filesystem;

// The stream is tested once, after close: a failed open or write leaves it in a failed state, and
// close flushes the buffer, so a full disk may show up only there. An existing file is replaced.
bool WriteFile(const fs::path& path, const std::string& text, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// `kind` indexes deathsByPool, in the order of kPoolKindNames, and must be below its size.
int TotalDeaths(const std::vector<LevelSummary>& levels, size_t kind) {
  int n = 0;
  for (const LevelSummary& l : levels) n += l.deathsByPool[kind];
  return n;
}

// The plot script: only file names relative to the report folder, which is
// gnuplot's working folder, so no path ever lands in the script's text.
const char* kPlotScript = R"(set terminal png size 1200,500
set xrange [0:LEVELS]
set grid ytics
set key off
set xlabel 'level'
set output 'wins.png'
set title 'Share of plays won (points: per level; line: per target block; band: the target)'
set ylabel 'share won'
set yrange [0:1.05]
set key bottom left
set style fill transparent solid 0.25 noborder
plot 'band.dat' using 1:2:3 with filledcurves lc rgb '#27ae60' title 'target', \
     'levels.dat' using 1:4 with points pt 7 ps 0.5 lc rgb '#2471a3' title 'level', \
     'band.dat' using 1:4 with lines lw 2 lc rgb '#c0392b' title 'block'
set key off
set style fill solid 0.7 border -1
set output 'deaths.png'
set title 'Deaths per play'
set ylabel 'deaths per play'
set boxwidth 0.8
set yrange [0:*]
plot 'levels.dat' using 1:2 with boxes lc rgb '#c0392b'
set output 'time.png'
set title 'Game time per play'
set ylabel 'seconds'
plot 'levels.dat' using 1:3 with linespoints lw 2 pt 7 ps 0.5 lc rgb '#2471a3'
set output 'causes.png'
set title 'Deaths by layer pool'
set xlabel 'pool'
set ylabel 'deaths'
set autoscale x
set style data histograms
set style histogram clustered
set boxwidth 0.7
plot 'causes.dat' using 2:xtic(1) lc rgb '#7d3c98'
)";

std::string Share(double share) { return Fixed(100.0 * share, 1) + " %"; }

// Stops at the shorter of the two lists, so a block without a share gets no row.
void BlockRows(std::ostringstream& h, const std::vector<CurveBlock>& blocks, const std::vector<double>& shares) {
  for (size_t i = 0; i < blocks.size() && i < shares.size(); ++i) {
    const CurveBlock& b = blocks[i];
    // The margin of 1e-9 absorbs rounding in the division behind a share, so one that should equal
    // the bound counts as inside. The test uses the unrounded share: 0.6996 prints as 70.0 % but
    // lies outside a block that starts at 0.7.
    const bool inside = shares[i] >= b.min - 1e-9 && shares[i] <= b.max + 1e-9;
    h << "<tr><td>" << b.first << "&ndash;" << b.last << "</td><td>" << Share(shares[i]) << "</td><td>" << Share(b.min)
      << " &ndash; " << Share(b.max) << "</td><td>" << (inside ? "inside" : "<b>outside</b>") << "</td></tr>\n";
  }
}

void CurveSection(std::ostringstream& h, const std::vector<LevelSummary>& levels, const CurveView& curve) {
  h << "<h2>Target curve</h2>\n";
  if (curve.band.empty()) {
    h << "<p>The target names no band for this skill.</p>\n";
  } else {
    std::vector<double> shares;
    for (const CurveBlock& b : curve.band) shares.push_back(BlockShare(levels, b.first, b.last));
    h << "<table><tr><th>levels</th><th>won</th><th>target</th><th></th></tr>\n";
    BlockRows(h, curve.band, shares);
    h << "</table>\n<h3>Levels outside their block's band</h3>\n<p>";
    if (curve.outside.empty()) {
      h << "None.";
    } else {
      for (size_t i = 0; i < curve.outside.size(); ++i) {
        // `outside` holds level numbers counted from 1, so level 7 is levels[6]. This needs
        // `levels` to start at level 1 without gaps and to reach every number listed.
        const LevelSummary& l = levels[static_cast<size_t>(curve.outside[i] - 1)];
        h << (i ? ", " : "") << l.level << " (" << l.wins << "/" << l.results << ")";
      }
      h << " &mdash; " << curve.outside.size() << " levels";
    }
    h << "</p>\n";
  }
  if (curve.hell && !curve.hell->empty()) {
    h << "<h3>Hell stages</h3>\n<table><tr><th>stage</th><th>wins</th><th>deaths per play</th><th>mean seconds</th>"
      << "</tr>\n";
    for (const LevelSummary& l : *curve.hell) {
      h << "<tr><td>" << l.level << "</td><td>" << l.wins << "/" << l.results << "</td><td>"
        << Fixed(l.deathsPerPlay(), 2) << "</td><td>" << Fixed(l.meanSeconds, 1) << "</td></tr>\n";
    }
    h << "</table>\n<p>Per-stage figures: <a href=\"hell.csv\">hell.csv</a>.</p>\n";
  }
  // A null list means the check was not run and prints nothing; an empty list means it ran and
  // found no miss.
  if (curve.misses) {
    h << "<h3>Curve check</h3>\n";
    if (curve.misses->empty()) {
      h << "<p>Every rule of the target holds.</p>\n";
    } else {
      h << "<ul>\n";
      for (const CurveMiss& m : *curve.misses) h << "<li>" << HtmlEscape(m.text) << "</li>\n";
      h << "</ul>\n";
    }
  }
}

}  // namespace

// Works in one pass over the input, so the & of an entity just written is not escaped again: a<b
// becomes a&lt;b. Quotes are replaced too, which lets the result stand inside an attribute value,
// as WriteSkillsIndex does with folder names.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The header and the rows are written separately, so a new column has to go into both at the same
// place. Fields are not quoted: the pool mix must stay free of commas.
bool WriteLevelsCsv(const std::string& dir, const std::vector<LevelSummary>& levels, std::string* error,
                    const std::string& name) {
  std::ostringstream csv;
  csv << "level,runs,results,wins,deaths,mean_seconds,mean_bounces,mean_smashes,mean_pickups,pool_mix";
  for (const char* kind : kPoolKindNames) csv << ",deaths_" << kind;
  csv << ",failed_runs\n";
  for (const LevelSummary& l : levels) {
    csv << l.level << ',' << l.runs << ',' << l.results << ',' << l.wins << ',' << l.deaths << ','
        << Fixed(l.meanSeconds, 2) << ',' << Fixed(l.meanBounces, 1) << ',' << Fixed(l.meanSmashes, 2) << ','
        << Fixed(l.meanPickups, 2) << ',' << l.PoolMix();
    // Same order as the deaths_ columns of the header, which come from kPoolKindNames.
    for (const int d : l.deathsByPool) csv << ',' << d;
    csv << ',' << l.failures.size() << '\n';
  }
  return WriteFile(fs::path(dir) / name, csv.str(), error);
}

// Writes three data files, starts gnuplot with the report folder as its working folder, feeds it
// the script on stdin and waits for it to end. Success needs exit code 0 and all files of
// kPlotFiles present.
bool WritePlots(const std::string& dir, const std::vector<LevelSummary>& levels, std::string* error,
                const std::string& program, const std::vector<CurveBlock>& band) {
  std::ostringstream data;
  data << "# level deaths_per_play mean_seconds share_won\n";
  for (const LevelSummary& l : levels) {
    // A level without results gets no point; a zero here would look like a level that was played
    // and never won.
    if (l.results == 0) continue;
    data << l.level << ' ' << Fixed(l.deathsPerPlay(), 3) << ' ' << Fixed(l.meanSeconds, 2) << ' '
         << Fixed(WinShare(l), 4) << '\n';
  }
  // The band as steps: each block from its first level - 0.5 to its last + 0.5.
  std::ostringstream bands;
  bands << "# level band_min band_max block_share\n";
  const int shown = static_cast<int>(levels.size());
  for (const CurveBlock& b : band) {
    // Blocks beyond the levels played are dropped and a block reaching past them is cut. With 50
    // levels, a block 41 to 60 is drawn from 40.5 to 50.5 and its share covers levels 41 to 50.
    if (b.first > shown) continue;
    const int last = std::min(b.last, shown);
    const std::string share = Fixed(BlockShare(levels, b.first, last), 4);
    // Two rows with equal heights make a flat piece. A block 1 to 20 ends at 20.5, where a block
    // starting at 21 begins, so the change between them is drawn as a vertical step.
    for (const double x : {b.first - 0.5, last + 0.5}) {
      bands << Fixed(x, 1) << ' ' << Fixed(b.min, 3) << ' ' << Fixed(b.max, 3) << ' ' << share << '\n';
    }
  }
  if (band.empty()) bands << "0 0 0 0\n";  // gnuplot needs a row; the band is then a line at 0
  std::ostringstream causes;
  causes << "# pool deaths\n";
  for (size_t k = 0; k < kPoolKindNames.size(); ++k)
    causes << kPoolKindNames[k] << ' ' << TotalDeaths(levels, k) << '\n';
  if (!WriteFile(fs::path(dir) / "levels.dat", data.str(), error) ||
      !WriteFile(fs::path(dir) / "band.dat", bands.str(), error) ||
      !WriteFile(fs::path(dir) / "causes.dat", causes.str(), error)) {
    return false;
  }

  const std::string logPath = (fs::path(dir) / "gnuplot.log").string();
  // execvp wants writable strings, hence the copy. It is made before fork, so the child has
  // nothing left to allocate.
  std::string prog = program;
  char* argv[] = {prog.data(), nullptr};
  int fds[2];
  // Close-on-exec matters for the write end: if gnuplot inherited it, its stdin would never reach
  // end of file and the wait below would not return. The copies made by dup2 do not carry the flag
  // and survive exec.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    *error = std::string("fork: ") + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    // Opened before chdir, because a relative report folder makes logPath relative to the old
    // working folder.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Exit code 126 marks a failed setup, 127 below a failed exec; the parent tells them apart by
    // the code.
    if (log < 0 || chdir(dir.c_str()) != 0 || dup2(fds[0], 0) < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0) _exit(126);
    // An ignored signal stays ignored across exec, so the default is put back for gnuplot.
    signal(SIGPIPE, SIG_DFL);
    execvp(argv[0], argv);
    _exit(127);
  }
  // With the parent's copy of the read end closed, a write after gnuplot has gone fails with EPIPE
  // instead of filling a pipe nobody reads.
  close(fds[0]);
  // A gnuplot that is missing or quits early must not kill the report.
  struct sigaction ignore {
  }, old{};
  // This changes the whole process, so the old action is kept and restored after the last write.
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &old);
  // The one number in the script: the level axis ends past the last level.
  std::string script = kPlotScript;
  // Replaces the six letters of LEVELS, which occur once in the script: 100 levels give the range
  // [0:101].
  script.replace(script.find("LEVELS"), 6, std::to_string(levels.size() + 1));
  size_t sent = 0;
  // A write may take only part of the script, so `sent` marks where the next one starts. Any error
  // but EINTR ends the loop without a message, since the exit status below decides what is
  // reported.
  while (sent < script.size()) {
    const ssize_t n = write(fds[1], script.data() + sent, script.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  // End of file tells gnuplot that the script is complete, so this has to come before waitpid;
  // otherwise both processes would wait for each other.
  close(fds[1]);
  sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    *error = "gnuplot was not found (install the Debian package gnuplot-nox)";
    return false;
  }
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    *error = "gnuplot " + DescribeExit(status) + "; see gnuplot.log";
    return false;
  }
  // Exit code 0 alone does not prove that each picture was written. The overload with an error
  // code turns a failed lookup into a missing file instead of an exception.
  for (const char* png : kPlotFiles) {
    std::error_code ec;
    if (!fs::exists(fs::path(dir) / png, ec)) {
      *error = std::string("gnuplot wrote no ") + png + "; see gnuplot.log";
      return false;
    }
  }
  return true;
}

// One pass over the levels adds up the totals and collects the levels that need a list of their
// own. The page links its pictures and levels.csv by bare name, so they must lie in the same
// folder.
bool WriteIndexHtml(const std::string& dir, const std::vector<LevelSummary>& levels, const ReportInfo& info,
                    bool plotsDrawn, const std::string& plotNote, std::string* error, const CurveView* curve) {
  int plays = 0, results = 0, wins = 0, deaths = 0;
  // Pointers into `levels`, which stays unchanged while the page is built.
  std::vector<const LevelSummary*> unwon, failed;
  for (const LevelSummary& l : levels) {
    plays += l.runs;
    results += l.results;
    wins += l.wins;
    deaths += l.deaths;
    if (l.noRunWon()) unwon.push_back(&l);
    if (!l.failures.empty()) failed.push_back(&l);
  }
  std::ostringstream h;
  h << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Ringfall balance report</title>\n"
    << "<style>body{font-family:sans-serif;margin:2em;max-width:1250px}table{border-collapse:collapse}"
    << "td,th{border:1px solid #bbb;padding:2px 8px;text-align:right}img{max-width:100%}</style></head><body>\n"
    << "<h1>Ringfall balance report</h1>\n<p>Levels 1&ndash;" << info.levels << ", " << info.runs
    << " play(s) each, seed " << info.seed << ", bot skill " << Fixed(info.botSkill, 2)
    << "; a play ends with the win or after " << info.attempts << " lost rounds. " << plays << " plays, " << results
    << " reported, " << wins << " won, " << deaths << " deaths; the plays took " << Fixed(info.wallSeconds, 1)
    << " s. Per-level figures: <a href=\"levels.csv\">levels.csv</a>.</p>\n";

  h << "<h2>Levels no play won</h2>\n<p>";
  if (unwon.empty()) {
    h << "None.";
  } else {
    for (size_t i = 0; i < unwon.size(); ++i) h << (i ? ", " : "") << unwon[i]->level;
    h << " (" << unwon.size() << ")";
  }
  h << "</p>\n";
  if (curve) CurveSection(h, levels, *curve);
  h << "<h2>The ten hardest levels</h2>\n<table><tr><th>level</th><th>wins</th><th>deaths per play</th>"
    << "<th>mean seconds</th><th>pool mix</th></tr>\n";
  for (const LevelSummary* l : Hardest(levels, 10)) {
    h << "<tr><td>" << l->level << "</td><td>" << l->wins << "/" << l->results << "</td><td>"
      << Fixed(l->deathsPerPlay(), 2) << "</td><td>" << Fixed(l->meanSeconds, 1) << "</td><td>"
      << HtmlEscape(l->PoolMix()) << "</td></tr>\n";
  }
  h << "</table>\n<h2>Plots</h2>\n";
  if (plotsDrawn) {
    for (const char* png : kPlotFiles) h << "<p><img src=\"" << png << "\" alt=\"" << png << "\"></p>\n";
  } else {
    // The note may carry the text of a system error or a path, so it is escaped.
    h << "<p>No plots: " << HtmlEscape(plotNote) << ".</p>\n";
  }
  if (!failed.empty()) {
    h << "<h2>Plays that failed</h2>\n<ul>\n";
    for (const LevelSummary* l : failed) {
      for (const std::string& f : l->failures) h << "<li>level " << l->level << ", " << HtmlEscape(f) << "</li>\n";
    }
    h << "</ul>\n";
  }
  h << "</body></html>\n";
  return WriteFile(fs::path(dir) / "index.html", h.str(), error);
}

// Links and pictures use paths relative to `dir`, so every skill's folder must sit directly below
// it by the name in `folder`. The wins.png of each folder is linked without a check that it
// exists.
bool WriteSkillsIndex(const std::string& dir, const std::vector<SkillSummary>& skills, int levels, int runs,
                      unsigned long long seed, std::string* error) {
  std::ostringstream h;
  h << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Ringfall balance report</title>\n"
    << "<style>body{font-family:sans-serif;margin:2em;max-width:1250px}table{border-collapse:collapse}"
    << "td,th{border:1px solid #bbb;padding:2px 8px;text-align:right}img{max-width:100%}</style></head><body>\n"
    << "<h1>Ringfall balance report</h1>\n<p>Levels 1&ndash;" << levels << " and the hell stages, " << runs
    << " play(s) each, seed " << seed << ", one report per bot skill.</p>\n";
  for (const SkillSummary& s : skills) {
    const std::string folder = HtmlEscape(s.folder);
    h << "<h2>Bot skill " << Fixed(s.skill, 2) << ": "
      << (s.misses == 0 ? "within the target" : std::to_string(s.misses) + " misses of the target") << "</h2>\n"
      << "<p><a href=\"" << folder << "/index.html\">" << folder << "/index.html</a></p>\n"
      << "<p><img src=\"" << folder << "/wins.png\" alt=\"share won, skill " << Fixed(s.skill, 2) << "\"></p>\n"
      << "<table><tr><th>levels</th><th>won</th><th>target</th><th></th></tr>\n";
    BlockRows(h, s.blocks, s.shares);
    h << "</table>\n";
  }
  h << "</body></html>\n";
  return WriteFile(fs::path(dir) / "index.html", h.str(), error);
}

}  // namespace ringfall::app
