// The trend window's picture during an approach to criticality, for looking at: a seeded run
// driven as a teacher would (armed, the source in, the rod out step by step, the range raised as
// the count grows, the source out), the picture written as a bitmap at the seconds asked for, the
// words printed beside it.
//
//   trend_snapshot FOLDER [SEED] [SECONDS...]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "control/control_rod.h"
#include "control/neutron_source.h"
#include "control/safety_circuit.h"
#include "instruments/detector_power.h"
#include "lang/language.h"
#include "platform/bmp.h"
#include "shell/startup.h"
#include "shell/tick_driver.h"
#include "shell/trend_picture.h"

using namespace ostrel;

namespace {

// The operator before each tick: the rod out a step every 3 s up to 24 steps, the source out at
// 40 s, the range up before the count reaches 80 % of it.
void Act(SharedState& s, int tick) {
  if (tick == 2) {
    SCR_UPClick(s);
    SinClick(s);
  }
  if (tick > 2 && tick % 150 == 0 && tick / 150 <= 24)
    SpinButton1UpClick(s);
  if (tick == 2000)
    SoutClick(s);
  if (!s.Tripped && s.Form1.Gauge1.Percent() > 80 && s.RangeExponent < 5)
    Button3Click(s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: trend_snapshot FOLDER [SEED] [SECONDS...]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::uint32_t seed = argc > 2 ? static_cast<std::uint32_t>(std::atoi(argv[2])) : 3;
  std::vector<int> seconds;
  for (int i = 3; i < argc; ++i)
    seconds.push_back(std::atoi(argv[i]));
  if (seconds.empty())
    seconds = {60, 100};

  SharedState s;
  s.Clocks.RandomSeed = [seed] { return seed; };
  StartUp(s);
  TickDriver driver(s);
  Raster picture(kTrendWidth, kTrendHeight);
  for (int tick = 1; tick <= seconds.back() * 50; ++tick) {
    Act(s, tick);
    driver.AfterHandler();
    driver.TimerEvent();
    for (int second : seconds) {
      if (tick != second * 50)
        continue;
      for (int language = 0; language < 2; ++language) {
        DrawTrend(picture, driver.Observer());
        LabelTrend(picture, s);
        const std::vector<std::uint8_t> bmp = WriteBmp(picture);
        std::ofstream(folder + "/trend-" + std::to_string(second) + "s-" +
                          s.Form1.Accessible.LanguageTag + ".bmp",
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()),
                   static_cast<std::streamsize>(bmp.size()));
        const TrendWords words =
            TrendWordsOf(s, driver.Observer(), lesson::PeriodOf(driver.Observer()));
        std::printf("%d s: %s | %s | %s | %s\n", second, words.title.c_str(), words.state.c_str(),
                    words.period.c_str(), words.doubling.c_str());
        LanguageClick(s);
      }
    }
  }
  return 0;
}
