// tune-build: makes a tune file from the assembled replay code and a score.
//   tune-build main REPLAY.bin SCORE OUT.sndh
//   tune-build requester REPLAY.bin SCORE OUT.sndh
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/ice/ice_pack.h"
#include "tune_recipes.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> IcePacker(const std::vector<uint8_t>& data) {
  auto packed = ice_pack::IcePack(data.data(), data.size());
  if (!packed) throw std::runtime_error("the packer cannot express this data");
  return *packed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: tune-build main|requester REPLAY.bin SCORE OUT.sndh\n");
    return 2;
  }
  try {
    const std::string kind = argv[1];
    std::vector<uint8_t> code = ReadFile(argv[2]);
    std::vector<uint8_t> scoreBytes = ReadFile(argv[3]);
    std::string score(scoreBytes.begin(), scoreBytes.end());
    if (kind == "main")
      WriteFile(argv[4], tunes::BuildMainTune(code, score));
    else if (kind == "requester")
      WriteFile(argv[4], tunes::BuildRequesterTune(code, score, IcePacker));
    else
      throw std::runtime_error("unknown tune: " + kind);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tune-build: %s\n", e.what());
    return 1;
  }
  return 0;
}
