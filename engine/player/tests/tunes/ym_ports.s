| Reaches the YM through every kind of access a replay uses, a1 = 0xFFFF8800: bytes at the odd
| addresses, movep at even and odd offsets, words; reads both ports back, and reads the PSG as
| TOS leaves it. The test reads the registers from the trace.
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLYM ports"
        .asciz  "TC50"
        sndh_end
init:
        lea     ym_select.w,%a1
        move.b  (%a1),%d2                 | R11 = what TOS leaves selected: R14, port A
        move.b  #7,(%a1)                  | R12 = the mixer as TOS leaves it
        move.b  (%a1),%d3
        move.b  #11,(%a1)
        move.b  %d2,2(%a1)
        move.b  #12,(%a1)
        move.b  %d3,2(%a1)
        moveq   #0,%d1
        move.b  #0x5A,%d6
        move.b  %d1,1(%a1)                | R0 = 0x5A through 0xFF8801 and 0xFF8803
        move.b  %d6,3(%a1)
        move.w  #0x02A5,%d0
        movep.w %d0,0(%a1)                | R2 = 0xA5 through 0xFF8800 and 0xFF8802
        move.w  #0x043C,%d0
        movep.w %d0,1(%a1)                | R4 = 0x3C through 0xFF8801 and 0xFF8803
        move.w  #0x0600,(%a1)             | R6 = 0x11: a word reaches the YM through its upper byte
        move.w  #0x1155,2(%a1)
        move.b  #8,0xFD(%a1)              | R8 = 9 through the mirrors at 0xFF88FD and 0xFF88FF
        move.b  #9,0xFF(%a1)
        move.b  #10,(%a1)                 | R10 = R8 read back at the select address
        move.b  #8,(%a1)
        move.b  (%a1),%d0
        move.b  #10,(%a1)
        move.b  %d0,2(%a1)
        move.b  #7,(%a1)                  | R7 = 0xFF: the data port reads 0xFF, so this
        move.b  #0x38,2(%a1)              | read-modify-write shuts every voice
        andi.b  #0xFF,0xFFFF8802.w
exit:
        rts
play:
        lea     ym_select.w,%a1
        move.b  #13,1(%a1)
        move.b  #0,3(%a1)
        rts
