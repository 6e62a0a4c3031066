// Where the front's engine comes from. On Windows: a fresh copy of the embedded engine DLL,
// mapped from memory. On the host: a fresh engine linked into the program, behind the same names.
#pragma once

// A fresh engine for one tune; nullptr when none can be had. On Windows earlier copies stay
// mapped; on the host the new engine takes the place of the previous one.
void* MapEngineCopy();
// The entry of that name in the copy, or nullptr.
void* FindEngineEntry(void* copy, const char* name);
