// Exports one function by ordinal only, for the loader's import-by-ordinal test.
extern "C" {
void _pei386_runtime_relocator() {}
int Seven() {
  return 7;
}
int __stdcall OrdinalEntry(void*, unsigned long, void*) {
  return 1;
}
}
