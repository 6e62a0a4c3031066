#include "tools/ice/ice_matches.h"

#include <algorithm>

#include "engine/sndh/ice_codes.h"

namespace ice_pack {
namespace {

namespace codes = engine::ice;

constexpr int kHashBits = 16;
constexpr int kMaxChain = 256;
constexpr uint32_t kWindow = codes::kMaxMatch + codes::kMaxGap;

uint32_t Hash3(const uint8_t* p) {
  return ((uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]) * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

MatchFinder::MatchFinder(const std::vector<uint8_t>& data)
    : data_(data), head_(1 << kHashBits, -1), prev_(data.size(), -1), lastPair_(1 << 16, -1) {}

uint32_t MatchFinder::CommonLength(size_t a, size_t b, uint32_t limit, uint32_t known) const {
  const uint8_t* d = data_.data();
  uint32_t n = known;
  while (n < limit && d[a + n] == d[b + n]) ++n;
  return n;
}

void MatchFinder::Insert(size_t pos) {
  if (pos + 1 < data_.size())
    lastPair_[data_[pos] << 8 | data_[pos + 1]] = static_cast<int32_t>(pos);
  if (pos + 2 < data_.size()) {
    const uint32_t h = Hash3(&data_[pos]);
    prev_[pos] = head_[h];
    head_[h] = static_cast<int32_t>(pos);
  }
}

void MatchFinder::Find(size_t pos, std::vector<Match>& out) {
  out.clear();
  for (; inserted_ < pos; ++inserted_) Insert(inserted_);
  const size_t left = data_.size() - pos;
  if (left < 2) return;
  const int32_t pair = lastPair_[data_[pos] << 8 | data_[pos + 1]];
  if (pair >= 0 && pos - pair <= codes::kShortFar)
    out.push_back({2, static_cast<uint32_t>(pos - pair)});
  if (left < 3) return;
  const uint32_t limit = static_cast<uint32_t>(std::min<size_t>(left, codes::kMaxMatch));
  uint32_t covered = 2;
  // Distance 1 may overlap its own output; every other distance must be at least the length.
  if (pos >= 1) {
    // Inside a run of equal bytes the run from here is one shorter than from the byte before.
    const uint32_t run = CommonLength(pos - 1, pos, limit, std::min(run_ ? run_ - 1 : 0, limit));
    run_ = run;
    if (run >= 3) {
      out.push_back({run, 1});
      covered = run;
    }
  }
  const uint8_t* d = data_.data();
  const int32_t* prev = prev_.data();
  int chain = 0;
  for (int32_t q = head_[Hash3(d + pos)]; q >= 0 && chain < kMaxChain; q = prev[q], ++chain) {
    const uint32_t distance = static_cast<uint32_t>(pos - q);
    if (distance > kWindow || covered >= limit) break;
    const uint32_t cap = std::min(limit, distance);
    // Only a candidate that also matches the byte just past the best so far can improve on it.
    if (distance < 2 || cap <= covered || d[q + covered] != d[pos + covered]) continue;
    const uint32_t longest = CommonLength(q, pos, cap, 0);
    const uint32_t shortest = distance > codes::kMaxGap ? distance - codes::kMaxGap : 3;
    if (longest <= covered || longest < shortest) continue;
    out.push_back({longest, distance});
    covered = longest;
  }
}

}  // namespace ice_pack
