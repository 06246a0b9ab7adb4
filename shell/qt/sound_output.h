#pragma once

#include <QAudioSink>
#include <QIODevice>
#include <QTimer>
#include <array>
#include <memory>
#include <span>

#include "lesson/sound.h"

namespace ostrel {

// Plays what the lesson's sound renders, through Qt Multimedia's sink for the default output:
// every 10 ms it renders as much as the sink has room for, and the sink holds little, so that a
// sound starts within a few tens of milliseconds of its tick.
// It plays only while the sound is on and can be heard; where there is no sound device, or the
// device fails, the program runs on silently and says so once on stderr.
class SoundOutput {
 public:
  explicit SoundOutput(lesson::Sound& sound);
  ~SoundOutput();

  // Starts or stops the sink as the sound is switched on and off, heard or hidden.
  void Follow();
  bool Playing() const { return sink_ != nullptr; }

 private:
  void Start();
  void Stop();
  void SaySilent(const char* why);

  void Feed();

  lesson::Sound& sound_;
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* into_ = nullptr;  // the sink's, while it plays
  QTimer feed_;
  std::array<std::int16_t, lesson::kSampleRate / 10> block_{};
  std::span<const std::int16_t> unwritten_;  // of block_, what the sink has not taken yet
  bool said_ = false;
};

}  // namespace ostrel
