// The game's sound on a real sound server: the private PulseAudio server with
// a null sink that scripts/bench.sh starts (clients find it by PULSE_SERVER).
//
//   bench_pulse delay [--after-idle N] [--active N]
//       The delay from a dig's input event (a mouse press and release on the
//       dig button) to the first sound at the null sink's monitor, for digs
//       made after 5 s of silence and for digs made 0.4 s after the previous
//       sound; beside a bare SDL program that plays the same wave on a key
//       press, measured the same way in the same run.
//   bench_pulse idle --server-pid PID [--seconds S] [--rounds R]
//       The cost of the window left alone from 3.5 s after one dig (its sound
//       lasts 0.1 s): CPU of the game and of the server, wake-ups of each of
//       the game's threads and the game's streams on the server; the game on
//       the server and with MOGU3_AUDIO=none, beside the bare Qt window
//       (which leaves the server with no client at all), alone and with an
//       empty 50 ms timer like the game's status refresh.
#include <SDL.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_folder.h"
#include "bench_form.h"
#include "child_process.h"
#include "mixer.h"
#include "program_path.h"
#include "table_row.h"
#include "window_probe.h"

namespace {

constexpr int kRate = MixerSettings::kDefaultRate;
constexpr int kPeriodFrames = MixerSettings::kDefaultBufferFrames;
constexpr double kPeriodMs = 1000.0 * kPeriodFrames / kRate;

// Reads the null sink's monitor on a thread of its own in pieces of 64 frames
// (1.5 ms) and notes when sound arrives.
class MonitorRecorder {
 public:
  MonitorRecorder() {
    pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.fragsize = kPieceFrames * 4;
    int err = 0;
    pa_ = pa_simple_new(nullptr, "bench_pulse", PA_STREAM_RECORD, "null.monitor", "monitor", &spec, nullptr,
                        &attr, &err);
    if (!pa_) {
      std::fprintf(stderr, "bench_pulse: cannot record null.monitor: %s\n", pa_strerror(err));
      std::exit(1);
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~MonitorRecorder() {
    stop_ = true;
    thread_.join();
    pa_simple_free(pa_);
  }

  long long last_sound_ns() const { return last_sound_.load(); }
  // From now on, remember when the next sound arrives.
  void Arm() {
    first_sound_.store(0);
    armed_.store(true);
  }
  long long first_sound_ns() const { return first_sound_.load(); }

 private:
  static constexpr int kPieceFrames = 64;

  void Run() {
    int16_t piece[kPieceFrames * 2];
    while (!stop_) {
      int err = 0;
      if (pa_simple_read(pa_, piece, sizeof piece, &err) < 0) {
        std::fprintf(stderr, "bench_pulse: recording failed: %s\n", pa_strerror(err));
        std::exit(1);
      }
      const long long now = MonotonicNs();
      if (std::any_of(std::begin(piece), std::end(piece), [](int16_t v) { return v != 0; })) {
        last_sound_.store(now);
        if (armed_.exchange(false)) first_sound_.store(now);
      }
    }
  }

  pa_simple* pa_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<bool> armed_{false};
  std::atomic<long long> last_sound_{0};
  std::atomic<long long> first_sound_{0};
  std::thread thread_;
};

// The reference: SDL alone, the mixer's format and period, a callback that
// starts the wave from its beginning when a key is pressed.
class BareSdlPlayer {
 public:
  explicit BareSdlPlayer(const std::string& wav_path) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) Fail("SDL_InitSubSystem");
    SDL_AudioSpec file{};
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(wav_path.c_str(), &file, &data, &len)) Fail("SDL_LoadWAV");
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, file.format, file.channels, file.freq, AUDIO_S16SYS, 2, kRate);
    std::vector<Uint8> buf(std::size_t(len) * std::size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buf.data(), data, len);
    SDL_FreeWAV(data);
    cvt.buf = buf.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) Fail("SDL_ConvertAudio");
    buf.resize(std::size_t(cvt.needed ? cvt.len_cvt : int(len)));
    wave_ = std::move(buf);
    pos_ = wave_.size();  // nothing plays before the first key press
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kPeriodFrames;
    want.callback = &BareSdlPlayer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) Fail("SDL_OpenAudioDevice");
    SDL_PauseAudioDevice(device_, 0);
  }
  ~BareSdlPlayer() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void KeyPress() { presses_.fetch_add(1); }

 private:
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "bench_pulse: %s: %s\n", what, SDL_GetError());
    std::exit(1);
  }

  static void SDLCALL Callback(void* self, Uint8* out, int len) {
    auto* p = static_cast<BareSdlPlayer*>(self);
    const int presses = p->presses_.load();
    if (presses != p->seen_) {
      p->seen_ = presses;
      p->pos_ = 0;
    }
    const std::size_t n = std::min(std::size_t(len), p->wave_.size() - p->pos_);
    std::memcpy(out, p->wave_.data() + p->pos_, n);
    std::memset(out + n, 0, std::size_t(len) - n);
    p->pos_ += n;
  }

  std::vector<Uint8> wave_;
  std::size_t pos_ = 0;
  int seen_ = 0;
  std::atomic<int> presses_{0};
  SDL_AudioDeviceID device_ = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Delays {
  std::vector<double> after_idle, active;  // ms
};

