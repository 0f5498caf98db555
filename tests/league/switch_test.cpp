// The settings window's frame and the link: the fields checked and kept,
// the link started, restarted and stopped at once, a broken file kept
// aside, and a typed password never in the match record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "league/results_switch.h"
#include "script/scenario.h"

using namespace tabrino;
using namespace tabrino::league;

namespace {

// The arguments follow the aggregate's member order. The defaults give a valid competition and
// rink, switched on, so each case changes only what it tests.
ResultsFields fields(std::string address, std::string port = "", std::string user = "", std::string password = "",
                     std::string competition = "liga", std::string rink = "pista1", bool on = true) {
    return {address, port, user, password, competition, rink, on};
}

// Counts starts and real stops and keeps the last settings it was given. With refuse set, start
// fails with the reason "no" and does not run, which the refusal step below relies on.
class CountingLink : public ResultsSwitch::Link {
public:
    bool start(const BrokerSettings& s, std::string& why) override {
        ++starts;
        last = s;
        if (refuse) {
            why = "no";
            return false;
        }
        running_ = true;
        return true;
    }
    void stop() override {
        // A stop counts only when the link was running, so the rink change must show exactly one.
        if (running_) ++stops;
        running_ = false;
    }
    bool running() const override { return running_; }
    std::string word() const override { return "conectado"; }
    int starts = 0, stops = 0;
    bool refuse = false;
    BrokerSettings last;

private:
    bool running_ = false;
};

}  // namespace

TEST(ResultsFields, TheFieldsGiveTheSettingsOrOneReason) {
    // Stands for the file already kept: cases with no password typed expect this password back,
    // and every accepted case expects this caFile.
    BrokerSettings kept;
    kept.host = "viejo";
    kept.user = "pista3";
    kept.password = "clave guardada";
    kept.caFile = "/etc/federacion.crt";
    const struct {
        const char* name;
        ResultsFields f;
        bool ok;
        const char *host, *password;
        int port;
        bool tls;
    } cases[] = {
        {"secure, usual port", fields("mqtts://liga.example.org", "", "pista3"), true, "liga.example.org",
         "clave guardada", 8883, true},
        {"plain, its port", fields(" mqtt://10.0.0.5 ", "1999", "pista3", "nueva"), true, "10.0.0.5", "nueva", 1999,
         false},
        {"no user, no password", fields("mqtt://h"), true, "h", "", 1883, false},
        {"off with no address", fields("", "", "pista3", "", "liga", "pista1", false), true, "", "clave guardada", 1883,
         false},
        {"on with no address", fields(""), false, "", "", 0, false},
        {"not mqtt", fields("http://h"), false, "", "", 0, false},
        {"a password in the address", fields("mqtt://u:p@h"), false, "", "", 0, false},
        {"topics in the address", fields("mqtt://h/liga/p1"), false, "", "", 0, false},
        {"port out of range", fields("mqtt://h", "0"), false, "", "", 0, false},
        {"port not a number", fields("mqtt://h", "18a3"), false, "", "", 0, false},
        {"competition with a blank", fields("mqtt://h", "", "", "", "liga norte"), false, "", "", 0, false},
        {"rink with a wildcard", fields("mqtt://h", "", "", "", "liga", "+"), false, "", "", 0, false},
        {"rink empty", fields("mqtt://h", "", "", "", "liga", ""), false, "", "", 0, false},
    };
    for (const auto& c : cases) {
        BrokerSettings out;
        // A marker host lets a refused case show that the output was left untouched.
        out.host = "sin tocar";
        std::string why;
        EXPECT_EQ(settingsFrom(c.f, kept, out, why), c.ok) << c.name << ": " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.name;
            EXPECT_EQ(out.host, "sin tocar") << c.name;
            continue;
        }
        EXPECT_EQ(out.host, c.host) << c.name;
        EXPECT_EQ(out.password, c.password) << c.name;
        // When the case expects no host (switched off with no address), port, tls and on are not
        // compared. Elsewhere mqtts with no port gives 8883 and TLS, and mqtt with a typed port
        // takes that port after the blanks are trimmed.
        if (*c.host) {
            EXPECT_EQ(out.port, c.port) << c.name;
            EXPECT_EQ(out.tls, c.tls) << c.name;
        }
        EXPECT_EQ(out.caFile, kept.caFile) << c.name << ": the authority is the file's";
        if (*c.host) {
            EXPECT_EQ(out.on, c.f.on) << c.name;
        }
        // Shown back as typed, the password left out.
        ResultsFields back = fieldsOf(out);
        EXPECT_EQ(back.password, "") << c.name;
        EXPECT_EQ(back.user, out.user) << c.name;
    }
}

