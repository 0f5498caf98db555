/*
 * Builds the program on its services and the match blueprint, optionally makes the browser feed
 * and hands it to the program, and begins the match record once the operator window has shown.
 * Teardown runs in reverse: the recorder first, then the feed.
 */
#include "assembly/match.h"

#include "assembly/assembly.h"

namespace tabrino {

Match::Match(Services services, Options options, const FeedMaker& makeFeed)
    : program(services, matchBlueprint()), storage_(options.record) {
    if (options.strict) program.setStrict(true);
    if (makeFeed) {
        feed_ = makeFeed(program);
        // The program reaches the feed only through this pointer; the Match keeps ownership.
        program.svc.feed = feed_.get();
    }
}

Match::~Match() {
    recorder_.reset();
    // Cleared before the feed is freed, so the program never holds a pointer to a destroyed feed.
    program.svc.feed = nullptr;
    feed_.reset();
}

void Match::start(const std::function<void()>& shown) {
    program.start();
    // Loading may end the program, for example when another copy is running; then neither `shown`
    // nor the record runs.
    if (program.exited()) return;
    if (shown) shown();
    if (!storage_ || program.exited()) return;
    if (!program.svc.process.holdsLock()) {
        // Another copy may be writing this record: it is not taken, moved or written.
        program.notice("No se puede comprobar si otra copia del programa está abierta: la carpeta " +
                           storage_->place() +
                           " no es solo de este usuario. El partido sigue, pero no se guarda y si el programa se "
                           "cierra no se podrá recuperar.",
                       "Registro del partido");
        return;
    }
    recorder_ = std::make_unique<record::Recorder>(program, *storage_);
    recorder_->begin();
}

}  // namespace tabrino
