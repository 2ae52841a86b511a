/*
 * Connects the drill program's print options to the shared program options. Every argument goes to
 * one PrintCommandLineReader. error, runsAlone and run each ask that reader's finish() again for
 * the parsed line instead of keeping a copy. run then sends the line to the worksheet, class or
 * report command, together with the program folder taken from the shared command line.
 */
#include "qtprints/print_options.h"

#include "qtprints/class_command.h"
#include "qtprints/report_command.h"
#include "qtprints/worksheet_command.h"

namespace qtprints {

std::size_t PrintOptions::read(const std::vector<std::string> &arguments, std::size_t at)
{
    return m_reader.read(arguments, at);
}

std::string PrintOptions::error() const
{
    return m_reader.finish().error;
}

bool PrintOptions::runsAlone() const
{
    const drill::ParsedPrintCommandLine parsed = m_reader.finish();
    // A print runs alone only when the arguments parsed without error and named a print. A parse
    // error leaves the program to report it through error().
    return parsed.error.empty() && parsed.line.print != drill::PrintCommandLine::Print::None;
}

int PrintOptions::run(const qtforms::CommandLine &line, int &argc, char **argv)
{
    const drill::PrintCommandLine print = m_reader.finish().line;
    const std::string programDir = qtforms::programDirectory(line);
    switch (print.print) {
    case drill::PrintCommandLine::Print::Worksheet:
        return runWorksheetCommand(print, programDir, argc, argv);
    case drill::PrintCommandLine::Print::Class:
        return runClassCommand(print, programDir, argc, argv);
    // Every other kind goes to the report command, which tells a report from a certificate by
    // itself.
    default:
        return runReportCommand(print, programDir, argc, argv);
    }
}

} // namespace qtprints
