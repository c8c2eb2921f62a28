#pragma once
// The line-difference engine, driven like a command-line program: run_engine takes an
// argument vector ("diff", options, old file, new file) and writes the differences in the
// normal format, with LF line ends, to the -o file (standard output without -o).
//
// Result of run_engine:
//    0  the files are the same
//    1  the files differ
//    2  trouble: an input could not be opened or read, the output file could not be
//       created or written (or is one of the inputs), storage ran out, or the run was
//       cancelled; after a storage failure or a cancel no output file is left behind
//   -1  usage error (an option outside the accepted set, not exactly two operands)
//
// All state is reset at every call. The engine is entered by one caller at a time: it may
// run on any thread, but never on two at once.

#include <atomic>

namespace engine {

int run_engine(int argc, char** argv);

// Every message the engine shows (errors only) goes through this function; the host sets
// it once. It is called on the thread that runs the engine, which waits until it returns.
// Without one, messages go to standard error.
using MessageFunction = void (*)(const char* text);
void set_message_function(MessageFunction function);

// A program that runs the engine names itself here (nullptr: no name, the default): every
// line the engine writes to standard error, the failures of input files included, then
// begins with the name and ": ".
void set_program_name(const char* name);

// A flag another thread may set to abandon a running comparison (nullptr: none). Once it
// reads true, run_engine stops within about 50 ms wherever it is, frees everything,
// removes an output file it opened, and returns 2. The flag must outlive every call that
// can see it; the engine never writes it.
void set_cancel_flag(const std::atomic<bool>* flag);

}  // namespace engine
