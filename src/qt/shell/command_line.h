#pragma once
// The options of the program and its tools, read before any window or
// display is asked for: `--help` answers on a machine without a screen, and
// an option nobody knows is refused instead of being taken for a folder or
// ignored.
#include <map>
#include <string>
#include <vector>

namespace tabrino::qt {

struct CommandOption {
    std::string name;   // "--feed"
    std::string value;  // what follows it, for the help ("PUERTO"); empty for a switch
    std::string help;   // one line, in Spanish
};

struct CommandLine {
    std::string error;                          // in Spanish; empty when the line was understood
    bool help = false;                          // --help or -h
    std::map<std::string, std::string> values;  // option given -> its value ("" for a switch)
    std::vector<std::string> rest;              // words that are not options

    bool has(const std::string& option) const { return values.count(option) != 0; }
};

// `maxRest` words that are not options are taken; more is an error.
CommandLine readCommandLine(int argc, char** argv, const std::vector<CommandOption>& options, std::size_t maxRest);

// "Uso: USAGE", the summary, then every option (and --help) on one line each.
std::string helpText(const std::string& usage, const std::string& summary, const std::vector<CommandOption>& options,
                     const std::string& footer = {});

// Prints the help and returns 0, or the error with a pointer to --help on
// standard error and returns 2; -1 when the program is to go on.
int answerCommandLine(const CommandLine& line, const std::string& program, const std::string& help);

}  // namespace tabrino::qt
