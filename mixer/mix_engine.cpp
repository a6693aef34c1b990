/*
 * Implements the channel queues. The owner's calls allocate, link, mark and free play records,
 * while Render, on the audio thread, walks each channel from the record after `done`, sums every
 * channel into a 32-bit accumulator and saturates the sum to 16 bits. Each wave counts its live
 * plays, so a freed wave's samples are dropped only when the last record holding it lets go.
 */
#include "mix_engine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "wave_file.h"

namespace {

void DropSamples(WaveData& wave) {
  // Swapping with an empty vector gives the allocation back; clear() would keep the capacity.
  std::vector<int16_t>().swap(wave.samples);
  wave.frames = 0;
}

int16_t Saturate(int32_t v) {
  // Two channels at 30000 each sum to 60000, which becomes 32767 instead of wrapping to a negative
  // sample.
  return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

MixEngine::MixEngine() {
  for (Channel& ch : channels_) {
    // The stub gives `done` a record whose `next` MixChannel can follow before any play was
    // queued.
    auto* stub = new PlayRecord;
    ch.done.store(stub, std::memory_order_relaxed);
    ch.last = ch.oldest = stub;
  }
}

MixEngine::~MixEngine() {
  for (Channel& ch : channels_) FreeAll(ch);
}

// Frees `done` and the stub as well, so it is called only from the destructor and ResetStopped.
void MixEngine::FreeAll(Channel& ch) {
  for (PlayRecord* r = ch.oldest; r;) {
    PlayRecord* next = r->next.load(std::memory_order_relaxed);
    LetGo(r);
    delete r;
    r = next;
  }
  ch.oldest = ch.last = nullptr;
  ch.done.store(nullptr, std::memory_order_relaxed);
}

void MixEngine::LetGo(PlayRecord* rec) {
  // Reclaim lets go of the same `done` record on every call until it is freed; the emptied handle
  // makes each repeat a no-op.
  if (!rec->wave) return;
  WaveData& w = *rec->wave;
  if (--w.live_plays == 0 && w.freed) DropSamples(w);
  rec->wave.reset();
}

void MixEngine::Enqueue(int channel, const WaveHandle& wave, int loops) {
  auto* rec = new PlayRecord;
  rec->samples = wave->samples.data();
  rec->frames = wave->frames;
  rec->loops = loops;
  rec->wave = wave;
  // Counted before the record is published, so a FreeWave in between cannot drop samples this
  // record will read.
  ++wave->live_plays;
  Channel& ch = channels_[static_cast<std::size_t>(channel)];
  // The release store publishes the record's fields together with the link.
  ch.last->next.store(rec, std::memory_order_release);
  ch.last = rec;
}

void MixEngine::CancelWave(const WaveData* wave) {
  for (Channel& ch : channels_) {
    for (PlayRecord* r = ch.oldest; r; r = r->next.load(std::memory_order_relaxed)) {
      // Only marks the record. MixChannel checks the mark before each piece it mixes, so a
      // sounding play stops within one chunk.
      if (r->wave.get() == wave) r->cancelled.store(true, std::memory_order_relaxed);
    }
  }
}

void MixEngine::CancelChannel(int channel) {
  Channel& ch = channels_[static_cast<std::size_t>(channel)];
  for (PlayRecord* r = ch.oldest; r; r = r->next.load(std::memory_order_relaxed)) {
    r->cancelled.store(true, std::memory_order_relaxed);
  }
}

void MixEngine::Reclaim() {
  for (Channel& ch : channels_) {
    // Acquire: everything the audio thread read from these records happened
    // before it moved `done` past them.
    PlayRecord* done = ch.done.load(std::memory_order_acquire);
    while (ch.oldest != done) {
      PlayRecord* r = ch.oldest;
      ch.oldest = r->next.load(std::memory_order_relaxed);
      LetGo(r);
      delete r;
    }
    // The record stays, because the audio thread still reads its `next`; only its wave is
    // released.
    LetGo(done);
  }
}

void MixEngine::ResetStopped() {
  for (Channel& ch : channels_) {
    FreeAll(ch);
    auto* stub = new PlayRecord;
    ch.done.store(stub, std::memory_order_relaxed);
    ch.last = ch.oldest = stub;
    // Clears the play state too, so the first play after the reset starts at frame 0 with its own
    // loop count.
    ch.pos = 0;
    ch.loops_left = 0;
    ch.started = false;
  }
}

bool MixEngine::Busy() const {
  for (const Channel& ch : channels_) {
    // A play enqueued but not finished leaves `done` behind `last`, for example the stub followed
    // by one new record.
    if (ch.done.load(std::memory_order_acquire) != ch.last) return true;
  }
  return false;
}

void MixEngine::Finish(Channel& ch, PlayRecord* rec) {
  // Cleared before the release store, so the next record is set up fresh when the audio thread
  // reaches it.
  ch.started = false;
  ch.done.store(rec, std::memory_order_release);
}

void MixEngine::MixChannel(Channel& ch, int32_t* acc, std::size_t frames, std::size_t base,
                           std::chrono::steady_clock::time_point& now, bool& have_now) {
  std::size_t filled = 0;
  while (filled < frames) {
    PlayRecord* done = ch.done.load(std::memory_order_relaxed);
    PlayRecord* cur = done->next.load(std::memory_order_acquire);
    if (!cur) return;
    // Cancelled and empty records are finished without mixing a sample.
    if (cur->cancelled.load(std::memory_order_relaxed) || cur->frames == 0) {
      Finish(ch, cur);
      continue;
    }
    if (!ch.started) {
      ch.started = true;
      ch.pos = 0;
      ch.loops_left = cur->loops;
      // The clock is read at most once per Render, so starts in one call share a time and differ
      // by their offset.
      if (!have_now) {
        now = std::chrono::steady_clock::now();
        have_now = true;
      }
      last_start_ns_.store(now.time_since_epoch().count(), std::memory_order_relaxed);
      last_start_offset_.store(base + filled, std::memory_order_relaxed);
      plays_started_.fetch_add(1, std::memory_order_release);
    }
    // With a 1000-frame wave at pos 800 and 1024 frames wanted, n is 200; with a loop left, pos
    // returns to 0 and the next turn mixes the remaining 824.
    const std::size_t n = std::min(cur->frames - ch.pos, frames - filled);
    // Samples are interleaved stereo, two per frame.
    const int16_t* src = cur->samples + ch.pos * 2;
    int32_t* dst = acc + filled * 2;
    for (std::size_t i = 0; i < n * 2; ++i) dst[i] += src[i];
    ch.pos += n;
    filled += n;
    if (ch.pos == cur->frames) {
      if (ch.loops_left > 0) {
        --ch.loops_left;
        ch.pos = 0;
      } else {
        Finish(ch, cur);
      }
    }
  }
}

void MixEngine::Render(int16_t* out, std::size_t frames) {
  std::chrono::steady_clock::time_point now;
  bool have_now = false;
  // acc_ holds one chunk, so 1500 frames are mixed as 1024 and then 476.
  for (std::size_t base = 0; base < frames; base += kChunkFrames) {
    const std::size_t n = std::min(kChunkFrames, frames - base);
    int32_t* acc = acc_.data();
    std::fill_n(acc, n * 2, 0);
    for (Channel& ch : channels_) MixChannel(ch, acc, n, base, now, have_now);
    int16_t* dst = out + base * 2;
    for (std::size_t i = 0; i < n * 2; ++i) dst[i] = Saturate(acc[i]);
  }
}

bool MixEngine::Drained() const {
  for (const Channel& ch : channels_) {
    // Reads only `done` and its `next`, since `last` belongs to the owner.
    if (ch.done.load(std::memory_order_relaxed)->next.load(std::memory_order_acquire)) return false;
  }
  return true;
}

MixStats MixEngine::Stats() const {
  MixStats s;
  // Acquire pairs with the release in MixChannel, so the time and offset stored before that count
  // are seen.
  s.plays_started = plays_started_.load(std::memory_order_acquire);
  s.last_start = std::chrono::steady_clock::time_point(
      std::chrono::steady_clock::duration(last_start_ns_.load(std::memory_order_relaxed)));
  s.last_start_offset = last_start_offset_.load(std::memory_order_relaxed);
  return s;
}
