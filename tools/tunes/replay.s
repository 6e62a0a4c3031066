| Replay routine of the Torvex tunes. Three voices of patterns; instruments with volume and
| arpeggio tables and delayed vibrato; drums from noise, tone sweeps and the hardware envelope.
| Built with DIGI=1, voice C instead plays 8-bit samples through its volume register from MFP
| timer A. Position-independent: the music data follows the code at `music`, and every address in
| it is an offset from there.
|
| The tune's header (written by the builder) branches to the three entry points below.

	.text
entry:	bra.w	init		| d0 = sub-tune, 1 counted
	bra.w	exit
	bra.w	play

| Music directory: long offsets from `music`.
M_SONGS		= 0		| number of sub-tunes
M_PERIODS	= 4		| 96 tone periods, one per semitone
M_INSTR		= 8		| instrument records, 16 bytes each
M_DRUMS		= 12		| long offsets of drum records
M_VIBRATO	= 16		| 32 signed sine steps
M_SAMPLES	= 20		| DIGI: per sample a long offset and a long length
M_DIGIVOL	= 24		| DIGI: 256 volume steps for the 8-bit sample values
M_SONG		= 28		| long offsets of the songs

| Instrument record.
I_VOL	= 0			| long: volume table, $ff holds the last step, 16 = envelope
I_ARP	= 4			| long: semitone offsets, $80 loops to the first
I_VDELAY = 8
I_VDEPTH = 9
I_VSPEED = 10
I_FLAGS	= 11			| bit 0 tone, bit 1 noise
I_NOISE	= 12

| Channel state.
CH_SEQ	= 0			| next entry of the order list
CH_PAT	= 4			| next byte of the pattern
CH_WAIT	= 8			| ticks until the next event
CH_NOTE	= 10
CH_TRANS = 11
CH_INS	= 12			| instrument record
CH_VPOS	= 16
CH_APOS	= 18
CH_AGE	= 20			| ticks since the note started
CH_ON	= 22
CH_DRUMN = 23			| drum ticks left
CH_DRUM	= 24			| next drum step
CH_SEQ0	= 28			| first entry of the order list
CH_SIZE	= 32

| Variables.
V_SPEED	= 0			| ticks per row
V_MIX	= 2			| mixer being built this tick
V_NOISE	= 3
V_ENVT	= 4			| hardware envelope to restart this tick
V_ENVS	= 5
V_ENVP	= 6
V_PER	= 8			| period table
V_INS	= 12			| instrument records
V_DVOL	= 16			| DIGI: volume steps
V_DPTR	= 20			| DIGI: next sample byte
V_DEND	= 24			| DIGI: end of the sample
V_CHAN	= 28
V_SIZE	= V_CHAN+3*CH_SIZE

YM_SELECT = 0xffff8800
YM_WRITE  = 0xffff8802

| Pattern commands; 0 to $5f are notes, $60 to $7f select an instrument.
P_REST	= 0x80
P_DRUM	= 0x81
P_TIE	= 0x82
P_DIGI	= 0x83
P_END	= 0xff

init:	movem.l	d0-d7/a0-a6,-(sp)
	lea	vars(pc),a6
	lea	music(pc),a5
	move.w	#V_SIZE-1,d1
	move.l	a6,a0
1:	clr.b	(a0)+
	dbf	d1,1b
	move.l	M_PERIODS(a5),d1
	lea	0(a5,d1.l),a0
	move.l	a0,V_PER(a6)
	move.l	M_INSTR(a5),d1
	lea	0(a5,d1.l),a0
	move.l	a0,V_INS(a6)
	move.l	M_SONGS(a5),d1
	tst.w	d0
	beq.s	2f
	cmp.w	d1,d0
	bls.s	3f
2:	moveq	#1,d0
3:	subq.w	#1,d0
	lsl.w	#2,d0
	move.l	M_SONG(a5,d0.w),d1
	lea	0(a5,d1.l),a0		| song: speed, then three order lists
	move.w	(a0)+,V_SPEED(a6)
	lea	V_CHAN(a6),a4
	moveq	#2,d7
