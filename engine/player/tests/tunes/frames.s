| A length given as a frame count (FRMS), for tests that write the count and the replay tag.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLFrames"
        .asciz  "TC50"
        .ascii  "FRMS"
        .long   0
        sndh_end
init:
exit:
        rts
play:
        rts
