#pragma once

namespace qtforms {
struct CommandLine;
}

namespace qtprints {

// numaro3 --worksheet TOPIC [--count N] [--seed S] [--no-answers] --output FILE:
// writes a worksheet without opening a window (also without any display)
// and writes nothing else. Returns the exit status: 0 done, 2 a topic,
// count or seed that is not accepted, 1 an output file that cannot be
// written; each failure with a message on standard error.
int runWorksheetCommand(const qtforms::CommandLine &line, int &argc, char **argv);

} // namespace qtprints
