#pragma once
// The channel queues shared by the owner's thread, which appends plays, and
// the audio thread, which mixes them.
//
// Each channel is a singly linked list with one writer and one reader, as in
// an unbounded single-producer/single-consumer queue. The owner allocates a
// record per play and links it at the end. The audio thread plays the record
// after `done`, and when that play ends it moves `done` forward with a
// release store; it never frees anything and never waits. The owner, on any
// later call, frees every record before `done` and lets go of the wave that
// `done` itself held: the audio thread only ever reads the `next` link of
// `done` and the records after it.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "mixer.h"

struct PlayRecord {
  std::atomic<PlayRecord*> next{nullptr};
  std::atomic<bool> cancelled{false};
  // Fixed before the record is linked in; the audio thread reads only these.
  const int16_t* samples = nullptr;
  std::size_t frames = 0;
  int loops = 0;
  // Owner's side only: keeps the wave alive while the audio thread may read it.
  WaveHandle wave;
};

class MixEngine {
 public:
  static constexpr int kChannelCount = WaveMixer::kChannelCount;
  // The largest piece mixed at once; longer requests are mixed in pieces.
  static constexpr std::size_t kChunkFrames = 1024;

  MixEngine();
  ~MixEngine();  // the audio thread must have stopped
  MixEngine(const MixEngine&) = delete;
  MixEngine& operator=(const MixEngine&) = delete;

  // ---- owner's thread ----
  void Enqueue(int channel, const WaveHandle& wave, int loops);
  void CancelWave(const WaveData* wave);  // on every channel
  void CancelChannel(int channel);
  void Reclaim();
  // Only once the audio thread has stopped: drops every play.
  void ResetStopped();
  bool Busy() const;

  // ---- audio thread: no allocation, no locks, no waiting ----
  void Render(int16_t* out, std::size_t frames);
  // True when no channel has a play left to mix.
  bool Drained() const;

  // ---- any thread ----
  MixStats Stats() const;

 private:
  struct Channel {
    // The audio thread's side.
    alignas(64) std::atomic<PlayRecord*> done{nullptr};
    std::size_t pos = 0;     // frames of the current pass already mixed
    int loops_left = 0;      // passes still to come after this one
    bool started = false;    // the record after `done` has begun
    // The owner's side.
    alignas(64) PlayRecord* last = nullptr;    // newest record linked in
    PlayRecord* oldest = nullptr;              // oldest record not yet freed
  };

  void MixChannel(Channel& ch, int32_t* acc, std::size_t frames, std::size_t base,
                  std::chrono::steady_clock::time_point& now, bool& have_now);
  static void Finish(Channel& ch, PlayRecord* rec);
  static void LetGo(PlayRecord* rec);
  void FreeAll(Channel& ch);

  std::array<Channel, kChannelCount> channels_;
  std::array<int32_t, kChunkFrames * 2> acc_{};

  std::atomic<uint64_t> plays_started_{0};
  std::atomic<int64_t> last_start_ns_{0};
  std::atomic<std::size_t> last_start_offset_{0};
};
