/* Nothing in the DLL unwinds: the frame tables that the prebuilt libraries' objects bring are
   dropped, not kept in a section of their own. */
SECTIONS
{
  /DISCARD/ : { *(.eh_frame*) }
}
INSERT BEFORE .eh_frame;
