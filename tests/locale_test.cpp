// Readings do not follow the process locale: under a German locale, where printf writes a decimal
// comma, the rod position still reads with a point, as everywhere else in the program.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "control/control_rod.h"
#include "tests/support/simulator.h"

namespace ostrel {
namespace {

TEST(Locale, TheRodPositionReadsWithAPointUnderADecimalCommaLocale) {
  // The program's windows take the locale from the environment, as Qt does.
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5") << "the test needs a decimal-comma locale";
  auto s = test_support::RenderedState();
  s->Tripped = false;
  SpinButton1UpClick(*s);
  EXPECT_EQ(s->Form1.CRPos.Caption, "  2.9 %");
  s->RodPos = s->RodMinY;
  ShowRodPosition(*s);
  EXPECT_EQ(s->Form1.CRPos.Caption, "100.0 %");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace ostrel
