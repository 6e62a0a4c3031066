#include "engine/sndh/sndh_header.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr size_t kTagsStart = 16;  // three branches, then "SNDH"
constexpr int kMaxSubTunes = 256;

// A bounded view of the file; every read checks against the end.
class Cursor {
 public:
  Cursor(const uint8_t* data, size_t length) : data_(data), length_(length) {}
  size_t pos = kTagsStart;

  bool Is(const char* tag) const {
    const size_t n = std::strlen(tag);
    return pos + n <= length_ && std::memcmp(data_ + pos, tag, n) == 0;
  }
  // A zero-terminated string at `at`; stops at the end of the data if the zero is missing.
  std::string StringAt(size_t at, size_t* end = nullptr) const {
    size_t e = at;
    while (e < length_ && data_[e] != 0) ++e;
    if (end) *end = std::min(e + 1, length_);
    return at < length_ ? std::string(reinterpret_cast<const char*>(data_ + at), e - at) : "";
  }
  std::string String() { return StringAt(pos, &pos); }
  // Decimal digits; false when there are none.
  bool Number(int& value) {
    const size_t start = pos;
    value = 0;
    while (pos < length_ && data_[pos] >= '0' && data_[pos] <= '9' && pos - start < 6) {
      value = value * 10 + (data_[pos++] - '0');
    }
    return pos > start;
  }
  bool U16At(size_t at, uint32_t& v) const {
    if (at + 2 > length_) return false;
    v = uint32_t{data_[at]} << 8 | data_[at + 1];
    return true;
  }
  bool U32At(size_t at, uint32_t& v) const {
    uint32_t hi = 0, lo = 0;
    if (!U16At(at, hi) || !U16At(at + 2, lo)) return false;
    v = hi << 16 | lo;
    return true;
  }
  void SkipZeros() {
    while (pos < length_ && data_[pos] == 0) ++pos;
  }
  uint8_t Peek() const { return pos < length_ ? data_[pos] : 0; }
  bool AtEnd() const { return pos >= length_; }

 private:
  const uint8_t* data_;
  size_t length_;
};

// Strings pointed to by one 16-bit offset per sub-tune, counted from the tag's start. Parsing
// goes on after the table and after those strings that directly follow it.
std::vector<std::string> OffsetStrings(Cursor& c, size_t tagStart, size_t tableAt, int count) {
  std::vector<std::string> out;
  std::vector<std::pair<size_t, size_t>> spans;
  c.pos = tableAt;
  for (int i = 0; i < count; ++i) {
    uint32_t offset = 0;
    if (!c.U16At(tableAt + 2 * i, offset)) break;
    size_t end = 0;
    out.push_back(c.StringAt(tagStart + offset, &end));
    spans.emplace_back(tagStart + offset, end);
    c.pos = tableAt + 2 * i + 2;
  }
  for (bool moved = true; moved;) {
    moved = false;
    c.SkipZeros();
    for (const auto& [from, to] : spans) {
      if (from == c.pos && to > c.pos) {
        c.pos = to;
        moved = true;
      }
    }
  }
  return out;
}

// An offset table fits when every entry points past itself inside the data.
bool LooksLikeOffsets(const Cursor& c, size_t tagStart, size_t tableAt, int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t offset = 0;
    if (!c.U16At(tableAt + 2 * i, offset) || tagStart + offset < tableAt + 2 * count) return false;
    Cursor probe = c;
    probe.pos = tagStart + offset;
    if (probe.AtEnd()) return false;
  }
  return true;
}

bool ParseTimer(Cursor& c, SndhHeader& h) {
  static constexpr const char* kTimers[] = {"TA", "TB", "TC", "TD", "!V"};
  for (const char* t : kTimers) {
    if (!c.Is(t)) continue;
    Cursor probe = c;
    probe.pos += 2;
    int hz = 0;
    if (!probe.Number(hz)) return false;
    h.timer = t[0] == '!' ? 'V' : t[1];
    h.timerHz = hz;
    c.pos = probe.pos;
    c.String();  // anything up to the zero belongs to the tag
    return true;
  }
  return false;
}

bool ParseText(Cursor& c, SndhHeader& h) {
  struct Text {
    const char* tag;
    std::string SndhHeader::*field;
  };
  static constexpr Text kTexts[] = {{"TITL", &SndhHeader::title},
                                    {"COMM", &SndhHeader::composer},
                                    {"RIPP", &SndhHeader::ripper},
                                    {"CONV", &SndhHeader::converter},
                                    {"YEAR", &SndhHeader::year}};
  for (const Text& t : kTexts) {
    if (!c.Is(t.tag)) continue;
    c.pos += 4;
    h.*t.field = c.String();
    return true;
  }
  return false;
}

bool ParseCount(Cursor& c, const char* tag, int& field) {
  if (!c.Is(tag) || c.Is("!#SN") || c.Is("#!SN")) return false;
  Cursor probe = c;
  probe.pos += 2;
  int n = 0;
  if (!probe.Number(n)) return false;
  field = std::clamp(n, 1, kMaxSubTunes);
  c.pos = probe.pos;
  return true;
}

bool ParseLists(Cursor& c, SndhHeader& h) {
  const size_t start = c.pos;
  const int n = h.subTuneCount;
  if (c.Is("TIME")) {
    h.seconds.assign(n, 0);
    for (int i = 0; i < n; ++i) {
      uint32_t v = 0;
      if (!c.U16At(start + 4 + 2 * i, v)) break;
      h.seconds[i] = static_cast<int>(v);
      c.pos = start + 6 + 2 * i;
    }
  } else if (c.Is("FRMS")) {
    h.frames.assign(n, 0);
    for (int i = 0; i < n; ++i) {
      if (!c.U32At(start + 4 + 4 * i, h.frames[i])) break;
      c.pos = start + 8 + 4 * i;
    }
  } else if (c.Is("!#SN") || c.Is("#!SN")) {
    h.subTuneNames = OffsetStrings(c, start, start + 4, n);
  } else if (c.Is("FLAG")) {
    c.pos = start + 4;
    if (c.Peek() != '~' && LooksLikeOffsets(c, start, start + 4, n)) {
      h.flags = OffsetStrings(c, start, start + 4, n);
    } else {
      if (c.Peek() == '~') ++c.pos;
      h.flags.assign(n, c.String());
    }
  } else {
    return false;
  }
  if (c.pos == start) c.pos = start + 4;
  return true;
}

}  // namespace

std::optional<SndhHeader> ParseSndhHeader(const uint8_t* data, size_t length) {
  if (!data || length < kTagsStart || std::memcmp(data + 12, "SNDH", 4) != 0) return std::nullopt;
  SndhHeader h;
  Cursor c(data, length);
  for (;;) {
    c.SkipZeros();
    if (c.Is("HDNS")) {
      h.headerEnd = c.pos + 4;
      break;
    }
    if (!(ParseText(c, h) || ParseCount(c, "##", h.subTuneCount) ||
          ParseCount(c, "!#", h.defaultSubTune) || ParseCount(c, "#!", h.defaultSubTune) ||
          ParseTimer(c, h) || ParseLists(c, h))) {
      h.headerEnd = c.pos;  // old headers run straight into code
      break;
    }
  }
  h.defaultSubTune = std::min(h.defaultSubTune, h.subTuneCount);
  return h;
}

}  // namespace engine
