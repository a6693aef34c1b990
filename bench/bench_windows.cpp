// Start-up and idle cost of the game's window, each beside a bare Qt window of
// the same size started the same way in the same run.
//   bench_windows startup [--runs N]     (default 30)
//   bench_windows idle [--seconds S]     (default 30)
// Both programs run under Qt's offscreen platform; the game plays its sound
// through SDL's dummy driver unless SDL_AUDIODRIVER or MOGU3_AUDIO say
// otherwise.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "child_process.h"
#include "program_path.h"
#include "table_row.h"
#include "window_probe.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Program {
  std::string label;
  std::vector<std::string> command;
};

// The game first, then the references it is compared with.
std::vector<Program> Programs(const BenchFolder& folder, const std::vector<std::string>& mode) {
  const std::string bin = ProgramDir().string();
  std::vector<Program> p = {
      {"game", {bin + "/game_window", "--dir", folder.dir().string()}},
      {"bare Qt window", {bin + "/bare_window"}},
      {"floor: window with text, sound device, 50 ms timer", {bin + "/floor_window"}},
  };
  for (Program& each : p)
    for (const std::string& m : mode) each.command.push_back(m);
  return p;
}

void Startup(int runs) {
  BenchFolder folder;
  const std::vector<Program> programs = Programs(folder, {"--first-paint"});
  const std::size_t n = programs.size();
  std::vector<std::vector<double>> to_main(n), to_paint(n);
  auto once = [&](std::size_t which, bool keep) {
    const std::vector<std::string>& cmd = programs[which].command;
    const long long t0 = MonotonicNs();
    std::map<std::string, long long> v = Finish(Spawn(cmd), cmd[0], {"main_ns", "first_paint_ns"});
    if (keep) {
      to_main[which].push_back((v["main_ns"] - t0) / 1e6);
      to_paint[which].push_back((v["first_paint_ns"] - t0) / 1e6);
    }
  };
  // Warm the page cache and the font cache before anything counts.
  for (int i = 0; i < 2; ++i)
    for (std::size_t k = 0; k < n; ++k) once(k, false);
  // Rotate which goes first, so that none always follows another.
  for (int i = 0; i < runs; ++i)
    for (std::size_t k = 0; k < n; ++k) once((k + std::size_t(i)) % n, true);
  std::vector<double> paint(n);
  for (std::size_t k = 0; k < n; ++k) {
    paint[k] = Median(to_paint[k]);
    std::fprintf(stderr, "start-up, %s: median %.1f ms to main(), %.1f ms to first paint (fastest %.1f, slowest %.1f)\n",
                 programs[k].label.c_str(), Median(to_main[k]), paint[k],
                 *std::min_element(to_paint[k].begin(), to_paint[k].end()),
                 *std::max_element(to_paint[k].begin(), to_paint[k].end()));
  }
  std::fprintf(stderr, "start-up: %d runs each, %s\n", runs, folder.kind().c_str());
  for (std::size_t k = 1; k < n; ++k) {
    const double ratio = paint[0] / paint[k];
    PrintRow(Fmt("1%s. Start-up: process start to first paint, median of %d", k == 1 ? "" : "b", runs),
             Fmt("%.1f ms", paint[0]), Fmt("%.1f ms (%s)", paint[k], programs[k].label.c_str()), Fmt("%.2f", ratio),
             "≤ 1.3", Met(ratio <= 1.3));
  }
}

void Idle(double seconds) {
  BenchFolder folder;
  // The seconds are spread over rounds, each program taking its turn in every
  // round, so that a busy spell of the machine falls on all of them alike; one
  // at a time, since side by side each one's wake-ups disturb the others.
  const int rounds = std::max(1, int(seconds / 5));
  const std::vector<Program> programs = Programs(folder, {"--idle", Fmt("%g", seconds / rounds)});
  const std::size_t n = programs.size();
  std::vector<double> cpu_ms(n), wall_s(n);
  for (int r = 0; r < rounds; ++r)
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = (i + std::size_t(r)) % n;
      std::map<std::string, long long> v = Finish(Spawn(programs[k].command), programs[k].command[0], {"idle_cpu_us", "idle_wall_us"});
      cpu_ms[k] += v["idle_cpu_us"] / 1000.0;
      wall_s[k] += v["idle_wall_us"] / 1e6;
    }
  for (std::size_t k = 0; k < n; ++k)
    std::fprintf(stderr, "idle, %s: %.1f ms CPU over %.2f s in %d rounds (%.3f %% of one core)\n",
                 programs[k].label.c_str(), cpu_ms[k], wall_s[k], rounds, 0.1 * cpu_ms[k] / wall_s[k]);
  for (std::size_t k = 1; k < n; ++k) {
    const double ratio = cpu_ms[k] > 0 ? cpu_ms[0] / cpu_ms[k] : 0;
    PrintRow(Fmt("5%s. Idle: CPU time over %g s, window open, nothing pressed", k == 1 ? "" : "b", seconds),
             Fmt("%.1f ms", cpu_ms[0]), Fmt("%.1f ms (%s)", cpu_ms[k], programs[k].label.c_str()),
             cpu_ms[k] > 0 ? Fmt("%.2f", ratio) : "—", "≤ 1.5", Met(cpu_ms[k] > 0 && ratio <= 1.5));
  }
}

void SetDefault(const char* name, const char* value) { setenv(name, value, 0); }

}  // namespace

int main(int argc, char** argv) {
  // For the fixtures' temporary folder and picture writing only.
  QCoreApplication app(argc, argv);
  SetDefault("QT_QPA_PLATFORM", "offscreen");
  SetDefault("SDL_AUDIODRIVER", "dummy");
  // Without one Qt warns at every start; a folder of the run's own keeps the
  // children quiet and alike.
  QTemporaryDir runtime_dir;
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    QFile::setPermissions(runtime_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime_dir.path().toLocal8Bit().constData(), 1);
  }
  const std::string what = argc > 1 ? argv[1] : "";
  const double value = argc > 3 ? std::atof(argv[3]) : 0;
  if (what == "startup" && (argc == 2 || (argc == 4 && !std::strcmp(argv[2], "--runs") && value >= 1))) {
    Startup(argc == 4 ? int(value) : 30);
  } else if (what == "idle" && (argc == 2 || (argc == 4 && !std::strcmp(argv[2], "--seconds") && value > 0))) {
    Idle(argc == 4 ? value : 30);
  } else {
    std::fprintf(stderr, "usage: %s startup [--runs N] | idle [--seconds S]\n", argv[0]);
    return 2;
  }
  return 0;
}