4:	move.l	(a0)+,d1
	lea	0(a5,d1.l),a1
	move.l	a1,CH_SEQ(a4)
	move.l	a1,CH_SEQ0(a4)
	move.l	V_INS(a6),CH_INS(a4)
	move.l	a0,-(sp)
	bsr	next_pattern
	move.l	a0,CH_PAT(a4)
	move.l	(sp)+,a0
	lea	CH_SIZE(a4),a4
	dbf	d7,4b
	bsr	silence
.ifdef DIGI
	bsr	start_digi
.endif
	movem.l	(sp)+,d0-d7/a0-a6
	rts

exit:	movem.l	d0-d7/a0-a6,-(sp)
.ifdef DIGI
	bclr	#5,0xfffffa07.w		| timer A off
	bclr	#5,0xfffffa13.w
	clr.b	0xfffffa19.w
.endif
	bsr	silence
	movem.l	(sp)+,d0-d7/a0-a6
	rts

silence:
	moveq	#8,d0
	moveq	#0,d1
	bsr	ym_write
	moveq	#9,d0
	bsr	ym_write
	moveq	#10,d0
	bsr	ym_write
	moveq	#7,d0
	move.b	#0xff,d1
	bra	ym_write

| d0 = register, d1 = value. Masked, so a sample write cannot come between select and write.
ym_write:
	move.w	sr,-(sp)
	or.w	#0x0700,sr
	move.b	d0,YM_SELECT.w
	move.b	d1,YM_WRITE.w
	move.w	(sp)+,sr
	rts

play:	movem.l	d0-d7/a0-a6,-(sp)
	lea	vars(pc),a6
	lea	music(pc),a5
	move.b	#0x3f,V_MIX(a6)
	clr.b	V_ENVT(a6)
	lea	V_CHAN(a6),a4
	moveq	#0,d7
1:	bsr	channel_tick
	lea	CH_SIZE(a4),a4
	addq.w	#1,d7
	cmp.w	#3,d7
	blo.s	1b
	moveq	#6,d0
	move.b	V_NOISE(a6),d1
	bsr	ym_write
	moveq	#7,d0
	move.b	V_MIX(a6),d1
	or.b	#0xc0,d1
	bsr	ym_write
	tst.b	V_ENVT(a6)
	beq.s	2f
	moveq	#11,d0
	move.b	V_ENVP+1(a6),d1
	bsr	ym_write
	moveq	#12,d0
	move.b	V_ENVP(a6),d1
	bsr	ym_write
	moveq	#13,d0
	move.b	V_ENVS(a6),d1
	bsr	ym_write
2:	movem.l	(sp)+,d0-d7/a0-a6
	rts

| a4 = channel, d7 = its number.
channel_tick:
	subq.w	#1,CH_WAIT(a4)
	bgt.s	1f
	bsr	next_event
1:
.ifdef DIGI
	cmp.w	#2,d7			| voice C belongs to the samples
	beq.s	9f
.endif
	tst.b	CH_DRUMN(a4)
	bne	drum_tick
	tst.b	CH_ON(a4)
	bne.s	instrument_tick
	moveq	#0,d1
	bra	write_volume
9:	rts

instrument_tick:
	move.l	CH_INS(a4),a0
	move.l	I_VOL(a0),d0
	lea	0(a5,d0.l),a1
	move.w	CH_VPOS(a4),d0
	move.b	0(a1,d0.w),d6
	cmp.b	#0xff,d6
	bne.s	1f
	move.b	-1(a1,d0.w),d6		| hold the last step
	bra.s	2f
1:	addq.w	#1,CH_VPOS(a4)
2:	move.l	I_ARP(a0),d0
	lea	0(a5,d0.l),a1
	move.w	CH_APOS(a4),d0
	move.b	0(a1,d0.w),d2
	cmp.b	#0x80,d2
	bne.s	3f
	moveq	#0,d0
	move.b	(a1),d2
3:	addq.w	#1,d0
	move.w	d0,CH_APOS(a4)
	add.b	CH_NOTE(a4),d2
	ext.w	d2
	bpl.s	4f
	moveq	#0,d2
