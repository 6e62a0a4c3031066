| Tunes that misbehave; KIND (--defsym) picks how: 1 init loops forever, 2 init jumps to an
| unmapped address, 3 init runs into empty RAM up to its end, 4 init executes a line-F opcode,
| 5 init stops with every interrupt masked, 6 play executes an illegal instruction, 7 play never
| returns, 8 play writes to the ROM, 9 init calls Malloc for ever, 10 play calls Malloc 256 times
| each time (and plays on), 11 play fills the vectors with odd addresses.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLBad tune"
        .asciz  "TC50"
        sndh_end
init:
        ym      7, 0x3E                | a tone on voice A, so that sound shows before a fault
        ym      0, 0x40
        ym      8, 15
        .if KIND == 1
1:      bra.s   1b
        .elseif KIND == 2
        jmp     0x00F10000
        .elseif KIND == 3
        jmp     0x00200000
        .elseif KIND == 4
        .word   0xF000
        .elseif KIND == 5
        stop    #0x2700
        .elseif KIND == 9
1:      pea     4.w
        move.w  #0x48,-(%sp)
        trap    #1
        addq.l  #6,%sp
        bra.s   1b
        .endif
exit:
        rts
play:
        .if KIND == 6
        illegal
        .elseif KIND == 7
1:      bra.s   1b
        .elseif KIND == 8
        move.w  #1,0x00E00000
        .elseif KIND == 10
        move.w  #255,%d7
1:      pea     4.w
        move.w  #0x48,-(%sp)
        trap    #1
        addq.l  #6,%sp
        dbra    %d7,1b
        .elseif KIND == 11
        lea     8.w,%a0
        move.w  #253,%d0
1:      move.l  #0x00FF0001,(%a0)+
        dbra    %d0,1b
        .endif
        rts
