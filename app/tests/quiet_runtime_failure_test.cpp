// The executable's answer to memory running out, run as its own process under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Finished {
  DWORD exitCode = 0;
  std::string output;  // standard output and error together
};

Finished RunBeside(const char* program) {
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string path(self, n);
  path = path.substr(0, path.find_last_of("\\/") + 1) + program;

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  EXPECT_TRUE(CreatePipe(&read, &write, &inherit, 0));
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = write;
  start.hStdError = write;
  PROCESS_INFORMATION process{};
  Finished done;
  const bool started = CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &start, &process);
  CloseHandle(write);
  EXPECT_TRUE(started) << path;
  if (started) {
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      done.output.append(buffer, got);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &done.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(read);
  return done;
}

TEST(QuietRuntimeFailure, OutOfMemoryEndsTheProgramWithExitCodeZeroAndNothingPrinted) {
  const Finished done = RunBeside("out_of_memory_probe.exe");
  EXPECT_EQ(done.exitCode, 0u);
  EXPECT_EQ(done.output, "");
}

}  // namespace