// Waits for `gap_s` of silence at the monitor, presses, and returns the delay
// to the first sound in ms. `pump` keeps the presser's own loop going.
// Silence counts from `quiet_since` at the earliest.
double Trial(MonitorRecorder& rec, long long quiet_since, double gap_s, const std::function<void()>& press,
             const std::function<void()>& pump) {
  const long long gap_ns = (long long)(gap_s * 1e9);
  while (MonotonicNs() - std::max(rec.last_sound_ns(), quiet_since) < gap_ns) pump();
  rec.Arm();
  const long long t0 = MonotonicNs();
  press();
  while (!rec.first_sound_ns()) {
    pump();
    if (MonotonicNs() - t0 > 3'000'000'000LL) {
      std::fprintf(stderr, "bench_pulse: no sound reached the monitor within 3 s of a press\n");
      std::exit(1);
    }
  }
  return (rec.first_sound_ns() - t0) / 1e6;
}

Delays Measure(MonitorRecorder& rec, int after_idle, int active, const std::function<void()>& press,
               const std::function<void()>& pump) {
  Delays d;
  const long long start = MonotonicNs();
  for (int i = 0; i < after_idle; ++i) {
    d.after_idle.push_back(Trial(rec, start, 5.0, press, pump));
    // The digs right after it find the output in use.
    for (int k = i; k < active; k += after_idle) d.active.push_back(Trial(rec, start, 0.4, press, pump));
  }
  return d;
}

void Delay(int after_idle, int active) {
  BenchFolder folder;
  MonitorRecorder rec;
  Delays game, bare;
  {
    BenchForm form(folder.dir());
    form.ShowAndSettle();
    auto pump = [] {
      QCoreApplication::processEvents();
      usleep(500);
    };
    game = Measure(rec, after_idle, active, [&] { ClickButton(form.digButton); }, pump);
  }
  {
    BareSdlPlayer player((folder.dir() / "dat" / "1.wav").string());
    bare = Measure(rec, after_idle, active, [&] { player.KeyPress(); }, [] { usleep(500); });
  }
  auto report = [](const char* what, const std::vector<double>& g, const std::vector<double>& b) {
    std::fprintf(stderr, "delay %s, game:", what);
    for (double v : g) std::fprintf(stderr, " %.1f", v);
    std::fprintf(stderr, " ms\ndelay %s, bare SDL:", what);
    for (double v : b) std::fprintf(stderr, " %.1f", v);
    std::fprintf(stderr, " ms\n");
  };
  report("after 5 s of silence", game.after_idle, bare.after_idle);
  report("0.4 s after a sound", game.active, bare.active);
  auto rows = [](const char* number, const char* when, const std::vector<double>& g, const std::vector<double>& b,
                 double periods) {
    const std::string ref = "(bare SDL program, same wave on a key press)";
    const double gm = Median(g), bm = Median(b);
    const double gw = *std::max_element(g.begin(), g.end()), bw = *std::max_element(b.begin(), b.end());
    const std::string target = Fmt("≤ %g periods (%.1f ms)", periods, periods * kPeriodMs);
    PrintRow(Fmt("%s. Sound on PulseAudio, %s: dig input event to first sound at the sink's monitor, median of %zu",
                 number, when, g.size()),
             Fmt("%.1f ms (%.2f periods)", gm, gm / kPeriodMs), Fmt("%.1f ms %s", bm, ref.c_str()),
             Fmt("%.2f", gm / bm), target, Met(gm <= periods * kPeriodMs));
    PrintRow(Fmt("%s. Sound on PulseAudio, %s: dig input event to first sound at the sink's monitor, worst of %zu",
                 number, when, g.size()),
             Fmt("%.1f ms (%.2f periods)", gw, gw / kPeriodMs), Fmt("%.1f ms %s", bw, ref.c_str()),
             Fmt("%.2f", gw / bw), target, Met(gw <= periods * kPeriodMs));
  };
  rows("7", "after 5 s of silence", game.after_idle, bare.after_idle, 3);
  rows("7b", "0.4 s after the previous sound", game.active, bare.active, 2);
}

