// The work of a dig on the real window, with the 100 ms pause between its two
// frames skipped.
//   bench_dig frames [--reps N]     one frame's load, drawing and repaint per
//                                   mode, beside the bare read of the same file
//   bench_dig memory [--digs N] [--commands N] [--drawn]
//                                   peak resident memory after N digs and
//                                   commands, beside the peak after 10 digs
//   bench_dig game [--digs N]       N digs of a new game in mode normal, then
//                                   200 status refresh ticks with nothing to
//                                   change; the two parts are the functions
//                                   bench_run_digs and bench_run_ticks, for
//                                   callgrind's --toggle-collect
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_folder.h"
#include "bench_form.h"
#include "game.h"
#include "play_modes.h"
#include "play_modes.h"
#include "press_label.h"
#include "program_path.h"
#include "sound_effects.h"
#include "table_row.h"

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The floor under every picture load: open, read to the end, close.
std::size_t BareRead(const std::string& path) {
  char buf[8192];
  std::size_t total = 0;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) total += std::size_t(n);
  close(fd);
  return total;
}

// What the window's next ordinary repaint does, without running the timers
// that a full turn of the event loop would.
void PendingRepaints() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

// One frame as a dig makes it: load the picture, draw it in the mode, paint
// the window. Mode hidden loads nothing.
void Frame(BenchForm& form, PlayMode m) {
  if (m != PlayMode::hidden) form.LoadMainPicture("\\cg\\2.bmp");
  DrawModeFrame(form.MainBitmap(), m);
  form.RepaintNow();
}

void Frames(int reps) {
  BenchFolder folder;
  BenchForm form(folder.dir());
  form.ShowAndSettle();
  const std::string picture = ProgramFile(folder.dir(), "\\cg\\2.bmp").string();
  const std::string first_wave = ProgramFile(folder.dir(), "\\dat\\1.wav").string();
  constexpr double kPauseUs = 100000;  // the pause the game puts between the frames
  for (const PlayModeRow& row : kPlayModes) {
    const PlayMode m = row.mode;
    form.game().mode = m;
    std::vector<double> frame, bare;
    for (int i = 0; i < reps; ++i) {
      auto t0 = Clock::now();
      BareRead(picture);
      auto t1 = Clock::now();
      Frame(form, m);
      auto t2 = Clock::now();
      bare.push_back(Us(t1 - t0));
      frame.push_back(Us(t2 - t1));
      if (i % 50 == 0) QCoreApplication::processEvents();  // the timers' turn, untimed
    }
    const double f = Median(frame), b = Median(bare);
    const std::string name(row.name);
    PrintRow(Fmt("2. Frame: load + draw + repaint, mode %s%s, median of %d", name.c_str(),
                 m == PlayMode::hidden ? " (no file: black fill)" : "", reps),
             Fmt("%.1f µs", f), Fmt("%.1f µs (bare read of cg/2.bmp)", b), Fmt("%.1f", f / b),
             Fmt("< 1 %% of 100 ms: %.2f %%", 100.0 * f / kPauseUs), Met(f < kPauseUs / 100));
  }

  // A whole two-frame dig as the button runs it, sound cue included, and the
  // later repaint of its second frame.
  form.game().mode = PlayMode::normal;
  std::vector<double> dig, bare;
  for (int i = 0; i < reps; ++i) {
    form.game().digs = 1;
    auto t0 = Clock::now();
    BareRead(first_wave);
    BareRead(picture);
    BareRead(ProgramFile(folder.dir(), "\\cg\\1.bmp").string());
    auto t1 = Clock::now();
    form.digButton->click();
    PendingRepaints();
    auto t2 = Clock::now();
    bare.push_back(Us(t1 - t0));
    dig.push_back(Us(t2 - t1));
    // The window's timers get their turn, untimed; the cues queue up behind
    // one another as quick presses make them do in play.
    if (i % 10 == 0) QCoreApplication::processEvents();
  }
  const double d = Median(dig), b = Median(bare);
  PrintRow(Fmt("2. Whole dig (2 frames, sound cue, repaints), mode normal, median of %d", reps),
           Fmt("%.1f µs", d), Fmt("%.1f µs (bare read of its 3 files)", b), Fmt("%.1f", d / b),
           Fmt("< 2 %% of 100 ms: %.2f %%", 100.0 * d / kPauseUs), Met(d < kPauseUs / 50));
  std::fprintf(stderr, "frames: %s\n", folder.kind().c_str());
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t len = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, len, field) == 0 && line.size() > len && line[len] == ':') return std::atol(line.c_str() + len + 1);
  return -1;
}

// Turns of the event loop until every queued sound has been played off.
void Settle(BenchForm& form) {
  QCoreApplication::processEvents();
  while (form.sound().mixer().Busy()) QCoreApplication::processEvents();
}

// One command on the panel: Return on the hidden focus button, the arrows, OK. Every ninth is one
// that no mode answers to.
void Command(BenchForm& form, int k) {
  static const std::string kWrong = "↑↑↑";
  const std::string_view arrows = k % 9 == 8 ? std::string_view(kWrong) : kPlayModes[k % 9].command;
  form.hiddenFocusButton->click();
  for (std::size_t i = 0; i + 3 <= arrows.size(); i += 3) {
    const std::string_view a = arrows.substr(i, 3);
    PressLabel* key = a == kArrowLeft ? form.leftArrowKey : a == kArrowUp ? form.upArrowKey : a == kArrowDown ? form.downArrowKey : form.rightArrowKey;
    emit key->mouseDown(Qt::LeftButton);
  }
  emit form.okKey->mouseDown(Qt::LeftButton);
}

