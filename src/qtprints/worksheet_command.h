#pragma once

#include <string>

namespace drill {
struct PrintCommandLine;
}

namespace qtprints {

// numaro3 --worksheet TOPIC [--count N] [--seed S] [--no-answers |
// --answers-only] --output FILE: writes a worksheet without opening a window
// (also without any display) and writes nothing else; never into
// programDir or the folder of the shipped files. Returns the exit status:
// 0 done, 2 an output that is refused, 1 an output file that cannot be
// written; each failure with a message on standard error.
int runWorksheetCommand(const drill::PrintCommandLine &print, const std::string &programDir,
                        int &argc, char **argv);

} // namespace qtprints
