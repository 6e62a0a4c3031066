| Timer B in event-count mode with data 1: one interrupt per display line. The handler writes
| the YM's R12, so the trace counts lines; play writes R13 once per call.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLDisplay lines"
        .asciz  "TC50"
        sndh_end
init:
        bclr    #3,0xFFFFFA17.w        | automatic end of interrupt
        pea     handler(%pc)
        move.w  #1,-(%sp)              | data
        move.w  #8,-(%sp)              | event count
        move.w  #1,-(%sp)              | timer B
        move.w  #31,-(%sp)             | Xbtimer
        trap    #14
        lea     12(%sp),%sp
exit:
        rts
play:
        ym      13, 0
        rts
handler:
        move.b  #12,ym_select.w
        clr.b   ym_write.w
        rte
