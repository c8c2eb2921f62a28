#pragma once
// Telling a desktop user about trouble with the settings store, who never sees standard
// error.

namespace plat {

// Installs the registry's problem handler: a settings file moved aside because it did not
// parse, one that could not even be moved, and a change that could not be written are
// each shown in a message box (through the user seam) naming the file and the system's
// reason, once per run for each root and kind of problem; the program goes on. Installs the
// profile functions' handler too: a settings file that could not be written is shown the
// same way, once per run for each file. Call once at start, after the QApplication exists
// (each call starts a fresh count).
void report_store_problems_in_message_boxes();

}  // namespace plat
