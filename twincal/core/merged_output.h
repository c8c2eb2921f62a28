#pragma once
// The merged text: file 1 with every difference block replaced by the side the user took,
// written to a file (with a backup of what was there) or printed.
//
// A file is replaced only once the whole merged text is written and synced: on any
// failure the target and its backup stay as they were and no half-written file is left.
// Lines are written byte for byte as they are in the file each comes from, each with its
// own line end (LF or CR LF); the last line of a file written without a line end stays so
// when it is the last merged line.

#include <cstdint>
#include <string>
#include <string_view>

#include "twincal/core/file_side.h"
#include "twincal/core/printing.h"

namespace twincal {

// The target text that names the printer (compared without regard to case).
inline constexpr std::string_view PRINTER_TARGET = "PRN:";
bool is_printer_target(std::string_view target);

// Where assembled lines go.
class merged_output {
 public:
  virtual ~merged_output() = default;
  // One merged line (without its line end), the line end it has in its file ("\n", "\r\n",
  // or empty for a last line without one) and its 0-based number; false ends the assembly
  // with failure.
  virtual bool emit_line(std::string_view line, std::string_view line_end, int32_t counter) = 0;
  // Called before emit_line for a line taken from a difference block: line `line_index`
  // of side `from`, in block `block`.
  virtual void block_line(pane from, int32_t block, int32_t line_index) {
    (void)from;
    (void)block;
    (void)line_index;
  }
};

// Produces the merged lines in order through output.emit_line. Reports a block that
// reaches beyond its file's end once ("There was an error in file differences.\nPlease
// check the output file") and cuts it there. False when an emit_line failed.
bool assemble_merged(merged_output& output);

// The Write and Print commands. The target is a path or "PRN:" (then `printer` prints; a
// null printer prints nothing). Checks that a comparison exists and every block with lines
// on both sides is decided, keeps the previous output as "<name>.bak", writes. Every
// failure is shown through show_message. Returns true when something was written or
// printed.
bool write_merged(const std::string& target, print_sink* printer = nullptr);

// The backup name: the target's folder and base name with the extension "bak".
std::string backup_name(const std::string& target);

// The line end given to a line that had none in its file but is followed by another in the
// merged file: "\r\n" when file 1's first line ended in CR LF, "\n" otherwise.
std::string_view merged_line_end();

}  // namespace twincal
