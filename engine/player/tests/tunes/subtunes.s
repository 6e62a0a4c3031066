| Three sub-tunes, the second the default. Init leaves its d0 in R11 (read from the trace) and
| sets fixed levels with the mixer shut: A at 12, B under envelope control, C at 5.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLSub-tunes"
        .asciz  "##03"
        .asciz  "!#02"
        .asciz  "TC50"
        sndh_end
init:
        move.b  #11,ym_select.w
        move.b  %d0,ym_write.w
        ym      7, 0x3F
        ym      8, 12
        ym      9, 0x10
        ym      10, 5
exit:
        rts
play:
        ym      13, 0
        rts
