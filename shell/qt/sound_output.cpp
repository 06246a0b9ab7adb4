#include "shell/qt/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>
#include <cstdio>
#include <span>

namespace ostrel {
namespace {

// 40 ms of samples in the sink: enough that a busy tick does not starve it, little enough that
// an alarm is heard well within 100 ms of its tick.
constexpr qsizetype kBufferBytes = lesson::kSampleRate / 25 * sizeof(std::int16_t);

}  // namespace

SoundOutput::SoundOutput(lesson::Sound& sound) : sound_(sound), samples_(sound) {
  samples_.open(QIODevice::ReadOnly);
}

SoundOutput::~SoundOutput() {
  Stop();
}

qint64 SoundOutput::Samples::bytesAvailable() const {
  // The samples never run out: silence is rendered as well.
  return kBufferBytes + QIODevice::bytesAvailable();
}

qint64 SoundOutput::Samples::readData(char* data, qint64 max_size) {
  const auto n = static_cast<std::size_t>(max_size) / sizeof(std::int16_t);
  sound_.Render(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(data), n));
  return static_cast<qint64>(n * sizeof(std::int16_t));
}

void SoundOutput::Follow() {
  if (sound_.Playing() && sink_ == nullptr)
    Start();
  else if (!sound_.Playing() && sink_ != nullptr)
    Stop();
}

void SoundOutput::SaySilent(const char* why) {
  if (said_)
    return;
  said_ = true;
  std::fprintf(stderr, "ostrel: %s; the sound stays silent\n", why);
  std::fflush(stderr);
}

void SoundOutput::Start() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    SaySilent("no sound device");
    return;
  }
  QAudioFormat format;
  format.setSampleRate(lesson::kSampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) {
    SaySilent("the sound device plays no 48 kHz 16-bit samples");
    return;
  }
  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->setBufferSize(kBufferBytes);
  sink_->start(&samples_);
  if (sink_->error() != QAudio::NoError) {
    SaySilent("the sound device cannot be opened");
    sink_.reset();
  }
}

void SoundOutput::Stop() {
  if (sink_ == nullptr)
    return;
  sink_->stop();
  sink_.reset();
}

}  // namespace ostrel
