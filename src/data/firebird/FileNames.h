#pragma once
// File names with accents: the client library turns a database's UTF-8 file name into the
// process's character set, so that set must be UTF-8.

namespace manad::fb {

// Makes the process's LC_CTYPE the environment's when it is UTF-8, else C.UTF-8, so that a
// database path with accents reaches the file system as the system gave it. Call it once at
// start-up, before any thread and any connection. Returns whether LC_CTYPE is UTF-8 after it.
// Never throws.
bool useUtf8FileNames() noexcept;

}  // namespace manad::fb