struct IdleSum {
  double cpu_ms = 0, server_ms = 0, wall_s = 0;
  long long ui_wakeups = 0;
  std::map<std::string, long long> wakeups;  // other threads, by name
  int streams = 0;                            // most seen mid-idle
};

// The server's streams right now: one line per sink input.
int SinkInputs() {
  FILE* f = popen("pactl list short sink-inputs 2>/dev/null", "r");
  if (!f) return -1;
  int lines = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) lines += c == '\n';
  return pclose(f) == 0 ? lines : -1;
}

void Idle(int server_pid, double seconds, int rounds) {
  BenchFolder folder;
  const std::string bin = ProgramDir().string();
  const double settle = 3.5;
  const std::vector<std::string> probe = {"--settle", Fmt("%g", settle), "--idle", Fmt("%g", seconds), "--watch",
                                          std::to_string(server_pid)};
  auto game = [&] {
    std::vector<std::string> c = {bin + "/game_window", "--dir", folder.dir().string(), "--dig"};
    c.insert(c.end(), probe.begin(), probe.end());
    return c;
  };
  std::vector<std::string> bare = {bin + "/bare_window"};
  bare.insert(bare.end(), probe.begin(), probe.end());
  std::vector<std::string> ticking = bare;
  ticking.insert(ticking.end(), {"--tick-ms", "50"});
  struct Program {
    std::string label;
    std::vector<std::string> command, env;
  };
  const std::vector<Program> programs = {
      {"game on PulseAudio", game(), {"SDL_AUDIODRIVER=pulseaudio", "MOGU3_AUDIO=device"}},
      {"game, MOGU3_AUDIO=none", game(), {"MOGU3_AUDIO=none"}},
      {"bare Qt window", bare, {}},
      {"bare Qt window with an empty 50 ms timer", ticking, {}},
  };
  const std::size_t n = programs.size();
  std::vector<IdleSum> sums(n);
  for (int r = 0; r < rounds; ++r)
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = (i + std::size_t(r)) % n;
      std::atomic<int> streams{0};
      // Half-way through the idle time (the start takes well under a second).
      std::thread look([&] {
        usleep(useconds_t((1 + settle + seconds / 2) * 1e6));
        streams = SinkInputs();
      });
      const Child child = Spawn(programs[k].command, programs[k].env);
      std::map<std::string, long long> v =
          Finish(child, programs[k].label, {"idle_cpu_us", "idle_wall_us", "watched_cpu_us"});
      look.join();
      IdleSum& s = sums[k];
      s.cpu_ms += v["idle_cpu_us"] / 1000.0;
      s.server_ms += v["watched_cpu_us"] / 1000.0;
      s.wall_s += v["idle_wall_us"] / 1e6;
      s.streams = std::max(s.streams, streams.load());
      for (const auto& [key, count] : v) {
        if (key.rfind("wakeups_ui:", 0) == 0) s.ui_wakeups += count;
        if (key.rfind("wakeups:", 0) == 0) s.wakeups[key.substr(8, key.rfind(':') - 8)] += count;
      }
    }
  // The busiest thread besides the user-interface thread, in wake-ups a second.
  auto busiest = [](const IdleSum& s) {
    std::pair<std::string, double> b{"none", 0};
    for (const auto& [name, count] : s.wakeups)
      if (count / s.wall_s >= b.second) b = {name, count / s.wall_s};
    return b;
  };
  for (std::size_t k = 0; k < n; ++k) {
    const IdleSum& s = sums[k];
    std::fprintf(stderr, "idle on PulseAudio, %s: %.1f ms CPU, server %.1f ms (%.2f %% of a core), over %.1f s in %d rounds; "
                 "sink inputs mid-idle: %d; wake-ups a second: UI thread %.1f",
                 programs[k].label.c_str(), s.cpu_ms, s.server_ms, 0.1 * s.server_ms / s.wall_s, s.wall_s, rounds,
                 s.streams, s.ui_wakeups / s.wall_s);
    for (const auto& [name, count] : s.wakeups) std::fprintf(stderr, ", %s %.1f", name.c_str(), count / s.wall_s);
    std::fprintf(stderr, "\n");
  }
  const IdleSum &dev = sums[0], &none = sums[1], &ref = sums[2], &tick = sums[3];
  const std::string when = Fmt("from %g s after one dig, over %g s", settle, seconds * rounds);
  const double ratio = (dev.cpu_ms + dev.server_ms) / (ref.cpu_ms + ref.server_ms);
  PrintRow(Fmt("8. Idle on PulseAudio, %s: CPU of game + server", when.c_str()),
           Fmt("%.1f + %.1f ms", dev.cpu_ms, dev.server_ms),
           Fmt("%.1f + %.1f ms (bare Qt window + server without clients)", ref.cpu_ms, ref.server_ms),
           Fmt("%.2f", ratio), "≤ 1.5", Met(ratio <= 1.5));
  const auto [dev_thread, dev_rate] = busiest(dev);
  PrintRow(Fmt("8b. Idle on PulseAudio, %s: wake-ups a second of the game's busiest thread besides the UI thread",
               when.c_str()),
           Fmt("%.1f/s (%s)", dev_rate, dev_thread.c_str()),
           Fmt("%.1f/s (its UI thread, 50 ms status timer)", dev.ui_wakeups / dev.wall_s), "—", "≤ 1/s",
           Met(dev_rate <= 1));
  PrintRow(Fmt("8c. Idle on PulseAudio, %s: the game's streams on the server (pactl list sink-inputs)", when.c_str()),
           Fmt("%d", dev.streams), Fmt("%d (bare Qt window)", ref.streams), "—", "0", Met(dev.streams == 0));
  const double tick_ratio = (dev.cpu_ms + dev.server_ms) / (tick.cpu_ms + tick.server_ms);
  PrintRow(Fmt("8d. Idle on PulseAudio, %s: CPU of game + server", when.c_str()),
           Fmt("%.1f + %.1f ms", dev.cpu_ms, dev.server_ms),
           Fmt("%.1f + %.1f ms (bare Qt window with an empty 50 ms timer + server without clients)", tick.cpu_ms,
               tick.server_ms),
           Fmt("%.2f", tick_ratio), "≤ 1.5", Met(tick_ratio <= 1.5));
  const auto [none_thread, none_rate] = busiest(none);
  PrintRow(Fmt("9. Idle with MOGU3_AUDIO=none, %s: wake-ups a second of the busiest thread besides the UI thread",
               when.c_str()),
           Fmt("%.1f/s (%s)", none_rate, none_thread.c_str()),
           Fmt("%.1f/s (its UI thread, 50 ms status timer)", none.ui_wakeups / none.wall_s), "—", "≤ 1/s",
           Met(none_rate <= 1));
  const double none_ratio = none.cpu_ms / tick.cpu_ms;
  PrintRow(Fmt("9b. Idle with MOGU3_AUDIO=none, %s: CPU of the game", when.c_str()), Fmt("%.1f ms", none.cpu_ms),
           Fmt("%.1f ms (bare Qt window with an empty 50 ms timer)", tick.cpu_ms), Fmt("%.2f", none_ratio), "≤ 1.5",
           Met(none_ratio <= 1.5));
}

