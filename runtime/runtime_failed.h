// The C++ runtime cannot go on: memory ran out, or a container was asked for more than it can
// ever hold. The hooks in runtime_hooks.cpp send every such failure here, and each shipped file
// defines what it means there. Never returns.
#pragma once

[[noreturn]] void RuntimeFailed();
