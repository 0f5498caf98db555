// The broker's settings: the address given on the command line and the
// user's file, which holds a password and so is readable by its owner only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "league/broker_settings.h"

using namespace tabrino::league;

TEST(BrokerUrl, ReadsEveryPartAndRefusesWhatCannotBeUsed) {
    const struct {
        const char* url;
        bool ok;
        const char* host;
        int port;
        bool tls;
        const char *user, *password, *competition, *rink;
    } cases[] = {
        {"mqtt://liga.example.org", true, "liga.example.org", 1883, false, "", "", "liga", "pista1"},
        {"mqtts://liga.example.org", true, "liga.example.org", 8883, true, "", "", "liga", "pista1"},
        {"mqtts://p3:cl%40ve@10.0.0.5:1999/copa-2026/pista_3", true, "10.0.0.5", 1999, true, "p3", "cl@ve", "copa-2026",
         "pista_3"},
        {"mqtt://host/copa", true, "host", 1883, false, "", "", "copa", "pista1"},
        {"http://host", false, "", 0, false, "", "", "", ""},
        {"mqtt://", false, "", 0, false, "", "", "", ""},
        {"mqtt://host:0", false, "", 0, false, "", "", "", ""},
        {"mqtt://host:70000", false, "", 0, false, "", "", "", ""},
        {"mqtt://host:12a", false, "", 0, false, "", "", "", ""},
        {"mqtt://host/copa/+", false, "", 0, false, "", "", "", ""},
        {"mqtt://host/co pa/x", false, "", 0, false, "", "", "", ""},
        {"mqtt://host/copa/pista/#", false, "", 0, false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        BrokerSettings s;
        s.user = "antes";
        std::string why;
        const bool ok = applyBrokerUrl(c.url, s, why);
        EXPECT_EQ(ok, c.ok) << c.url << " " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.url;
            BrokerSettings untouched;
            untouched.user = "antes";
            EXPECT_EQ(s, untouched) << c.url << ": left alone";
            continue;
        }
        EXPECT_EQ(s.host, c.host) << c.url;
        EXPECT_EQ(s.port, c.port) << c.url;
        EXPECT_EQ(s.tls, c.tls) << c.url;
        EXPECT_EQ(s.user, *c.user ? c.user : "antes") << c.url;
        EXPECT_EQ(s.password, c.password) << c.url;
        EXPECT_EQ(s.competition, c.competition) << c.url;
        EXPECT_EQ(s.rink, c.rink) << c.url;
    }
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char t[] = "/tmp/tabrino-ajustes-XXXXXX";
        ASSERT_NE(::mkdtemp(t), nullptr);
        dir_ = t;
        path_ = dir_ + "/tabrino/resultados.conf";
    }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
    std::string dir_, path_;
};

TEST_F(SettingsFile, KeptWholeAndForItsOwnerOnly) {
    BrokerSettings s;
    s.host = "resultados.federacion.example";
    s.port = 8883;
    s.tls = true;
    s.caFile = "/etc/tabrino/federacion.crt";
    s.user = "pista4";
    s.password = "una clave con = y espacios";
    s.competition = "liga-norte";
    s.rink = "pista4";
    std::string why;
    // A file left readable by others, as an editor may leave it, is narrowed.
    ::mkdir((dir_ + "/tabrino").c_str(), 0755);
    std::ofstream(path_) << "servidor = viejo\n";
    ::chmod(path_.c_str(), 0644);
    ASSERT_TRUE(saveSettings(path_, s, why)) << why;
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(loadSettings(path_, why), s);
    EXPECT_EQ(why, "");

    // No file at all: off, and nothing to say.
    EXPECT_FALSE(loadSettings(dir_ + "/ninguno.conf", why).enabled());
    EXPECT_EQ(why, "");
}

TEST_F(SettingsFile, ABrokenFileGivesTheDefaultsAndOneMessage) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"servidor = x\npuerto 1883\n", "línea 2"},
        {"servidor = x\ncolor = azul\n", "clave desconocida \"color\""},
        {"servidor = x\npuerto = mil\n", "puerto"},
        {"servidor = x\ntls = quizas\n", "tls"},
        {"servidor = x\ncompeticion = copa/norte\n", "competicion"},
        {"servidor = x\npista = \n", "pista"},
    };
    for (const auto& c : cases) {
        std::string why;
        const BrokerSettings s = parseSettings(c.text, why);
        EXPECT_EQ(s, BrokerSettings{}) << c.text;
        EXPECT_FALSE(s.enabled()) << c.text;
        EXPECT_NE(why.find(c.words), std::string::npos) << c.text << " -> " << why;
        EXPECT_NE(why.find("valores de fábrica"), std::string::npos) << why;
    }
}
