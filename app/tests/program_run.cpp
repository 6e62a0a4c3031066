#include "app/tests/program_run.h"

#include "app/program.h"
#include "platform/platform.h"
#include "tests/support/music_double.h"

namespace test_support {

void ProgramRun::SetUp() {
  music_double::Reset();
  platform::UseBackend(display);
}

int ProgramRun::Run() {
  display.SetFlipHook([this](int flip, const platform::Surface& frame) {
    if (frame.width == 640) {
      if (menuFlips.empty()) pollsAtFirstMenuFlip = display.EventPolls();
      menuFlips.push_back(flip);
    }
    pollsAtLastFlip = display.EventPolls();
    if (onFlip) onFlip(flip, frame);
  });
  return RunProgram();
}

std::vector<std::string> TuneCalls() {
  std::vector<std::string> tuneCalls;
  for (const std::string& call : music_double::calls) {
    if (call == "start" || call == "stop") tuneCalls.push_back(call);
  }
  return tuneCalls;
}

}  // namespace test_support
