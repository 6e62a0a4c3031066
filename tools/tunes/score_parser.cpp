/*
 * Turns the text of a tune into a Score in one forward pass. The text is first split into numbered
 * lines of words; the parser then takes a section's head line, picks the method for its kind, and
 * that method collects the body up to "end" where the section has one. Names are resolved to
 * indices at once, and pattern events become replay bytes here, so the encoder can copy them
 * unchanged. The first error throws and no partial score is returned.
 */
#include "score_parser.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "pattern_codes.h"

namespace tunes {
namespace {

using Words = std::vector<std::string>;

struct Line {
  int number;
  Words words;
};

// Numbers count blank and comment lines too, so that an error names the line as an editor shows
// it. Lines without words are then dropped, which lets later code read words[0] unchecked.
std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    std::istringstream words(raw);
    Line line{n, {}};
    // A word that starts with '#' begins a comment; a sharp inside a note ("G#5") does not.
    for (std::string w; words >> w && w[0] != '#';) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(line);
  }
  return lines;
}

[[noreturn]] void Fail(const Line& line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line.number) + ": " + what);
}

// Base 0 lets stoi take hexadecimal and octal as well: 0x10 is 16 and 010 is 8. A value too large
// for an int ends in the same message as text that is no number.
int Number(const Line& line, const std::string& word, int low, int high) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used, 0);
  } catch (const std::exception&) {
    Fail(line, "not a number: " + word);
  }
  // stoi stops at the first character it cannot use, so "12x" gives 12 with used at 2; comparing
  // with the word's length refuses it.
  if (used != word.size() || value < low || value > high)
    Fail(line,
         word + " is not a number from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

// "C-4", "F#3": the replay's note number, C-1 being 0.
int NoteNumber(const Line& line, const std::string& word) {
  static const std::map<std::string, int> names = {{"C-", 0}, {"C#", 1}, {"D-", 2},  {"D#", 3},
                                                   {"E-", 4}, {"F-", 5}, {"F#", 6},  {"G-", 7},
                                                   {"G#", 8}, {"A-", 9}, {"A#", 10}, {"B-", 11}};
  auto it = word.size() == 3 ? names.find(word.substr(0, 2)) : names.end();
  if (it == names.end()) Fail(line, "not a note: " + word);
  // "F#3" gives (3 - 1) * 12 + 6 = 30, and "B-8" gives 95, the highest note.
  int note = (Number(line, word.substr(2), 1, 8) - 1) * 12 + it->second;
  // Pattern bytes from 0x60 up select instruments, so a note must stay below 96.
  if (note >= kNoteCount) Fail(line, "note out of range: " + word);
  return note;
}

class Parser {
 public:
  explicit Parser(const std::string& text) : lines_(SplitLines(text)) {}

  // Names are looked up among the sections already read, so instruments, drums and samples must
  // stand before the patterns that use them, and patterns before the songs.
  Score Run() {
    while (at_ < lines_.size()) {
      const Line& head = lines_[at_++];
      const std::string& kind = head.words[0];
      if (kind == "instrument")
        ParseInstrument(head);
      else if (kind == "drum")
        ParseDrum(head);
      else if (kind == "sample")
        ParseSample(head);
      else if (kind == "pattern")
        ParsePattern(head);
      else if (kind == "song")
        ParseSong(head);
      else
        Fail(head, "unknown section: " + kind);
    }
    if (score_.songs.empty()) throw std::runtime_error("the score has no song");
    return score_;
  }

 private:
  // The lines of a section up to its "end".
  std::vector<Line> Body(const Line& head) {
    std::vector<Line> body;
    while (at_ < lines_.size() && lines_[at_].words[0] != "end") body.push_back(lines_[at_++]);
    if (at_ == lines_.size()) Fail(head, "section has no end");
    // Steps over the "end" line, so that Run finds the head of the next section.
    ++at_;
    return body;
  }

  const std::string& Name(const Line& head) {
    if (head.words.size() < 2) Fail(head, "section needs a name");
    return head.words[1];
  }

  void ParseInstrument(const Line& head) {
    Instrument ins;
    ins.name = Name(head);
    for (const Line& line : Body(head)) ParseInstrumentLine(line, ins);
    if (ins.volumes.empty()) Fail(head, "instrument has no volume steps");
    score_.instruments.push_back(ins);
  }

  void ParseInstrumentLine(const Line& line, Instrument& ins) {
    const Words& w = line.words;
    if (w[0] == "vol") {
      for (size_t i = 1; i < w.size(); ++i)
        ins.volumes.push_back(w[i] == "env" ? kEnvelopeVolume : Number(line, w[i], 0, 15));
    } else if (w[0] == "arp") {
      // An arp line replaces the table, including the default single 0, while several vol lines
      // add up to one table.
      ins.arpeggio.clear();
      for (size_t i = 1; i < w.size(); ++i)
        ins.arpeggio.push_back(static_cast<int8_t>(Number(line, w[i], -48, 48)));
      if (ins.arpeggio.empty()) Fail(line, "empty arpeggio");
    } else if (w[0] == "vib" && w.size() == 4) {
      ins.vibratoDelay = Number(line, w[1], 0, 255);
      ins.vibratoDepth = Number(line, w[2], 0, 15);
      ins.vibratoSpeed = Number(line, w[3], 0, 64);
    } else if (w[0] == "mix") {
      // Tone is on by default, so it is cleared first: "mix noise 5" gives noise alone.
      ins.tone = false;
      for (size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "tone")
          ins.tone = true;
        else if (w[i] == "noise" && i + 1 < w.size()) {
          ins.noise = true;
          // Moves i on to the period, so that the loop does not take it for another keyword.
          ins.noisePeriod = Number(line, w[++i], 1, 31);
        } else
          Fail(line, "mix takes tone and noise N");
      }
    } else {
      Fail(line, "unknown instrument line: " + w[0]);
    }
  }

  void ParseDrum(const Line& head) {
    Drum drum;
    drum.name = Name(head);
    for (const Line& line : Body(head)) {
      const Words& w = line.words;
      if (w[0] == "env" && w.size() == 3) {
        drum.restartsEnvelope = true;
        drum.envelopeShape = Number(line, w[1], 0, 15);
        drum.envelopePeriod = Number(line, w[2], 1, 65535);
      } else if (w[0] == "step" && w.size() == 4) {
        DrumStep step;
        step.volume = w[1] == "env" ? kEnvelopeVolume : Number(line, w[1], 0, 15);
        step.noisePeriod = Number(line, w[2], 0, 31);
        step.tonePeriod = Number(line, w[3], 0, 4095);
        drum.steps.push_back(step);
      } else {
        Fail(line, "a drum has env SHAPE PERIOD and step VOLUME NOISE TONE lines");
      }
    }
    // The encoder stores the step count in a single byte.
    if (drum.steps.empty() || drum.steps.size() > 255) Fail(head, "a drum needs 1 to 255 steps");
    score_.drums.push_back(drum);
  }

  void ParseSample(const Line& head) {
    if (head.words.size() != 3) Fail(head, "sample NAME KIND");
    score_.samples.push_back({head.words[1], head.words[2]});
  }

  template <typename T>
  int Find(const Line& line, const std::vector<T>& items, const std::string& name) {
    // The first match wins when a name occurs twice. The index is also the position at which the
    // encoder writes the item.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].name == name) return static_cast<int>(i);
    Fail(line, "unknown name: " + name);
  }

  void ParsePattern(const Line& head) {
    Pattern pattern;
    pattern.name = Name(head);
    // The duration carries over from token to token and from line to line, but starts again at 1
    // in each pattern.
    int duration = 1;
    // With "lead" as instrument 0, "@lead C-4:2 r D-4" becomes 60 24 02 80 02 26 02 in
    // hexadecimal, then the end code FF, and counts 6 rows.
    for (const Line& line : Body(head))
      for (const std::string& token : line.words) AddToken(line, token, pattern, duration);
    pattern.bytes.push_back(kEndOfPattern);
    score_.patterns.push_back(pattern);
  }

  // One event: "@inst", "C-4:2", "r:2", "~:2", "*drum:2", "!sample:2"; the duration stays
  // the same until a token gives another.
  void AddToken(const Line& line, const std::string& token, Pattern& p, int& duration) {
    if (token[0] == '@') {
      int index = Find(line, score_.instruments, token.substr(1));
      // The select codes for 32 instruments run from 0x60 to 0x7F; one more would read as a rest,
      // 0x80.
      if (index >= kMaxInstruments) Fail(line, "too many instruments");
      p.bytes.push_back(static_cast<uint8_t>(kSelectInstrument + index));
      // Selecting an instrument takes no time, so it has no duration byte and adds no rows.
      return;
    }
    size_t colon = token.find(':');
    // Without a colon, find returns npos and substr takes the whole token.
    std::string what = token.substr(0, colon);
    if (what.empty()) Fail(line, "an event needs a name: " + token);
    if (colon != std::string::npos) duration = Number(line, token.substr(colon + 1), 1, 255);
    if (what == "r") {
      p.bytes.push_back(kRest);
    } else if (what == "~") {
      p.bytes.push_back(kTie);
    } else if (what[0] == '*') {
      p.bytes.push_back(kDrum);
      p.bytes.push_back(static_cast<uint8_t>(Find(line, score_.drums, what.substr(1))));
    } else if (what[0] == '!') {
      p.bytes.push_back(kSample);
      p.bytes.push_back(static_cast<uint8_t>(Find(line, score_.samples, what.substr(1))));
    } else {
      p.bytes.push_back(static_cast<uint8_t>(NoteNumber(line, what)));
    }
    p.bytes.push_back(static_cast<uint8_t>(duration));
    p.rows += duration;
  }

  void ParseSong(const Line& head) {
    if (head.words.size() != 3) Fail(head, "song NUMBER SPEED");
    Song song;
    song.number = Number(head, head.words[1], 1, 99);
    song.speed = Number(head, head.words[2], 1, 255);
    // The encoder writes songs by position and leaves the number out, so the two have to agree.
    if (song.number != static_cast<int>(score_.songs.size()) + 1)
      Fail(head, "songs come in order from 1");
    for (const Line& line : Body(head)) ParseVoice(line, song);
    for (const auto& voice : song.voices)
      if (voice.empty()) Fail(head, "every voice of a song needs an order list");
    score_.songs.push_back(song);
  }

  // "a intro verse+5 | chorus*2 verse-3": "|" marks where the voice loops back to.
  void ParseVoice(const Line& line, Song& song) {
    const Words& w = line.words;
    if (w[0].size() != 1 || w[0][0] < 'a' || w[0][0] > 'c') Fail(line, "voice a, b or c");
    int v = w[0][0] - 'a';
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "|") {
        // Counts entries after repeats are expanded. In the example above the mark gives 2 and the
        // list ends with 5 entries; a voice without a mark keeps 0 and loops from its start.
        song.loopEntry[v] = static_cast<int>(song.voices[v].size());
        continue;
      }
      AddEntries(line, w[i], song.voices[v]);
    }
  }

  // The repeat is cut off first, then the transposition: "verse-3*2" adds "verse" at -3 twice. A
  // pattern name used here can therefore hold no '*', '+' or '-'.
  void AddEntries(const Line& line, const std::string& word, std::vector<OrderEntry>& order) {
    size_t star = word.find('*');
    int repeat = star == std::string::npos ? 1 : Number(line, word.substr(star + 1), 1, 64);
    std::string entry = word.substr(0, star);
    size_t sign = entry.find_first_of("+-");
    // The substring keeps its sign, which stoi accepts: "+5" is 5.
    int transpose = sign == std::string::npos ? 0 : Number(line, entry.substr(sign), -48, 48);
    int pattern = Find(line, score_.patterns, entry.substr(0, sign));
    for (int r = 0; r < repeat; ++r) order.push_back({pattern, transpose});
  }

  std::vector<Line> lines_;
  size_t at_ = 0;
  Score score_;
};

}  // namespace

Score ParseScore(const std::string& text) {
  return Parser(text).Run();
}

}  // namespace tunes
