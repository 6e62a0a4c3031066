// What the DLL's entry point does for the process.
#pragma once

// Takes the foreground window (the desktop window when there is none) for the sound output.
void OsmeAttach();
// Ends a tune still playing, so that no thread runs in an unmapped copy.
void OsmeDetach();
