// ice-pack IN OUT: writes IN packed in the ICE 2.4 format to OUT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/ice/ice_pack.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ice-pack IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "ice-pack: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  const auto packed = ice_pack::IcePack(data.data(), data.size());
  if (!packed) {
    std::fprintf(stderr, "ice-pack: %s cannot be expressed in the format\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(packed->data()),
            static_cast<std::streamsize>(packed->size()));
  if (!out) {
    std::fprintf(stderr, "ice-pack: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %zu -> %zu bytes\n", argv[1], data.size(), packed->size());
  return 0;
}
