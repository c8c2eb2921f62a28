#pragma once
// Lines of the analysis results pane.

#include <string>
#include <vector>

namespace tabrix {

// The lines AddBreakLine puts between two reports: " ", 80 dashes and " ", but nothing
// into a pane that holds no line yet.
std::vector<std::string> BreakLines(int paneLineCount);

}  // namespace tabrix
