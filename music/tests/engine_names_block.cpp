// The block of engine names as the program embeds it, for tests that link the front.
#include "assets/embedded.h"

extern "C" const uint8_t blockEngineNames[128] =
    "setOSMEVolume\0getOSMEChannelVU\0playOSMEMusicMem\0stopOSMEMusic\0playOSMEMusicFile\0"
    "resumeOSMEMusic\0getOSMEMusicInfo\0pauseOSMEMusic";
