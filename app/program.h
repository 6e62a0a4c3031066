// The whole run of the program on the chosen back end: start-up, the requester, the menu screen
// and shutdown. Always returns 0, the process's exit code.
#pragma once

#include <cstdint>

int32_t RunProgram();
