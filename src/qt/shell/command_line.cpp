/*
 * Reads argv against a list of known options, builds help text with aligned columns, and turns the
 * result into an exit decision. readCommandLine stops at the first problem and leaves its message
 * in error. answerCommandLine then prints that error or the help, and returns -1 when the program
 * should go on.
 */
#include "qt/shell/command_line.h"

#include <algorithm>
#include <cstdio>

namespace tabrino::qt {

CommandLine readCommandLine(int argc, char** argv, const std::vector<CommandOption>& options, std::size_t maxRest) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // This only sets the flag and reading goes on, so a later error still wins:
        // answerCommandLine checks error first.
        if (word == "--help" || word == "-h") {
            line.help = true;
            continue;
        }
        // A word not starting with '-', or a lone "-", is a plain word. With maxRest 0, as main
        // passes it, the first plain word is an error.
        if (word.size() < 2 || word[0] != '-') {
            if (line.rest.size() == maxRest) {
                line.error = "sobra «" + word + "»";
                return line;
            }
            line.rest.push_back(word);
            continue;
        }
        const auto known =
            std::find_if(options.begin(), options.end(), [&](const CommandOption& o) { return o.name == word; });
        if (known == options.end()) {
            line.error = "opción desconocida «" + word + "»";
            return line;
        }
        if (known->value.empty()) {
            // operator[] inserts an empty value, so has() reports the switch as given.
            line.values[word];
            continue;
        }
        if (i + 1 >= argc) {
            line.error = "falta " + known->value + " después de «" + word + "»";
            return line;
        }
        // The next word is taken as the value even if it starts with '-'; when an option is
        // repeated, the last value wins.
        line.values[word] = argv[++i];
    }
    return line;
}

std::string helpText(const std::string& usage, const std::string& summary, const std::vector<CommandOption>& options,
                     const std::string& footer) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CommandOption& o : options) rows.emplace_back(o.value.empty() ? o.name : o.name + " " + o.value, o.help);
    rows.emplace_back("-h, --help", "muestra esta ayuda y termina");
    std::size_t width = 0;
    // The left column is padded to the longest entry plus two spaces. For example, if "--broker
    // URL" (12 characters) is the longest, every help text starts 16 characters in, after the two
    // leading spaces.
    for (const auto& r : rows) width = std::max(width, r.first.size());
    std::string out = "Uso: " + usage + "\n" + summary + "\n\nOpciones:\n";
    for (const auto& r : rows) out += "  " + r.first + std::string(width - r.first.size() + 2, ' ') + r.second + "\n";
    if (!footer.empty()) out += "\n" + footer + "\n";
    return out;
}

int answerCommandLine(const CommandLine& line, const std::string& program, const std::string& help) {
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s: %s.\nPruebe «%s --help» para ver las opciones.\n", program.c_str(),
                     line.error.c_str(), program.c_str());
        // 2 marks a wrong command line, apart from 0 for the help and -1 for going on.
        return 2;
    }
    if (line.help) {
        std::fputs(help.c_str(), stdout);
        return 0;
    }
    return -1;
}

}  // namespace tabrino::qt
