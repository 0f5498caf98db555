#pragma once
// The running program, put together in one order. The program's own start,
// the scenario runner, the screenshot tool, the tests and the benches all
// build it here, so none of them orders the parts its own way.
#include <functional>
#include <memory>

#include "app/program.h"
#include "record/recorder.h"

namespace tabrino {

class Match {
public:
    struct Options {
        // Where the match record is kept; none, and no record is kept.
        RecordStorage* record = nullptr;
        // A handler or design naming what no window has stops the run
        // (tests and the runner) instead of being reported.
        bool strict = false;
    };
    // Builds the browser feed on the program it publishes.
    using FeedMaker = std::function<std::unique_ptr<FeedPublisher>(Program&)>;

    // In this order: the program on its services, with every area's
    // handlers wired (the report icon's among them); then the feed, when
    // one is made, which reaches the program as one of its services.
    Match(Services services, Options options, const FeedMaker& makeFeed = {});
    explicit Match(Services services) : Match(services, Options{}) {}
    // The record goes first, then the feed, then the program they follow.
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // The operator window loads and shows; then `shown` runs (the shell's
    // start-up notices); then the record begins, offering back a match the
    // last run left on the board. A refused second copy never touches the
    // record, nor does a copy that found no safe place for its lock.
    void start(const std::function<void()>& shown = {});

    Program program;
    FeedPublisher* feed() const { return feed_.get(); }
    record::Recorder* recorder() const { return recorder_.get(); }

private:
    RecordStorage* storage_;
    std::unique_ptr<FeedPublisher> feed_;
    std::unique_ptr<record::Recorder> recorder_;
};

}  // namespace tabrino
