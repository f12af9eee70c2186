// AddressSanitizer defaults built into every fuzzer, so they hold however it is started; options
// given in ASAN_OPTIONS still override them.
//
// ASan records the call stack of every allocation and release in a depot that is never emptied.
// Its fast unwinder follows frame pointers, and Qt, the C++ library and Exiv2 as the system
// ships them are built without: stacks taken inside them end in whatever the stack held, so
// nearly every allocation made through Qt is recorded as a new stack. The depot then grows with
// every input (about 10 KB per run of the album loader, 875,000 stacks after 3,000 runs of
// the same inputs) until a long run reaches its memory limit. The unwinder that reads the
// unwinding tables records each stack once and gives release and leak reports correct stacks;
// a run of the album loader costs about 2.5 times the processor time for it.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
