// Candidate matches for the ICE parse, on the data reversed (the depacker produces it from the
// end), nearest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ice_pack {

struct Match {
  uint32_t length;
  uint32_t distance;
};

class MatchFinder {
 public:
  explicit MatchFinder(const std::vector<uint8_t>& data);
  // For each length the nearest distance the format can code, as runs of lengths that share
  // one distance: `out` gets (longest length, distance) pairs in increasing length. Call for
  // every position in order.
  void Find(size_t pos, std::vector<Match>& out);

 private:
  // Equal bytes from a and b, up to limit, the first `known` of them known to be equal.
  uint32_t CommonLength(size_t a, size_t b, uint32_t limit, uint32_t known) const;
  void Insert(size_t pos);

  const std::vector<uint8_t>& data_;
  std::vector<int32_t> head_;
  std::vector<int32_t> prev_;
  std::vector<int32_t> lastPair_;
  size_t inserted_ = 0;
  uint32_t run_ = 0;  // distance-1 match length at the previous position
};

}  // namespace ice_pack
