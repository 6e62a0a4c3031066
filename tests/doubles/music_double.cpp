#include "tests/doubles/music_double.h"

MusicRecord& RecordedMusic() {
  static MusicRecord record;
  return record;
}

void ResetRecordedMusic() {
  RecordedMusic() = MusicRecord{};
}

int32_t StartMusic(const uint8_t* tune, int32_t length, int32_t subTune) {
  RecordedMusic().starts.push_back({tune, length, subTune});
  return 0;
}

int32_t StopMusic() {
  ++RecordedMusic().stops;
  return 0;
}

int32_t ChannelLevel(int32_t channel) {
  ++RecordedMusic().levelReads;
  return channel >= 0 && channel < 3 ? RecordedMusic().levels[channel] : 0;
}
