#pragma once
// One scenario file run from a fresh program with fake services.
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "actions/keyboard.h"
#include "app/program.h"
#include "assembly/match.h"
#include "league/results_switch.h"
#include "platform/fake/fakes.h"
#include "table/pairing_desk.h"

namespace tabrino::script {

struct Outcome {
    bool passed = true;
    int line = 0;
    std::string message;  // what was expected, what was found
};

class Scenario {
public:
    Scenario();
    ~Scenario();
    FakeStorage& storage() { return fake_.storage; }
    const FakeDialogs& dialogs() const { return fake_.dialogs; }
    FakeProcess& process() { return fake_.process; }
    // The program of the run under way, nullptr before "start" or after "crash".
    Program* running() const { return match_ ? &match_->program : nullptr; }
    const FakeSounds& sounds() const { return fake_.sounds; }
    // Runs every line; stops at the first failure.
    Outcome run(const std::vector<std::string>& lines);
    // The whole state at the end: variables and every window's elements.
    void dump(std::ostream& out) const;

private:
    // Throws Failure for anything that does not hold.
    void command(const std::vector<std::string>& w);
    void check(const std::vector<std::string>& w);
    void checkElement(const std::string& target, const std::string& value);
    void checkWindow(const std::string& window, const std::string& what, const std::string& value);
    void monitors(const std::vector<std::string>& w);

    Program& program();
    void requireWindowName(const std::string& name) const;
    // The element of a live window, or nullptr when the window is absent.
    Element* element(const std::string& target, bool mustExist);
    void pointer(Window& w, float x, float y, bool dbl);
    void advance(int seconds);
    void press(const actions::Chord& key, actions::Press how);

    // A new run on the same machine: what it keeps on disk survives.
    void startRun();
    // The officials' devices of this run: pairing, their actions and what they heard.
    void device(const std::vector<std::string>& w);
    void endRun();

    FakeServices fake_;
    // Results for a league: kept in memory across runs, never connecting.
    league::MemoryStore resultsStore_;
    std::unique_ptr<league::IdleLink> resultsLink_;
    std::unique_ptr<league::ResultsSwitch> results_;
    std::unique_ptr<Match> match_;
    int runs_ = 0;
    // The keys of a machine where none were ever saved.
    actions::KeyMap keys_ = actions::KeyMap::defaults();
    std::map<std::string, WindowState> beforeMinimize_;

    // The officials' table of the run (after the match, so it goes first):
    // switched in memory, its page at a fixed address, bytes from a counter.
    struct CountingRandom : RandomSource {
        std::uint32_t n = 2026;
        void fill(std::uint8_t* out, std::size_t k) override {
            for (std::size_t i = 0; i < k; ++i) {
                n = n * 1103515245u + 12345u;
                out[i] = static_cast<std::uint8_t>(n >> 16);
            }
        }
    };
    struct Device {
        table::Table::Session session;
        std::int64_t seq = 0;
        std::string heard;  // the last thing it was told, as its page shows it
    };
    CountingRandom random_;
    bool tableOn_ = false;
    std::unique_ptr<table::Table> table_;
    std::unique_ptr<table::PairingDesk> desk_;
    std::map<std::string, Device> devices_;
};

// Runs the files; prints PASS/FAIL lines and the closing count. Returns
// the exit status (0 exactly when every file passed).
int runFiles(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tabrino::script
