/*
 * Measures how many timer ticks the window completes while Qt's event loop runs, refilling the
 * store on each timeout and dividing the count by the elapsed time.
 */
#include "bench/form1_rate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "shell/qt/program.h"
#include "tests/support/full_store.h"

namespace ostrel {
namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // stol skips the padding and stops at the unit, so "VmRSS:   2048 kB" gives 2048.
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

double TakeNumberFlag(int& argc, char** argv, const char* flag, double fallback) {
  double value = fallback;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
      value = std::atof(argv[i] + std::strlen(flag));
    } else {
      // Closes the gaps in place, keeping order; argv[0] stays, and a flag given twice leaves its
      // last value.
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return value;
}

void ReportForm1Rate(double seconds, FILE* out) {
  Program program;
  SharedState& s = *program.state;
  program.form1->show();
  QApplication::processEvents();
  program.form1->Tick();  // the map-rendering tick
  test_support::FillStore(s, 1);
  int ticks = 0;
  // Runs after the window's own tick: the next tick starts with a full store again.
  QObject::connect(program.form1->Control<QTimer>("Timer1"), &QTimer::timeout, [&] {
    ++ticks;
    // The changing seed spreads the neutrons differently for each tick.
    test_support::FillStore(s, static_cast<std::uint32_t>(ticks));
  });
  QElapsedTimer clock;
  clock.start();
  QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QApplication::quit(); });
  QApplication::exec();
  // The time is measured, not taken from the request: quit waits for a tick under way, so 3 s
  // asked can run longer.
  const double elapsed = clock.nsecsElapsed() / 1e9;
  std::fprintf(
      out, "\nForm1 with a full store: %d ticks in %.2f s = %.1f ticks per second (timer: %d ms)\n",
      ticks, elapsed, ticks / elapsed, program.form1->Control<QTimer>("Timer1")->interval());
  std::fprintf(out, "resident memory with a full store: %.1f MiB\n", ResidentKiB() / 1024.0);
}

}  // namespace ostrel
