// Test helper: the real tunes listed in the corpus index (tests skip when it is absent).
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct CorpusTune {
  std::string file, composer, title, replay, flag;
  int subTunes = 1;
  bool ice = false;
  uint32_t packed = 0, unpacked = 0;
};

inline std::string CorpusDir() {
  return std::string(TORVEX_CORPUS_DIR) + "/sndh/";
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Columns: file bytes composer title replay flag subtunes ice_packed ice_unpacked.
inline std::vector<CorpusTune> CorpusIndex() {
  std::ifstream in(CorpusDir() + "index.tsv");
  std::vector<CorpusTune> tunes;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) f.push_back(cell);
    if (f.size() < 9) continue;
    CorpusTune t{f[0], f[2], f[3], f[4], f[5], std::stoi(f[6]), f[7] != "-", 0, 0};
    if (t.ice) {
      t.packed = static_cast<uint32_t>(std::stoul(f[7]));
      t.unpacked = static_cast<uint32_t>(std::stoul(f[8]));
    }
    tunes.push_back(t);
  }
  return tunes;
}

}  // namespace test_support
