/*
 * Turns one action argument into the words of a runner command. A short form (no blank before its
 * first colon) is rewritten by its verb, with a WINDOW/ELEMENT target turned into WINDOW.ELEMENT,
 * or split at its colons. A full runner line, or a colon-less word that matches no verb, goes to
 * the runner's own splitter, which also sets the error.
 */
#include "action_words.h"

#include "script/words.h"

namespace tabrino::shot {

namespace {

// "[WINDOW/]ELEMENT", the short form's target, as the runner's WINDOW.ELEMENT.
std::string target(const std::string& s) {
    // With no slash the element is taken to be on Form1: "gollocal" gives "Form1.gollocal" and
    // "configuracion/Text1" gives "configuracion.Text1".
    const auto slash = s.find('/');
    return slash == std::string::npos ? "Form1." + s : s.substr(0, slash) + "." + s.substr(slash + 1);
}

}  // namespace

std::optional<std::vector<std::string>> actionWords(const std::string& action, std::string& error) {
    const auto colon = action.find(':');
    const std::string verb = action.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : action.substr(colon + 1);
    // Any blank before the first colon marks a full runner line, so "type W.E a:b" is never cut at
    // its colon.
    const bool shortForm = verb.find(' ') == std::string::npos;
    if (shortForm) {
        // This compares the whole action, so "yes:x" is not an answer.
        if (action == "yes" || action == "no") return std::vector<std::string>{"answer", action};
        if (verb == "reply") return std::vector<std::string>{"answer", "input", arg};
        if (verb == "click" || verb == "dblclick") return std::vector<std::string>{verb, target(arg)};
        // "wait" or "wait:" waits one second.
        if (verb == "wait") return std::vector<std::string>{"wait", arg.empty() ? "1" : arg};
        if (verb == "check") return std::vector<std::string>{"check", target(arg), "on"};
        if (verb == "type") {
            // Without a second colon, "type:Text1" falls through to the generic split and yields
            // {"type", "Text1"}.
            const auto textAt = arg.find(':');
            if (textAt != std::string::npos)
                return std::vector<std::string>{"type", target(arg.substr(0, textAt)), arg.substr(textAt + 1)};
        }
        // The tool's own commands, and a runner command without blanks.
        if (colon != std::string::npos) {
            std::vector<std::string> words{verb};
            std::string rest = arg;
            // browser:LABEL:WxH:PATH keeps its three parts.
            for (std::size_t at; verb == "browser" && (at = rest.find(':')) != std::string::npos && words.size() < 3;
                 rest = rest.substr(at + 1))
                words.push_back(rest.substr(0, at));
            words.push_back(rest);
            return words;
        }
    }
    return script::splitWords(action, error);
}

}  // namespace tabrino::shot
