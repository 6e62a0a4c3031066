| Accesses to the YM whose cost on an ST is measured, for a test that watches init step by step;
| a write to RAM last, which waits for nothing.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLYM wait states"
        .asciz  "TC50"
        sndh_end
init:
        lea     0xFFFF8800.w,%a1
        lea     scratch(%pc),%a2
        moveq   #0,%d0
        moveq   #0,%d1
        moveq   #0,%d2
        moveq   #0,%d3
        move.b  %d1,(%a1)
        move.w  %d1,(%a1)
        move.l  %d1,(%a1)
        movep.w %d1,0(%a1)
        movep.l %d1,0(%a1)
        movem.l %d1-%d3,(%a1)
        clr.b   (%a1)
        move.b  %d1,(%a2)
        nop
exit:
        rts
play:
        ym      13, 0
        rts
scratch:
        .word   0
