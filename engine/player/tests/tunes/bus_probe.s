| Init probes the address space with its own bus error handler, which resumes at a5 on the stack
| kept in a6. Bits 0..6: places that must answer; bits 8..11: accesses that must raise a bus
| error. The result goes to R11 (bits 0..7) and R12 (bits 8..15).
        .include "sndh.inc"
        sndh_start
        .asciz  "TITLBus probe"
        .asciz  "TC50"
        sndh_end

        .macro  answers insn, bit
        lea     1f(%pc),%a5
        \insn
        bset    #\bit,%d7
1:
        .endm

        .macro  faults insn, bit
        lea     1f(%pc),%a5
        \insn
        bra.s   2f
1:      bset    #\bit,%d7
2:
        .endm

init:
        moveq   #0,%d7
        move.l  0x8.w,%d6
        lea     bus_error(%pc),%a0
        move.l  %a0,0x8.w
        movea.l %sp,%a6
        answers "tst.b 0x3FFFFF", 0                | the top of 4 MiB of RAM
        answers "tst.b 0xE00000", 1                | the ROM
        answers "tst.w 0xFFFF8240.w", 2            | the palette
        answers "tst.b 0xFFFF8800.w", 3            | the YM
        answers "tst.b 0xFFFFFA01.w", 4            | the MFP
        answers "tst.b 0xFFFF8901.w", 5            | DMA sound
        answers "tst.b 0xFFFFFC00.w", 6            | the keyboard ACIA
        faults  "tst.b 0x400000", 8                | above RAM
        faults  "tst.b 0xFFFF8A00.w", 9            | no blitter
        faults  "tst.b 0xD00000", 10               | nothing there
        faults  "move.b %d0,0xE00000", 11          | the ROM is not written
        move.l  %d6,0x8.w
        probe_result

bus_error:
        movea.l %a6,%sp
        jmp     (%a5)
