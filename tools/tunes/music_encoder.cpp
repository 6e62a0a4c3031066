/*
 * Serialises a parsed score and its sample data into one big-endian block, with pointers stored as
 * byte offsets from the block's start. A directory of seven longs comes first, the song pointers
 * follow it, and then the sections. A long is reserved while its target is unwritten and filled
 * once the writer gets there. Patterns must be written before the order lists, which store their
 * offsets directly.
 */
#include "music_encoder.h"

#include <cmath>
#include <stdexcept>

#include "pattern_codes.h"

namespace tunes {
namespace {

// Big-endian output with patch-ups of offsets written before their targets exist.
class Writer {
 public:
  size_t Here() const { return bytes_.size(); }
  // The 68000 reads words and longs only at even addresses, so byte data of odd length is padded
  // before they follow.
  void Align() {
    if (bytes_.size() & 1) bytes_.push_back(0);
  }
  // Keeps the low 8 bits, so a negative step is stored in two's complement: -3 becomes 0xFD.
  void Byte(int v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void Word(uint32_t v) {
    Byte(v >> 8);
    Byte(v);
  }
  void Long(uint32_t v) {
    Word(v >> 16);
    Word(v & 0xFFFF);
  }
  void Bytes(const std::vector<uint8_t>& v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); }
  void PatchLong(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  }
  // Reserves a long to be filled with the offset of what is written later.
  size_t Slot() {
    Long(0);
    return Here() - 4;
  }
  void PointHere(size_t slot) { PatchLong(slot, static_cast<uint32_t>(Here())); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Directory slots, in the order the replay expects them.
enum Slot { kSongs, kPeriods, kInstruments, kDrums, kVibrato, kSamples, kVolumeSteps, kSlotCount };

void WritePeriods(Writer& w) {
  for (int n = 0; n < kNoteCount; ++n) {
    double hz = 440.0 * std::pow(2.0, (n - 45) / 12.0);  // note 45 is A-4
    // Note 45 gives 2000000 / (16 * 440) = 284.09, stored as 284; note 0, the lowest, gives 3822,
    // which still fits the chip's 12-bit period.
    w.Word(static_cast<uint32_t>(std::lround(kYmClockHz / (16.0 * hz))));
  }
}

void WriteVibrato(Writer& w) {
  // One full sine cycle in signed bytes: entry 8 is 64, entry 24 is -64.
  for (int i = 0; i < 32; ++i)
    w.Byte(static_cast<int>(std::lround(64.0 * std::sin(i * M_PI / 16))));
}

// The fixed 16-byte records go first, so that record i starts at 16 * i, and the tables of varying
// length come after them.
void WriteInstruments(Writer& w, const std::vector<Instrument>& instruments) {
  std::vector<std::pair<size_t, size_t>> tables;
  for (const Instrument& ins : instruments) {
    size_t vol = w.Slot(), arp = w.Slot();
    tables.emplace_back(vol, arp);
    w.Byte(ins.vibratoDelay);
    w.Byte(ins.vibratoDepth);
    w.Byte(ins.vibratoSpeed);
    w.Byte((ins.tone ? 1 : 0) | (ins.noise ? 2 : 0));
    w.Byte(ins.noisePeriod);
    w.Byte(0);
    w.Word(0);
  }
  for (size_t i = 0; i < instruments.size(); ++i) {
    w.PointHere(tables[i].first);
    w.Bytes(instruments[i].volumes);
    w.Byte(kHoldVolume);
    w.PointHere(tables[i].second);
    for (int8_t step : instruments[i].arpeggio) w.Byte(step);
    w.Byte(kLoopArpeggio);
  }
  w.Align();
}

// A 6-byte head and 4 bytes for each step keep the offsets even, so no padding is needed here.
void WriteDrums(Writer& w, const std::vector<Drum>& drums) {
  std::vector<size_t> slots;
  for (size_t i = 0; i < drums.size(); ++i) slots.push_back(w.Slot());
  for (size_t i = 0; i < drums.size(); ++i) {
    const Drum& d = drums[i];
    w.PointHere(slots[i]);
    w.Byte(static_cast<int>(d.steps.size()));
    w.Byte(d.restartsEnvelope ? 1 : 0);
    w.Byte(d.envelopeShape);
    w.Byte(0);
    w.Word(d.envelopePeriod);
    for (const DrumStep& s : d.steps) {
      w.Byte(s.volume);
      w.Byte(s.noisePeriod);
      w.Word(s.tonePeriod);
    }
  }
}

// Offset and length take eight bytes for each sample; the data then follows without gaps, and only
// its end is aligned.
void WriteSamples(Writer& w, const SampleSet& set) {
  std::vector<size_t> slots;
  for (const auto& sample : set.samples) {
    slots.push_back(w.Slot());
    w.Long(static_cast<uint32_t>(sample.size()));
  }
  for (size_t i = 0; i < set.samples.size(); ++i) {
    w.PointHere(slots[i]);
    w.Bytes(set.samples[i]);
  }
  w.Align();
}

std::vector<size_t> WritePatterns(Writer& w, const std::vector<Pattern>& patterns) {
  std::vector<size_t> at;
  for (const Pattern& p : patterns) {
    at.push_back(w.Here());
    w.Bytes(p.bytes);
  }
  w.Align();
  return at;
}

// An order list: (pattern, transposition) entries, then -1 and the loop entry's byte offset.
size_t WriteOrder(Writer& w, const std::vector<OrderEntry>& order, int loopEntry,
                  const std::vector<size_t>& patternAt) {
  // A long and a word for each entry. Loop entry 2 is therefore stored as 12, counted from the
  // start of this list and not of the block.
  constexpr int kEntryBytes = 6;
  size_t start = w.Here();
  for (const OrderEntry& e : order) {
    w.Long(static_cast<uint32_t>(patternAt[e.pattern]));
    w.Word(static_cast<uint16_t>(static_cast<int16_t>(e.transpose)));
  }
  w.Long(0xFFFFFFFFu);
  w.Long(static_cast<uint32_t>(loopEntry * kEntryBytes));
  return start;
}

void WriteSongs(Writer& w, const std::vector<Song>& songs, const std::vector<size_t>& songSlots,
                const std::vector<size_t>& patternAt) {
  for (size_t s = 0; s < songs.size(); ++s) {
    // The three lists go out before the song's own record, so their offsets are known when it is
    // written.
    size_t lists[3];
    for (int v = 0; v < 3; ++v)
      lists[v] = WriteOrder(w, songs[s].voices[v], songs[s].loopEntry[v], patternAt);
    w.PointHere(songSlots[s]);
    w.Word(static_cast<uint32_t>(songs[s].speed));
    for (size_t list : lists) w.Long(static_cast<uint32_t>(list));
  }
}

}  // namespace

std::vector<uint8_t> EncodeMusic(const Score& score, const SampleSet& samples) {
  if (samples.samples.size() != score.samples.size())
    throw std::runtime_error("every sample of the score needs its data");
  Writer w;
  size_t dir[kSlotCount];
  for (size_t& slot : dir) slot = w.Slot();
  // This slot holds the number of songs instead of an offset. The song pointers need none, as they
  // start right after the directory, at byte 28.
  w.PatchLong(dir[kSongs], static_cast<uint32_t>(score.songs.size()));
  std::vector<size_t> songSlots;
  for (size_t i = 0; i < score.songs.size(); ++i) songSlots.push_back(w.Slot());

  w.PointHere(dir[kPeriods]);
  WritePeriods(w);
  w.PointHere(dir[kVibrato]);
  WriteVibrato(w);
  w.PointHere(dir[kInstruments]);
  WriteInstruments(w, score.instruments);
  w.PointHere(dir[kDrums]);
  WriteDrums(w, score.drums);
  std::vector<size_t> patternAt = WritePatterns(w, score.patterns);
  WriteSongs(w, score.songs, songSlots, patternAt);
  w.PointHere(dir[kVolumeSteps]);
  w.Bytes(samples.volumeSteps);
  w.Align();
  w.PointHere(dir[kSamples]);
  WriteSamples(w, samples);
  return w.Take();
}

}  // namespace tunes
