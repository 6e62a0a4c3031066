#include "music/module_steps.h"
#include "music/pe_layout.h"

namespace {

void ApplyBlock(const LoadedModule* module, const uint8_t* block, uint32_t delta) {
  uint8_t* page = module->mappedBase + pe::Read32(block + pe::kBlockVirtualAddress);
  const uint32_t count = (pe::Read32(block + pe::kSizeOfBlock) - pe::kBlockEntries) / 2;
  for (uint32_t i = 0; i < count; ++i) {
    const uint16_t entry = pe::Read16(block + pe::kBlockEntries + 2 * i);
    if (entry >> 12 != pe::kRelBasedHighLow) continue;  // filler and other types
    uint8_t* at = page + (entry & 0x0FFF);
    pe::Write32(at, pe::Read32(at) + delta);
  }
}

}  // namespace

void ApplyRelocations(const LoadedModule* module, uint32_t delta) {
  const uint32_t size = pe::Read32(module->peHeaders + pe::kRelocationDirectory + 4);
  if (size == 0) return;
  const uint8_t* block =
      module->mappedBase + pe::Read32(module->peHeaders + pe::kRelocationDirectory);
  const uint8_t* end = block + size;
  // A block shorter than its own header would count its entries below zero, or (size 0) never
  // move on: it ends the walk like the end of the directory does.
  while (block < end && pe::Read32(block + pe::kBlockVirtualAddress) != 0 &&
         pe::Read32(block + pe::kSizeOfBlock) >= pe::kBlockEntries) {
    ApplyBlock(module, block, delta);
    block += pe::Read32(block + pe::kSizeOfBlock);
  }
}