void Memory(int digs, int commands, bool drawn) {
  // A real audio thread on SDL's disk driver writing to nowhere with no pause
  // between periods: every cue is played to its end before the next press,
  // as fast as the machine mixes, instead of 10,000 digs taking 10,000 times
  // a cue's length.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  BenchFolder folder;
  BenchForm form(folder.dir());
  form.ShowAndSettle();
  const int reference_digs = std::min(10, digs);
  const int every = commands > 0 ? std::max(1, digs / commands) : digs + 1;
  int given = 0;
  long ref_peak = 0, ref_rss = 0;
  for (int i = 1; i <= digs; ++i) {
    // Held below the clear, every dig loads and draws its pictures.
    if (drawn && form.game().digs >= 99) form.game().digs = 0;
    form.digButton->click();
    Settle(form);
    if (i % every == 0 && given < commands) {
      Command(form, given++);
      Settle(form);
    }
    if (i == reference_digs) {
      ref_peak = StatusKiB("VmHWM");
      ref_rss = StatusKiB("VmRSS");
    }
    // Where the growth happens, for the reader: early (caches filling) or
    // steadily (a leak).
    if (i == 100 || i == 1000 || i % 2500 == 0)
      std::fprintf(stderr, "memory: %5d digs: peak %ld KiB, now %ld KiB\n", i, StatusKiB("VmHWM"), StatusKiB("VmRSS"));
  }
  while (given < commands) {
    Command(form, given++);
    Settle(form);
  }
  const long peak = StatusKiB("VmHWM"), rss = StatusKiB("VmRSS");
  const int ref_commands = std::min(commands, reference_digs / every);
  std::fprintf(stderr,
               "memory (%s%s): after %d digs and %d commands peak %ld KiB, now %ld KiB; after %d digs and %d "
               "commands peak %ld KiB, now %ld KiB; %d clears, %d messages counted\n",
               folder.kind().c_str(), drawn ? ", count held below 100" : "", reference_digs, ref_commands,
               ref_peak, ref_rss, digs, commands, peak, rss, form.closes, form.messages);
  const double ratio = double(peak) / double(ref_peak);
  PrintRow(Fmt("4%s. Memory: peak RSS after %d digs%s and %d commands", drawn ? "b" : "", digs,
               drawn ? " (all drawn: count held below 100)" : " (counts above 100 go on digging)", commands),
           Fmt("%ld KiB", peak), Fmt("%ld KiB (after %d digs, %d command%s)", ref_peak, reference_digs, ref_commands,
                                     ref_commands == 1 ? "" : "s"),
           Fmt("%.3f", ratio), "≤ 1.05", Met(ratio <= 1.05));
}

}  // namespace

// Kept out of line and named plainly, for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) void bench_run_digs(BenchForm* form, int digs) {
  for (int i = 0; i < digs; ++i) {
    form->digButton->click();
    PendingRepaints();
  }
}

// The status refresh with nothing changed, as it runs twenty times a second
// while the window waits.
extern "C" __attribute__((noinline)) void bench_run_ticks(BenchForm* form, int ticks) {
  for (int i = 0; i < ticks; ++i) form->RefreshStatus();
}

namespace {

constexpr int kTicks = 200;

void NewGame(int digs) {
  BenchFolder folder;
  BenchForm form(folder.dir());
  form.ShowAndSettle();
  bench_run_digs(&form, digs);
  form.RefreshStatus();  // shows the new counts, so that the ticks below change nothing
  bench_run_ticks(&form, kTicks);
  std::printf("digs %d\nticks %d\n", digs, kTicks);
  std::fprintf(stderr, "game: %s, %d digs\n", folder.kind().c_str(), form.game().digs);
}

int Option(int argc, char** argv, const char* name, int fallback) {
  for (int i = 2; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], name)) return std::max(1, std::atoi(argv[i + 1]));
  return fallback;
}

bool Flag(int argc, char** argv, const char* name) {
  for (int i = 2; i < argc; ++i)
    if (!std::strcmp(argv[i], name)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string what = argc > 1 ? argv[1] : "";
  if (what != "frames" && what != "memory" && what != "game") {
    std::fprintf(stderr,
                 "usage: %s frames [--reps N] | memory [--digs N] [--commands N] [--drawn] | game [--digs N]\n",
                 argv[0]);
    return 2;
  }
  // Sound without a device unless the caller chose one; memory picks its own.
  if (what != "memory") setenv("MOGU3_AUDIO", "none", 0);
  QApplication app(argc, argv);
  if (what == "frames") Frames(Option(argc, argv, "--reps", 1000));
  if (what == "memory") Memory(Option(argc, argv, "--digs", 10000), Option(argc, argv, "--commands", 1000), Flag(argc, argv, "--drawn"));
  if (what == "game") NewGame(Option(argc, argv, "--digs", 99));
  return 0;
}
