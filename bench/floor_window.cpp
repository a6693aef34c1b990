// The floor under the game's window, built from the toolkit and the sound
// library alone, with none of the game's code: a window of the game's size
// that
//   - takes a sound device while it is built (SDL2, the mixer's default
//     format: 44100 Hz, 16-bit stereo, 512-frame periods) and feeds it silence;
//   - draws one line of Japanese text in a Gothic face, as the dig button does;
//   - runs a 50 ms timer whose ticks do nothing, as the status refresh must.
// Compared with it, the game's start-up and idle cost show what the game's own
// code adds on top of what any program doing the same would pay.
#include <SDL.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "window_probe.h"

namespace {

void SDLCALL Silence(void*, Uint8* stream, int len) { std::memset(stream, 0, std::size_t(len)); }

SDL_AudioDeviceID OpenDevice() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // as the game does
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return 0;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &Silence;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device) SDL_PauseAudioDevice(device, 0);
  return device;
}

}  // namespace

int main(int argc, char** argv) {
  const long long main_ns = MonotonicNs();
  ProbeOptions options;
  if (!ParseProbeOptions(argc, argv, options)) return 2;
  QApplication app(argc, argv);
  QWidget window;
  WindowProbe probe(options, main_ns, [&](QWidget* w) { return w == &window; });
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(205, 248);
  QFont font;
  font.setFamilies({"IPAPGothic", "VL PGothic", "Noto Sans CJK JP", "IPAGothic", "VL Gothic"});
  font.setPixelSize(15);
  font.setBold(true);
  window.setFont(font);
  auto* button = new QPushButton(QStringLiteral("踊る"), &window);
  button->setGeometry(4, 208, 201, 37);
  if (!OpenDevice()) {
    std::fprintf(stderr, "floor_window: no sound device: %s\n", SDL_GetError());
    return 1;
  }
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [] {});
  tick.start(50);
  window.show();
  return app.exec();
}
