#pragma once
// A scenario written as one string, cut into the runner's lines.
#include <string>
#include <vector>

namespace tabrino::test {

inline std::vector<std::string> scriptLines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

}  // namespace tabrino::test
