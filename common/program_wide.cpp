#include "common/program_wide.h"

#include "platform/platform.h"

int32_t launchWidth = 0;

int32_t EscapeHeld() { return platform::AsyncEscapeState(); }
