| TC200, and every 3rd play call runs for 1.5 replay periods (60,000 cycles against 40,107): a
| timeout that comes while play still runs must not be lost. Play writes R13 once per call.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLSlow play"
        .asciz  "TC200"
        sndh_end
init:
exit:
        rts
play:
        ym      13, 0
        lea     count(%pc),%a0
        subq.w  #1,(%a0)
        bne.s   1f
        move.w  #3,(%a0)
        move.w  #5000,%d0
2:      dbf     %d0,2b
1:      rts
count:  .word   3
