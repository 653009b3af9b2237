#pragma once
// The terminal the program writes to. Our texts are UTF-8 ("Órgãos Públicos"); on Linux the
// terminal takes them as they are, and nothing here does anything.

namespace manad::common {

// Makes the Windows console show UTF-8 text, and keeps the bytes that go to a file or a pipe
// the same as on Linux (LF line ends, no conversion). Call once, before any output.
// Never throws.
void useUtf8Console() noexcept;

}  // namespace manad::common
