#include "qtforms/program.h"

#include <cstring>

namespace qtforms {

CommandLine parseCommandLine(int argc, char **argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version" || arg == "-v") {
            line.showVersion = true;
        } else if (arg == "--help" || arg == "-h") {
            line.showHelp = true;
        } else if (arg == "--quit-when-shown") {
            line.quitWhenShown = true;
        } else if (arg == "--program-dir" && i + 1 < argc) {
            line.programDir = argv[++i];
        } else if (arg.rfind("--program-dir=", 0) == 0) {
            line.programDir = arg.substr(std::strlen("--program-dir="));
        } else if (arg.rfind("-", 0) == 0 && arg.rfind("-platform", 0) != 0
                   && arg.rfind("-style", 0) != 0) {
            line.error = "unknown option " + arg;
        }
    }
    return line;
}

std::string usageText(const std::string &program, const std::string &summary)
{
    return "Usage: " + program + " [options]\n" + summary
        + "\n\n"
          "Options:\n"
          "  --program-dir DIR   take the data, picture, sound and help files from DIR\n"
          "                      instead of the directory of the executable\n"
          "  --version           print the version and exit\n"
          "  --help              print this help and exit\n"
          "\n"
          "Environment:\n"
          "  NUMARO_WINDOWS_DIR  directory of the settings file NUMARO.DAT\n"
          "                      (default: $XDG_CONFIG_HOME/numaro3, or ~/.config/numaro3)\n"
          "  FORMS_AUTOMATION=1  read automation commands from standard input\n";
}

} // namespace qtforms
