#pragma once
// The line-difference engine, driven like a command-line program: run_engine takes an
// argument vector ("diff", options, old file, new file) and writes the differences in the
// normal format to the -o file (standard output without -o).
//
// Result: 0 same, 1 different, 2 trouble, -1 usage error. All state is reset at every
// call; the engine must not be entered from two threads at once.

namespace engine {

int run_engine(int argc, char** argv);

// Every message the engine shows (errors only) goes through this function; the host sets
// it once. Without one, messages go to standard error.
using MessageFunction = void (*)(const char* text);
void set_message_function(MessageFunction function);

}  // namespace engine
