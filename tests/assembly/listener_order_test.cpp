// Listeners hear in the order the program states, whatever order they came
// in: the board's own followers, then what shows the board, then the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "assembly/assembly.h"
#include "platform/fake/fakes.h"

namespace tabrino {
namespace {

struct Ear : ProgramListener {
    Ear(std::vector<std::string>& heard, std::string name) : heard(heard), name(std::move(name)) {}
    void windowCreated(Window&) override {}
    void windowDestroyed(Window&) override {}
    void settled(const std::string&) override { heard.push_back(name); }
    std::vector<std::string>& heard;
    std::string name;
};

TEST(Listeners, HearInTheStatedOrderWhateverOrderTheyCameIn) {
    FakeServices fake;
    Program p{fake.services(), matchBlueprint()};
    std::vector<std::string> heard;
    Ear record(heard, "record"), view(heard, "view"), board(heard, "board"), feed(heard, "feed");
    p.addListener(&record, Hearing::Record);
    p.addListener(&view, Hearing::Show);
    p.addListener(&board, Hearing::Board);
    p.addListener(&feed, Hearing::Show);
    p.start();  // the operator window's load settles once
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{"board", "view", "feed", "record"}));

    p.removeListener(&view);
    heard.clear();
    p.screensChanged();
    EXPECT_EQ(heard, (std::vector<std::string>{"board", "feed", "record"}));
}

}  // namespace
}  // namespace tabrino
