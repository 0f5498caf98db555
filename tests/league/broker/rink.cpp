// One rink without windows, for the broker tests and the benchmark: the
// match logic on fake screens and sounds, the real match record in a
// folder, and the real link to the broker. Reads commands on standard input
// (one a line) and says what happens on standard output:
//   gol local | gol visita | reloj | espera N | duracion ITEM |
//   local NAME | visita NAME | fin
//   -> "hecho N" after command N, "estado WORD", "problema TEXT"
// --nuevo si: a match left on the board is not taken back (a new record).
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "app/program.h"
#include "assembly/match.h"
#include "feed/public_state.h"
#include "league/broker_settings.h"
#include "league/league_link.h"
#include "league/mosquitto/mosquitto_client.h"
#include "platform/fake/fakes.h"
#include "record/file_storage.h"
#include "script/drive.h"

using namespace tabrino;

namespace {

std::mutex outLock;
void say(const std::string& line) {
    std::lock_guard<std::mutex> l(outLock);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder, url, user, password, caFile;
    int unreachableMs = 3000;
    bool newMatch = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--folder")
            folder = v;
        else if (k == "--broker")
            url = v;
        else if (k == "--user")
            user = v;
        else if (k == "--password")
            password = v;
        else if (k == "--ca")
            caFile = v;
        else if (k == "--unreachable-ms")
            unreachableMs = std::stoi(v);
        else if (k == "--nuevo")
            newMatch = v == "si";
    }
    league::BrokerSettings settings;
    std::string why;
    if (folder.empty() || !league::applyBrokerUrl(url, settings, why)) {
        std::fprintf(stderr, "uso: --folder DIR --broker mqtt://host:port/competicion/pista %s\n", why.c_str());
        return 2;
    }
    settings.user = user;
    settings.password = password;
    settings.caFile = caFile;

    FakeServices fake;
    fake.clock.wall0 = 0;
    {
        // Real time on the record, so matches of different runs differ.
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        fake.clock.wall0 = static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }
    // A match left on the board is taken back, unless a new one is asked for.
    fake.dialogs.answer(newMatch ? Answer::No : Answer::Yes);
    record::FileStorage storage(folder);
    Match match(fake.services(), {&storage, /*strict=*/false});
    Program& p = match.program;
    league::MosquittoClient client;
    league::LeagueLink link(client, settings, storage.path(), folder + "/resultados.marca");
    // As the program does: what the broker has not acknowledged is kept
    // aside before the match starts, since that may begin a new record.
    link.keepUnsent();
    match.start();
    fake.dialogs.queue.clear();  // the answer above, when nothing was left to take back
    PublicState board(p);
    link.unreachableAfterMs = unreachableMs;
    link.onStatus = [](league::LinkStatus s) { say(std::string("estado ") + league::statusWord(s)); };
    link.onProblem = [](const std::string& t) { say("problema " + t); };
    if (!link.start(why)) {
        say("problema " + why);
        return 1;
    }
    auto publishAll = [&] {
        storage.flush();
        link.recordChanged();
        if (board.stale()) link.boardChanged(board.json());
    };
    publishAll();
    std::string line;
    int done = 0;
    while (std::getline(std::cin, line)) {
        if (line == "fin") break;
        if (line == "gol local")
            clickCentre(p, p.form1(), "gollocal");
        else if (line == "gol visita")
            clickCentre(p, p.form1(), "golvisita");
        else if (line == "reloj")
            clickCentre(p, p.form1(), "a");
        else if (line.rfind("espera ", 0) == 0)
            passSeconds(p, fake.clock, std::stoi(line.substr(7)));
        else if (line.rfind("duracion ", 0) == 0) {
            Element& e = p.form1()["tramos"];
            e.setTextSilently(line.substr(9));
            p.fire(e, Event::Click);
        } else if (line.rfind("local ", 0) == 0 || line.rfind("visita ", 0) == 0) {
            const bool home = line[0] == 'l';
            fake.dialogs.reply(line.substr(home ? 6 : 7));
            clickCentre(p, p.form1(), home ? "equipolocal" : "equipovisita", true);
        }
        publishAll();
        say("hecho " + std::to_string(++done));
    }
    // What is still unsent stays in the record for the next run.
    link.stop();
    return 0;
}
