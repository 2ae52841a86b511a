#pragma once

#include "drill/prints/print_command_line.h"
#include "qtforms/program.h"

namespace qtprints {

// The drill program's print options on the command line (--worksheet,
// --report, --certificate and theirs), read among the shared ones; a
// command line that asks for a print runs its command instead of the
// program.
class PrintOptions final : public qtforms::ProgramOptions
{
public:
    std::size_t read(const std::vector<std::string> &arguments, std::size_t at) override;
    std::string error() const override;
    bool runsAlone() const override;
    int run(const qtforms::CommandLine &line, int &argc, char **argv) override;

private:
    drill::PrintCommandLineReader m_reader;
};

} // namespace qtprints
