| A volume-toggle digi: an MFP timer set up with Xbtimer flips voice A's volume between 0 and 15
| at every timeout, so the audio is a square wave at half the timer's rate. The test patches the
| parameters after "PARM": timer (0..3 = A..D), control, data and the mixer value for R7.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLTimer digi"
        .asciz  "!V50"
        sndh_end
        .ascii  "PARM"
timer:  .word   0
control: .word  1
data:   .word   100
mixer:  .word   0x3F
level:  .word   15

init:
        moveq   #0,%d1
1:      move.b  %d1,ym_select.w        | tone and noise periods 0
        clr.b   ym_write.w
        addq.b  #1,%d1
        cmp.b   #7,%d1
        bne.s   1b
        move.b  #7,ym_select.w
        move.b  mixer+1(%pc),ym_write.w
        ym      8, 15
        ym      9, 0
        ym      10, 0
        bclr    #3,0xFFFFFA17.w        | automatic end of interrupt: the handler needs no EOI
        pea     handler(%pc)
        move.w  data(%pc),-(%sp)
        move.w  control(%pc),-(%sp)
        move.w  timer(%pc),-(%sp)
        move.w  #31,-(%sp)             | Xbtimer
        trap    #14
        lea     12(%sp),%sp
exit:
play:
        rts

handler:
        move.l  %a0,-(%sp)
        lea     level(%pc),%a0
        eori.b  #15,1(%a0)
        move.b  #8,ym_select.w
        move.b  1(%a0),ym_write.w
        move.l  (%sp)+,%a0
        rte
