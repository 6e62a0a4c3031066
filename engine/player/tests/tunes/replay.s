| Play writes the YM's R13 once per call, so the rate of R13 writes is the replay rate.
| TAG (--defsym) picks the replay tag: 1 TC50, 2 TC200, 3 !V50, 4 none, 5 TA120, 6 TD100,
| 7 TC960, 8 TC49.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLReplay rate"
        .if TAG == 1
        .asciz  "TC50"
        .elseif TAG == 2
        .asciz  "TC200"
        .elseif TAG == 3
        .asciz  "!V50"
        .elseif TAG == 5
        .asciz  "TA120"
        .elseif TAG == 6
        .asciz  "TD100"
        .elseif TAG == 7
        .asciz  "TC960"
        .elseif TAG == 8
        .asciz  "TC49"
        .endif
        sndh_end
init:
exit:
        rts
play:
        ym      13, 0
        rts
