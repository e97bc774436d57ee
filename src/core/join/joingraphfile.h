#pragma once

// The join's filter graph on the command line, or through a work file once it grows long.
// Internal to the join plan (joinplan.cpp and the files of its methods).

#include "core/join/joinplan.h"

namespace qor::joining {

// Linux takes at most 131,072 bytes in one argument; a graph past this many bytes (about 500
// matching clips, or 100 that are brought to one picture) goes through a file instead.
inline constexpr qsizetype LongestGraphArgument = 32 * 1024;

// "-filter_complex \"<graph>\"" while the graph is short; else "-filter_complex_script \"<file>\"",
// the graph written to qorjoin-graph.txt in the work folder, which the plan writes first and
// removes with its other work files.
CommandLine filterGraphOption(const QString &graph, const QString &workFolder, JoinPlan &plan);
// The same file alone: its path once the graph is written to it, empty while the graph fits in an argument.
QString graphFileFor(const QString &graph, const QString &workFolder, JoinPlan &plan);

} // namespace qor::joining
