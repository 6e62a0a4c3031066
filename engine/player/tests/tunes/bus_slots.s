| Instructions whose idle cycles end off the ST's 4-cycle bus slots, for a test that watches
| init step by step: EXG spends 2 idle cycles after its fetch, so the NOP's fetch after it waits
| 2 more for its slot; DBF's idle cycles come before its fetches and join EXG's.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLBus slots"
        .asciz  "TC50"
        sndh_end
init:
        exg     %d0,%d2
        nop
        exg     %d0,%d2
        nop
        moveq   #3,%d1
1:      exg     %d0,%d2
        dbf     %d1,1b
exit:
        rts
play:
        ym      13, 0
        rts
