| STE DMA sound: a 32-byte square wave looped in mono at the rate code patched after "PARM"
| (0..3 = 6,258, 12,517, 25,033, 50,066 Hz), so the tone is the sample rate / 32. Each end of
| frame is counted twice: timer A in event-count mode writes the YM's R12, and the GPIP 7
| interrupt writes R13 (neither is heard: no voice uses the envelope).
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
        bclr    #3,0xFFFFFA17.w        | automatic end of interrupt
        pea     frame_end(%pc)
        move.w  #1,-(%sp)              | data: every end of frame
        move.w  #8,-(%sp)              | event count
        clr.w   -(%sp)                 | timer A
        move.w  #31,-(%sp)             | Xbtimer
        trap    #14
        lea     12(%sp),%sp
        lea     gpip7(%pc),%a0
        move.l  %a0,0x13C.w            | MFP channel 15
        bset    #7,0xFFFFFA07.w
        bset    #7,0xFFFFFA13.w
        move.b  #3,0xFFFF8901.w        | play, loop
exit:
play:
        rts

frame_end:
        move.b  #12,ym_select.w
        clr.b   ym_write.w
        rte
gpip7:
        move.b  #13,ym_select.w
        clr.b   ym_write.w
        rte
