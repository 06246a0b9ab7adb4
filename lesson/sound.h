#pragma once

// The reactor heard: the detector's count as clicks, as a scaler's loudspeaker gives them, and
// the events as short sounds, the trips and the interlock's refusal as an alarm. The samples are
// made here, without a toolkit; a shell only plays what `Render` gives. Nothing here writes the
// run: the clicks draw from a generator of their own.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "lesson/observer.h"

namespace ostrel::lesson {

// Mono samples at 48 kHz; a tick's 20 ms is 960 of them.
inline constexpr int kSampleRate = 48000;
inline constexpr int kSamplesPerTick = kSampleRate / 50;

// Clicks a second with the detector at the top of its range: 90 at the high-density trip, three
// at the low-density trip, a tenth of the rate after the range is raised.
inline constexpr double kClicksPerSecondAtFullScale = 100;

// The clicks a second the detector's reading gives: in proportion to its place in its range,
// the count clamped to the range's top as the gauge clamps it.
double ClickRateOf(const Reading& reading);

enum class Cue : std::uint8_t {
  Click,
  TripAlarm,  // every trip, whatever its cause, and the manual scram
  Refusal,    // the interlock refused the safety rod
  Armed,
  RodStep,
  SourceIn,
  SourceOut,
  RangeChanged,
  None,  // an event without a sound (a profile's start or end)
};
inline constexpr int kCueCount = static_cast<int>(Cue::None);

// The cue an event sounds.
Cue CueOf(EventKind kind);

// Whether a cue is an alarm: longer and louder than the rest, and never cut short by them.
bool IsAlarm(Cue cue);

// The clicks' own generator (splitmix64): its draws are the sound's alone.
class SoundRandom {
 public:
  explicit SoundRandom(std::uint64_t seed) : state_(seed) {}
  // Uniform in (0, 1].
  double Next();

 private:
  std::uint64_t state_;
};

class Sound {
 public:
  Sound();

  // The switch: off at start. Turned on, it sounds only what comes after.
  void SetOn(bool on);
  bool On() const { return on_; }
  // Whether the shell can be heard (its window shown, its tab visible); hidden, all is silent.
  void SetHeard(bool heard);
  bool Heard() const { return heard_; }
  bool Playing() const { return on_ && heard_; }

  // After each tick: the tick's clicks, drawn for its 20 ms from the newest reading, and a cue
  // for each event since the last look, all placed in the tick's stretch of samples.
  void AfterTick(const Observer& observer);
  // After a handler: its events' cues, at once.
  void AfterHandler(const Observer& observer);

  // The next out.size() samples, in -1..1: the clicks and cues that fall in them. Nothing is
  // allocated.
  void Render(std::span<float> out);
  void Render(std::span<std::int16_t> out);

  // The samples of a cue, as they are played.
  std::span<const float> SamplesOf(Cue cue) const;
  // The samples rendered so far, and where the newest tick's stretch starts among them.
  std::int64_t Rendered() const { return cursor_; }
  std::int64_t ClicksPlaced() const { return clicks_placed_; }

 private:
  struct Voice {
    Cue cue = Cue::None;
    std::int64_t start = 0;  // the sample it starts at
  };
  static constexpr std::size_t kPendingClicks = 256;  // a power of two
  static constexpr std::size_t kVoices = 4;

  void NoteEvents(const Observer& observer, std::int64_t at);
  void Start(Cue cue, std::int64_t at);
  void PlaceClick(std::int64_t at);
  void Silence();

  std::vector<float> samples_;  // every cue's samples, one after the other, made once
  std::array<std::size_t, kCueCount + 1> starts_{};
  SoundRandom random_;
  bool on_ = false;
  bool heard_ = true;
  std::int64_t events_seen_ = 0;
  std::int64_t cursor_ = 0;        // samples rendered
  std::int64_t next_tick_at_ = 0;  // where the next tick's stretch may start, at the earliest
  double hazard_left_ = 0;         // of the clicks' process, until its next click
  std::array<std::int64_t, kPendingClicks> clicks_{};
  std::uint64_t clicks_head_ = 0;  // the oldest click still to sound
  std::uint64_t clicks_tail_ = 0;
  std::int64_t clicks_placed_ = 0;
  std::array<Voice, kVoices> voices_{};
  std::array<float, 1024> block_{};  // for the 16-bit rendering
};

}  // namespace ostrel::lesson
