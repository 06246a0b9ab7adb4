#include "lesson/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel::lesson {

namespace {

// A click: a millisecond's damped ring at 3 kHz, loud enough to hear, quieter than the alarm.
constexpr int kClickSamples = kSampleRate / 1000;
constexpr float kClickAmplitude = 0.3F;
constexpr double kClickHz = 3000;
constexpr double kClickDecaySamples = 8;

// A tick's clicks may start at most two ticks ahead of what has been rendered: where the ticks
// run faster than the sound device takes samples, they crowd rather than fall ever further behind.
constexpr std::int64_t kMostTicksAhead = 2;

// Each note of a cue rises and falls over 5 ms, so that none starts or ends with a crack.
constexpr int kEdgeSamples = kSampleRate / 200;

struct Note {
  float hz;     // 0: a rest
  float to_hz;  // where the pitch has swept to by the note's end
  int ms;
};

struct CueShape {
  Cue cue;
  float amplitude;
  std::array<Note, 8> notes;
};

// The alarm alternates two tones, low enough not to be shrill, for 600 ms: nothing like a click.
// The refusal is a low triple buzz. The others are short and soft.
constexpr CueShape kCueShapes[] = {
    {Cue::TripAlarm, 0.45F, {{{587, 587, 150}, {440, 440, 150}, {587, 587, 150}, {440, 440, 150}}}},
    {Cue::Refusal,
     0.45F,
     {{{220, 220, 120}, {0, 0, 60}, {220, 220, 120}, {0, 0, 60}, {220, 220, 120}}}},
    {Cue::Armed, 0.25F, {{{440, 880, 150}}}},
    {Cue::RodStep, 0.2F, {{{660, 660, 30}}}},
    {Cue::SourceIn, 0.25F, {{{523, 523, 70}, {784, 784, 70}}}},
    {Cue::SourceOut, 0.25F, {{{784, 784, 70}, {523, 523, 70}}}},
    {Cue::RangeChanged, 0.2F, {{{988, 988, 50}, {0, 0, 30}, {988, 988, 50}}}},
};

int SamplesOfNote(const Note& note) {
  return note.ms * kSampleRate / 1000;
}

// A soft, round timbre: the fundamental with a little of the third and fifth harmonics.
float Timbre(double phase) {
  return static_cast<float>(std::sin(phase) + std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25);
}

void AppendCue(const CueShape& shape, std::vector<float>& out) {
  for (const Note& note : shape.notes) {
    const int n = SamplesOfNote(note);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      if (note.hz == 0) {
        out.push_back(0);
        continue;
      }
      const double hz = note.hz + (note.to_hz - note.hz) * i / n;
      phase += 2 * std::numbers::pi * hz / kSampleRate;
      const float edge = std::min(
          {1.0F, static_cast<float>(i) / kEdgeSamples, static_cast<float>(n - i) / kEdgeSamples});
      out.push_back(shape.amplitude * edge * Timbre(phase) / 1.15F);
    }
  }
}

void AppendClick(std::vector<float>& out) {
  for (int i = 0; i < kClickSamples; ++i)
    out.push_back(kClickAmplitude *
                  static_cast<float>(std::exp(-i / kClickDecaySamples) *
                                     std::cos(2 * std::numbers::pi * kClickHz * i / kSampleRate)));
}

// Adds the samples of `src`, which starts at sample `start`, into `out`, which holds the samples
// from `begin` on. True where `src` has ended within `out`.
bool MixInto(std::span<float> out, std::int64_t begin, std::span<const float> src,
             std::int64_t start) {
  const std::int64_t end = begin + static_cast<std::int64_t>(out.size());
  const std::int64_t src_end = start + static_cast<std::int64_t>(src.size());
  const std::int64_t from = std::max(begin, start);
  const std::int64_t to = std::min(end, src_end);
  for (std::int64_t i = from; i < to; ++i)
    out[static_cast<std::size_t>(i - begin)] += src[static_cast<std::size_t>(i - start)];
  return src_end <= end;
}

}  // namespace

double ClickRateOf(const Reading& reading) {
  double full_scale = 1;
  for (int i = 0; i < reading.range; ++i)
    full_scale *= 10;
  const double count = std::clamp(static_cast<double>(reading.count), 0.0, full_scale);
  return kClicksPerSecondAtFullScale * count / full_scale;
}

Cue CueOf(EventKind kind) {
  switch (kind) {
    case EventKind::Trip:
    case EventKind::ManualScram:
      return Cue::TripAlarm;
    case EventKind::InterlockRefused:
      return Cue::Refusal;
    case EventKind::Armed:
      return Cue::Armed;
    case EventKind::RodStep:
      return Cue::RodStep;
    case EventKind::SourceIn:
      return Cue::SourceIn;
    case EventKind::SourceOut:
      return Cue::SourceOut;
    case EventKind::RangeChanged:
      return Cue::RangeChanged;
    case EventKind::ProfileStarted:
    case EventKind::ProfileEnded:
      break;
  }
  return Cue::None;
}

bool IsAlarm(Cue cue) {
  return cue == Cue::TripAlarm || cue == Cue::Refusal;
}

double SoundRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // 53 bits, shifted into (0, 1] so that its logarithm is finite.
  return (static_cast<double>(z >> 11) + 1) / 9007199254740992.0;
}

Sound::Sound() : random_(0x05717E1C11C45ULL) {
  starts_[0] = 0;
  AppendClick(samples_);
  for (int cue = 1; cue < kCueCount; ++cue) {
    starts_[static_cast<std::size_t>(cue)] = samples_.size();
    for (const CueShape& shape : kCueShapes) {
      if (static_cast<int>(shape.cue) == cue)
        AppendCue(shape, samples_);
    }
  }
  starts_[kCueCount] = samples_.size();
  hazard_left_ = -std::log(random_.Next());
}

std::span<const float> Sound::SamplesOf(Cue cue) const {
  const auto i = static_cast<std::size_t>(cue);
  if (cue == Cue::None)
    return {};
  return std::span<const float>(samples_).subspan(starts_[i], starts_[i + 1] - starts_[i]);
}

void Sound::Silence() {
  clicks_head_ = clicks_tail_;
  for (Voice& voice : voices_)
    voice.cue = Cue::None;
}

void Sound::SetOn(bool on) {
  on_ = on;
  if (!Playing())
    Silence();
}

void Sound::SetHeard(bool heard) {
  heard_ = heard;
  if (!Playing())
    Silence();
}

void Sound::Start(Cue cue, std::int64_t at) {
  if (cue == Cue::None)
    return;
  // The same cue again starts anew; otherwise a free voice, or the one that started first, but
  // an alarm gives way only to an alarm.
  Voice* chosen = nullptr;
  for (Voice& voice : voices_) {
    if (voice.cue == cue) {
      chosen = &voice;
      break;
    }
    if (voice.cue == Cue::None && chosen == nullptr)
      chosen = &voice;
  }
  if (chosen == nullptr) {
    for (Voice& voice : voices_) {
      if ((IsAlarm(cue) || !IsAlarm(voice.cue)) &&
          (chosen == nullptr || voice.start < chosen->start))
        chosen = &voice;
    }
  }
  if (chosen != nullptr)
    *chosen = {cue, at};
}

void Sound::NoteEvents(const Observer& observer, std::int64_t at) {
  const auto& events = observer.Events();
  const std::int64_t from = std::max(events_seen_, events.Oldest());
  events_seen_ = events.Pushed();
  if (!Playing())
    return;
  for (std::int64_t i = from; i < events.Pushed(); ++i)
    Start(CueOf(events.At(i).kind), at);
}

void Sound::PlaceClick(std::int64_t at) {
  if (clicks_tail_ - clicks_head_ == kPendingClicks)
    return;
  clicks_[clicks_tail_ & (kPendingClicks - 1)] = at;
  ++clicks_tail_;
  ++clicks_placed_;
}

void Sound::AfterTick(const Observer& observer) {
  const std::int64_t at =
      std::clamp(next_tick_at_, cursor_, cursor_ + kMostTicksAhead * kSamplesPerTick);
  NoteEvents(observer, at);
  if (!Playing() || observer.Readings().Empty())
    return;
  // A Poisson process whose rate is the tick's: the clicks fall where the rate, summed over the
  // tick, reaches the next unit exponential draw.
  const double expected = ClickRateOf(observer.Readings().Newest()) / 50.0;
  double used = 0;
  while (hazard_left_ <= expected - used) {
    used += hazard_left_;
    PlaceClick(at + static_cast<std::int64_t>(used / expected * kSamplesPerTick));
    hazard_left_ = -std::log(random_.Next());
  }
  hazard_left_ -= expected - used;
  next_tick_at_ = at + kSamplesPerTick;
}

void Sound::AfterHandler(const Observer& observer) {
  NoteEvents(observer, cursor_);
}

void Sound::Render(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0F);
  const std::int64_t begin = cursor_;
  const std::int64_t end = begin + static_cast<std::int64_t>(out.size());
  cursor_ = end;
  if (!Playing())
    return;
  const std::span<const float> click = SamplesOf(Cue::Click);
  for (std::uint64_t q = clicks_head_; q != clicks_tail_; ++q) {
    const std::int64_t at = clicks_[q & (kPendingClicks - 1)];
    if (at >= end)
      break;
    MixInto(out, begin, click, at);
  }
  while (clicks_head_ != clicks_tail_ &&
         clicks_[clicks_head_ & (kPendingClicks - 1)] + kClickSamples <= end)
    ++clicks_head_;
  for (Voice& voice : voices_) {
    if (voice.cue != Cue::None && MixInto(out, begin, SamplesOf(voice.cue), voice.start))
      voice.cue = Cue::None;
  }
  for (float& sample : out)
    sample = std::clamp(sample, -1.0F, 1.0F);
}

void Sound::Render(std::span<std::int16_t> out) {
  while (!out.empty()) {
    const std::size_t n = std::min(out.size(), block_.size());
    const std::span<float> block(block_.data(), n);
    Render(block);
    for (std::size_t i = 0; i < n; ++i)
      out[i] = static_cast<std::int16_t>(std::lround(block[i] * 32767));
    out = out.subspan(n);
  }
}

}  // namespace ostrel::lesson