4:	cmp.w	#95,d2
	bls.s	5f
	moveq	#95,d2
5:	add.w	d2,d2
	move.l	V_PER(a6),a1
	move.w	0(a1,d2.w),d3
	bsr	vibrato
	bsr	write_period
	btst	#0,I_FLAGS(a0)
	beq.s	6f
	bclr	d7,V_MIX(a6)
6:	btst	#1,I_FLAGS(a0)
	beq.s	7f
	move.b	I_NOISE(a0),V_NOISE(a6)
	moveq	#3,d0
	add.w	d7,d0
	bclr	d0,V_MIX(a6)
7:	move.b	d6,d1
	bra	write_volume

| a0 = instrument, d3 = period: adds the instrument's delayed vibrato to d3.
vibrato:
	move.w	CH_AGE(a4),d0
	addq.w	#1,CH_AGE(a4)
	moveq	#0,d4
	move.b	I_VDELAY(a0),d4
	sub.w	d4,d0
	bcs.s	1f			| still inside the delay
	move.b	I_VDEPTH(a0),d4
	beq.s	1f
	moveq	#0,d5
	move.b	I_VSPEED(a0),d5
	mulu	d5,d0
	lsr.w	#2,d0
	and.w	#31,d0
	move.l	M_VIBRATO(a5),d5
	lea	0(a5,d5.l),a1
	move.b	0(a1,d0.w),d0
	ext.w	d0
	muls	d4,d0
	muls	d3,d0
	moveq	#14,d5
	asr.l	d5,d0
	add.w	d0,d3
1:	rts

drum_tick:
	move.l	CH_DRUM(a4),a0
	move.b	(a0)+,d6		| volume
	move.b	(a0)+,d2		| noise period, 0 for none
	move.w	(a0)+,d3		| tone period, 0 for none
	move.l	a0,CH_DRUM(a4)
	subq.b	#1,CH_DRUMN(a4)
	tst.b	d2
	beq.s	1f
	move.b	d2,V_NOISE(a6)
	moveq	#3,d0
	add.w	d7,d0
	bclr	d0,V_MIX(a6)
1:	tst.w	d3
	beq.s	2f
	bsr	write_period
	bclr	d7,V_MIX(a6)
2:	move.b	d6,d1
	bra	write_volume

| d3 = period for voice d7.
write_period:
	move.w	d7,d0
	add.w	d0,d0
	move.b	d3,d1
	bsr	ym_write
	addq.w	#1,d0
	move.w	d3,d1
	lsr.w	#8,d1
	bra	ym_write

| d1 = volume for voice d7.
write_volume:
	moveq	#8,d0
	add.w	d7,d0
	bra	ym_write

| Reads pattern bytes up to the next event that takes time.
next_event:
	move.l	CH_PAT(a4),a0
1:	moveq	#0,d0
	move.b	(a0)+,d0
	cmp.b	#P_END,d0
	bne.s	2f
	bsr	next_pattern
	bra.s	1b
2:	cmp.b	#0x60,d0
	blo.s	ev_note
	cmp.b	#0x80,d0
	blo.s	ev_instrument
	cmp.b	#P_REST,d0
	beq.s	ev_rest
	cmp.b	#P_DRUM,d0
	beq.s	ev_drum
	cmp.b	#P_DIGI,d0
	beq	ev_digi
	bra.s	ev_duration		| a tie: the sound goes on

ev_instrument:
	sub.b	#0x60,d0
	lsl.w	#4,d0
	move.l	V_INS(a6),a1
	lea	0(a1,d0.w),a1
	move.l	a1,CH_INS(a4)
	bra.s	1b

ev_note:
	add.b	CH_TRANS(a4),d0
	move.b	d0,CH_NOTE(a4)
	clr.w	CH_VPOS(a4)
	clr.w	CH_APOS(a4)
	clr.w	CH_AGE(a4)
	st	CH_ON(a4)
	clr.b	CH_DRUMN(a4)
	bra.s	ev_duration

