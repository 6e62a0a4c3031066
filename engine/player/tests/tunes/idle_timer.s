| Timer A runs at its fastest (prescale 4, data 1: 614,400 timeouts a second) with its
| interrupt disabled, as some replays leave a timer they no longer use; play sweeps voice A's
| tone. Nothing listens to the timer, so rendering must not pay for its timeouts.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLIdle timer"
        .asciz  "TC50"
        sndh_end
init:
        bclr    #5,0xFFFFFA07.w        | IERA: timer A disabled
        bclr    #5,0xFFFFFA13.w        | IMRA: and masked
        move.b  #1,0xFFFFFA1F.w        | TADR
        move.b  #1,0xFFFFFA19.w        | TACR: prescale 4
        ym      7, 0x3E
        ym      8, 12
exit:
        rts
play:
        move.w  period(%pc),%d0
        addq.w  #3,%d0
        and.w   #0x3FF,%d0
        lea     period(%pc),%a0
        move.w  %d0,(%a0)
        move.b  #0,ym_select.w
        move.b  %d0,ym_write.w
        lsr.w   #8,%d0
        move.b  #1,ym_select.w
        move.b  %d0,ym_write.w
        rts
period: .word   0x100
