/* The embedded blocks, back to back in the order of embedded.h: a tune's length is the distance
   to the block after it. Files are found on the include path; the host build, which links the
   engine itself, embeds an empty engine DLL. */

#if defined(_WIN32)
#define SYMBOL(name) _##name
        .section .rdata,"dr"
#else
#define SYMBOL(name) name
        .section .rodata
#endif

#define BLOCK(name, file) .globl SYMBOL(name); SYMBOL(name): .incbin file

        .balign 16
BLOCK(blockLogoImage, "logo.bmp")
BLOCK(blockMeterBarImage, "meter-bar.bmp")
BLOCK(blockMessageLine1, "message-line-1.bmp")
BLOCK(blockMessageLine2, "message-line-2.bmp")
BLOCK(blockMessageLine3, "message-line-3.bmp")
BLOCK(blockMessageLine4, "message-line-4.bmp")
BLOCK(blockMessageLine5, "message-line-5.bmp")
BLOCK(blockMessageLine6, "message-line-6.bmp")
BLOCK(blockMessageLine7, "message-line-7.bmp")
BLOCK(blockMessageLine8, "message-line-8.bmp")
BLOCK(blockMessageLine9, "message-line-9.bmp")
BLOCK(blockMainTune, "main-tune.sndh")
BLOCK(blockColumnMask, "level-column-mask.bmp")
BLOCK(blockRequesterTune, "requester-tune.sndh")
BLOCK(blockGlyphSheet, "glyph-sheet.bmp")
BLOCK(blockStripSpectrum, "strip-colour-wheel.bmp")
BLOCK(blockStripPulses, "strip-pulses.bmp")
BLOCK(blockStripGrey, "strip-grey.bmp")
BLOCK(blockStripYellow, "strip-yellow.bmp")
BLOCK(blockStripBlue, "strip-blue.bmp")
BLOCK(blockEngineNames, "engine-names.bin")
BLOCK(blockEngineImage, "osmeDLL.dll")

#if !defined(_WIN32)
        .section .note.GNU-stack,"",@progbits
#endif