ev_rest:
	sf	CH_ON(a4)
	clr.b	CH_DRUMN(a4)
	bra.s	ev_duration

ev_drum:
	moveq	#0,d0
	move.b	(a0)+,d0
	lsl.w	#2,d0
	move.l	M_DRUMS(a5),d1
	lea	0(a5,d1.l),a1
	move.l	0(a1,d0.w),d1
	lea	0(a5,d1.l),a1		| ticks, envelope flag, shape, 0, envelope period
	move.b	(a1),CH_DRUMN(a4)
	tst.b	1(a1)
	beq.s	1f
	st	V_ENVT(a6)
	move.b	2(a1),V_ENVS(a6)
	move.w	4(a1),V_ENVP(a6)
1:	addq.l	#6,a1
	move.l	a1,CH_DRUM(a4)
	sf	CH_ON(a4)

ev_duration:
	moveq	#0,d1
	move.b	(a0)+,d1
	mulu	V_SPEED(a6),d1
	move.w	d1,CH_WAIT(a4)
	move.l	a0,CH_PAT(a4)
	rts

ev_digi:
	moveq	#0,d0
	move.b	(a0)+,d0
.ifdef DIGI
	lsl.w	#3,d0
	move.l	M_SAMPLES(a5),d1
	lea	0(a5,d1.l),a1
	move.l	0(a1,d0.w),d1		| offset
	lea	0(a5,d1.l),a2
	move.l	4(a1,d0.w),d1		| length
	lea	0(a2,d1.l),a3
	move.w	sr,-(sp)
	or.w	#0x0700,sr
	move.l	a2,V_DPTR(a6)
	move.l	a3,V_DEND(a6)
	move.w	(sp)+,sr
.endif
	bra.s	ev_duration

| Takes the next entry of the order list: a0 = its pattern, with its transposition set.
next_pattern:
	move.l	CH_SEQ(a4),a1
	move.l	(a1)+,d1
	bpl.s	1f
	move.l	(a1),d1			| end: jump back to the loop entry
	move.l	CH_SEQ0(a4),a1
	add.l	d1,a1
	move.l	(a1)+,d1
1:	move.w	(a1)+,d0
	move.b	d0,CH_TRANS(a4)
	move.l	a1,CH_SEQ(a4)
	lea	0(a5,d1.l),a0
	rts

.ifdef DIGI
| Timer A at 2,457,600 / 4 / 80 = 7,680 Hz plays the samples on voice C.
DIGI_DATA = 80

start_digi:
	move.l	M_DIGIVOL(a5),d1
	lea	0(a5,d1.l),a0
	move.l	a0,V_DVOL(a6)
	moveq	#7,d0			| voice C: tone and noise off, its level is the sample
	move.b	#0xff,d1
	bsr	ym_write
	moveq	#4,d0
	moveq	#0,d1
	bsr	ym_write
	moveq	#5,d0
	bsr	ym_write
	move.w	sr,-(sp)
	or.w	#0x0700,sr
	lea	timer_a(pc),a0
	move.l	a0,0x134.w
	clr.b	0xfffffa19.w
	move.b	#DIGI_DATA,0xfffffa1f.w
	move.b	#1,0xfffffa19.w		| delay mode, prescaler 4
	bset	#5,0xfffffa07.w
	bset	#5,0xfffffa13.w
	move.w	(sp)+,sr
	rts

timer_a:
	movem.l	d0/a0-a1,-(sp)
	lea	vars(pc),a1
	move.l	V_DPTR(a1),a0
	cmp.l	V_DEND(a1),a0
	bhs.s	1f
	moveq	#0,d0
	move.b	(a0)+,d0
	move.l	a0,V_DPTR(a1)
	move.l	V_DVOL(a1),a0
	move.b	0(a0,d0.w),d0
	move.b	#10,YM_SELECT.w
	move.b	d0,YM_WRITE.w
1:	movem.l	(sp)+,d0/a0-a1
	bclr	#5,0xfffffa0f.w		| in service: software end of interrupt
	rte
.endif

	.even
vars:	.space	V_SIZE
	.even
music:
