| STE DMA sound: a 32-byte square wave looped in mono at the rate code patched after "PARM"
| (0..3 = 6,258, 12,517, 25,033, 50,066 Hz), so the tone is the sample rate / 32.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLDMA tone"
        .asciz  "!V50"
        sndh_end
        .ascii  "PARM"
rate:   .word   0
wave:   .byte   64,64,64,64,64,64,64,64,64,64,64,64,64,64,64,64
        .byte   -64,-64,-64,-64,-64,-64,-64,-64,-64,-64,-64,-64,-64,-64,-64,-64
wave_end:

        .macro  dma_address reg_hi, label
        lea     \label(%pc),%a0
        move.l  %a0,%d0
        move.b  %d0,(\reg_hi+4).w
        lsr.l   #8,%d0
        move.b  %d0,(\reg_hi+2).w
        lsr.l   #8,%d0
        move.b  %d0,(\reg_hi).w
        .endm

init:
        clr.b   0xFFFF8901.w
        dma_address 0xFFFF8903, wave
        dma_address 0xFFFF890F, wave_end
        move.w  rate(%pc),%d0
        or.b    #0x80,%d0              | mono
        move.b  %d0,0xFFFF8921.w
        move.b  #3,0xFFFF8901.w        | play, loop
exit:
play:
        rts
