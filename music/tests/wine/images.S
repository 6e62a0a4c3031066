// The fixture DLLs' file images, as the program embeds its engine.
  .section .rdata,"dr"
  .globl _fixtureImage
_fixtureImage:
  .incbin "loader_fixture.dll"
  .globl _refusingImage
_refusingImage:
  .incbin "loader_refusing_fixture.dll"
