#pragma once

#include <QAudioSink>
#include <QIODevice>
#include <memory>

#include "lesson/sound.h"

namespace ostrel {

// Plays what the lesson's sound renders, through Qt Multimedia's sink for the default output,
// pulled in small blocks so that a sound starts within a few tens of milliseconds of its tick.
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
  // The sink's source: each read renders the next samples.
  class Samples : public QIODevice {
   public:
    explicit Samples(lesson::Sound& sound) : sound_(sound) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

   protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char*, qint64) override { return -1; }

   private:
    lesson::Sound& sound_;
  };

  void Start();
  void Stop();
  void SaySilent(const char* why);

  lesson::Sound& sound_;
  Samples samples_;
  std::unique_ptr<QAudioSink> sink_;
  bool said_ = false;
};

}  // namespace ostrel
