#include "shell/qt/sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>
#include <algorithm>
#include <cstdio>
#include <span>

namespace ostrel {
namespace {

// 40 ms of samples in the sink: enough that a busy tick does not starve it, little enough that
// an alarm is heard well within 100 ms of its tick.
constexpr qsizetype kBufferBytes = lesson::kSampleRate / 25 * sizeof(std::int16_t);
constexpr int kFeedEveryMs = 10;

}  // namespace

SoundOutput::SoundOutput(lesson::Sound& sound) : sound_(sound) {
  feed_.setTimerType(Qt::PreciseTimer);
  feed_.setInterval(kFeedEveryMs);
  QObject::connect(&feed_, &QTimer::timeout, [this] { Feed(); });
}

SoundOutput::~SoundOutput() {
  Stop();
}

// What the sink did not take of the last block goes first; only then is more rendered, so that
// no sample is lost and none is rendered long before it is played.
void SoundOutput::Feed() {
  if (into_ == nullptr)
    return;
  if (unwritten_.empty()) {
    const qsizetype free = std::min<qsizetype>(sink_->bytesFree(), sizeof(block_));
    const auto n = static_cast<std::size_t>(free) / sizeof(std::int16_t);
    if (n == 0)
      return;
    sound_.Render(std::span<std::int16_t>(block_.data(), n));
    unwritten_ = std::span<const std::int16_t>(block_.data(), n);
  }
  const qint64 written = into_->write(reinterpret_cast<const char*>(unwritten_.data()),
                                      static_cast<qint64>(unwritten_.size_bytes()));
  if (written > 0)
    unwritten_ = unwritten_.subspan(static_cast<std::size_t>(written) / sizeof(std::int16_t));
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
  into_ = sink_->start();
  if (into_ == nullptr || sink_->error() != QAudio::NoError) {
    SaySilent("the sound device cannot be opened");
    into_ = nullptr;
    sink_.reset();
    return;
  }
  Feed();
  feed_.start();
}

void SoundOutput::Stop() {
  if (sink_ == nullptr)
    return;
  feed_.stop();
  into_ = nullptr;
  unwritten_ = {};
  sink_->stop();
  sink_.reset();
}

}  // namespace ostrel