// "--name value" pairs after the command.
std::map<std::string, double> Options(int argc, char** argv, std::initializer_list<const char*> allowed) {
  std::map<std::string, double> o;
  for (int i = 2; i + 1 < argc; i += 2) {
    bool ok = false;
    for (const char* a : allowed) ok |= !std::strcmp(argv[i], a);
    if (!ok) return {{"bad", 1}};
    o[argv[i]] = std::atof(argv[i + 1]);
  }
  if (argc % 2) o["bad"] = 1;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  unsetenv("MOGU3_AUDIO");
  if (!std::getenv("PULSE_SERVER")) {
    std::fprintf(stderr, "bench_pulse: PULSE_SERVER must name the private server (scripts/bench.sh starts one)\n");
    return 2;
  }
  QApplication app(argc, argv);
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "delay") {
    auto o = Options(argc, argv, {"--after-idle", "--active"});
    if (!o.count("bad")) {
      Delay(o.count("--after-idle") ? int(o["--after-idle"]) : 10, o.count("--active") ? int(o["--active"]) : 20);
      return 0;
    }
  } else if (what == "idle") {
    auto o = Options(argc, argv, {"--server-pid", "--seconds", "--rounds"});
    if (!o.count("bad") && o.count("--server-pid")) {
      Idle(int(o["--server-pid"]), o.count("--seconds") ? o["--seconds"] : 10,
           o.count("--rounds") ? int(o["--rounds"]) : 3);
      return 0;
    }
  }
  std::fprintf(stderr,
               "usage: %s delay [--after-idle N] [--active N]\n"
               "       %s idle --server-pid PID [--seconds S] [--rounds R]\n",
               argv[0], argv[0]);
  return 2;
}