TEST(ResultsSwitch, TheLinkFollowsTheFrameAtOnce) {
    MemoryStore store;
    CountingLink link;
    ResultsSwitch sw({}, store, link);
    std::string why;
    // A switch built from empty settings reads "apagado" before anything is applied.
    EXPECT_EQ(sw.state(), "apagado");
    // Applying what is already kept writes nothing and starts nothing.
    EXPECT_TRUE(sw.apply(sw.kept(), why));
    EXPECT_EQ(store.saves, 0);
    EXPECT_EQ(link.starts, 0);

    ASSERT_TRUE(sw.apply(fields("mqtt://h", "", "p3", "clave"), why)) << why;
    EXPECT_EQ(link.starts, 1);
    EXPECT_EQ(link.last.password, "clave");
    EXPECT_EQ(sw.state(), "conectado");
    // A typed password is reported as kept once applied.
    EXPECT_TRUE(sw.passwordKept());
    // The same fields (the password not typed again): nothing restarts.
    ASSERT_TRUE(sw.apply(sw.kept(), why));
    EXPECT_EQ(link.starts, 1);
    // Still one save: the unchanged apply wrote nothing.
    EXPECT_EQ(store.saves, 1);
    // Another rink: the link starts again under it.
    ResultsFields f = sw.kept();
    f.rink = "pista4";
    // f comes from kept(), yet the restart still hands the link "clave", so the kept password
    // carries over when none is typed.
    ASSERT_TRUE(sw.apply(f, why));
    EXPECT_EQ(link.stops, 1);
    EXPECT_EQ(link.starts, 2);
    EXPECT_EQ(link.last.rink, "pista4");
    EXPECT_EQ(link.last.password, "clave");
    // Refused: nothing kept, the link as it was.
    f.port = "x";
    EXPECT_FALSE(sw.apply(f, why));
    EXPECT_EQ(store.saves, 2);
    EXPECT_TRUE(link.running());
    // Off: stopped, the rest kept for next time.
    f = sw.kept();
    f.on = false;
    ASSERT_TRUE(sw.apply(f, why));
    EXPECT_FALSE(link.running());
    EXPECT_EQ(sw.state(), "apagado");
    // The kept store holds the host "h" with on false.
    EXPECT_EQ(store.kept.host, "h");
    EXPECT_FALSE(store.kept.on);
    // A link that cannot start says why; the fields typed stay kept.
    link.refuse = true;
    f.on = true;
    EXPECT_FALSE(sw.apply(f, why));
    EXPECT_EQ(why, "no");
    // The link did not start, so the state stays "apagado", while the fields typed stay saved with
    // on true.
    EXPECT_EQ(sw.state(), "apagado");
    EXPECT_TRUE(store.kept.on);
}

TEST(ResultsSwitch, ABrokenFileIsKeptAsideWhenTheFrameSavesAndTheNewOneIsTheOwnersOnly) {
    // mkdtemp replaces the XXXXXX, giving each run a fresh folder.
    char t[] = "/tmp/tabrino-interruptor-XXXXXX";
    ASSERT_NE(::mkdtemp(t), nullptr);
    const std::string dir = t, path = dir + "/tabrino/resultados.conf";
    ::mkdir((dir + "/tabrino").c_str(), 0700);
    // "puerto = muchos" is not a number, so loading gives a reason and settings that are not
    // enabled.
    std::ofstream(path) << "servidor = h\npuerto = muchos\n";
    std::string why;
    const BrokerSettings loaded = loadSettings(path, why);
    ASSERT_FALSE(why.empty());
    EXPECT_FALSE(loaded.enabled());
    FileStore store(path, true);
    CountingLink link;
    ResultsSwitch sw(loaded, store, link);
    // Applied switched off, so the link is never started, as the final check shows.
    ASSERT_TRUE(sw.apply(fields("mqtts://h", "", "p3", "clave", "copa", "p3", false), why)) << why;
    // The broken file must sit under the ".roto" name, byte for byte.
    std::ifstream aside(path + ".roto");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "servidor = h\npuerto = muchos\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The new file allows only the owner to read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    why.clear();
    const BrokerSettings back = loadSettings(path, why);
    EXPECT_TRUE(why.empty()) << why;
    // Reloading the written file gives no reason and exactly the switch's current settings.
    EXPECT_EQ(back, sw.current());
    EXPECT_FALSE(back.enabled()) << "kept switched off";
    EXPECT_EQ(link.starts, 0);
    std::system(("rm -rf " + dir).c_str());
}

TEST(ResultsSwitch, APasswordTypedInTheSettingsNeverReachesTheMatchRecord) {
    script::Scenario s;
    // Types an address, the text "clave-de-la-pista" and the text "usuario-pista" into the
    // settings window, ticks Check10 and clicks Command1, with goals scored before and after.
    const auto o = s.run({"start", "click Form1.config", "type configuracion.Text40 mqtt://h",
                          "type configuracion.Text43 clave-de-la-pista", "type configuracion.Text42 usuario-pista",
                          "check configuracion.Check10 on", "click Form1.gollocal", "click configuracion.Command1",
                          "click Form1.gollocal"});
    ASSERT_TRUE(o.passed) << o.line << " " << o.message;
    EXPECT_NE(s.storage().bytes.find("usuario-pista"), std::string::npos) << "the record does see the frame";
    // The typed password never appears anywhere in the stored record bytes.
    EXPECT_EQ(s.storage().bytes.find("clave-de-la-pista"), std::string::npos);
}
