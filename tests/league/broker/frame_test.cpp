// The settings window's frame "Resultados en vivo" on the real widgets
// (offscreen), with the program's own link and a real Mosquitto: typed and
// ticked, the rink goes online at once; unticked, the link and its thread
// go and the rink says it is offline; ticked again, back, all without a
// restart. The password is typed as dots and kept only in the user's file.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "assembly/match.h"
#include "harness.h"
#include "league/results_switch.h"
#include "platform/fake/fakes.h"
#include "qt/league/league_shell.h"
#include "qt/shell/shell.h"
#include "qt/views/window_view.h"
#include "record/file_storage.h"
#include "settings/settings.h"

using namespace tabrino;
using namespace tabrino::test;

namespace {

// Waits with the event loop running, as the program's does.
bool settleUntil(const std::function<bool()>& done, int limitMs) {
    // Each check first lets queued events run for up to 20 ms. That way, anything the shell only
    // does from the event loop, such as updating a label, can happen before `done` looks. The
    // plain waitUntil only sleeps.
    return waitUntil(
        [&] {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            return done();
        },
        limitMs);
}

// Scans every thread of this process and reports whether any has the kernel name "resultados". A
// comm file ends in a newline, hence the comparison with "resultados\n". Entries starting with a
// dot ("." and "..") are skipped.
bool linkThread() {
    bool found = false;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.' &&
                readFileText(std::string("/proc/self/task/") + e->d_name + "/comm") == "resultados\n")
                found = true;
        ::closedir(d);
    }
    return found;
}

}  // namespace

TEST(LeagueFrame, TheSettingsWindowSwitchesTheLinkWithoutARestart) {
    // Only one rink login is made here. Broker adds its own "resultados" login, which Subscriber
    // uses by default.
    Broker broker(std::vector<BrokerUser>{{"pista7", "clave7"}});
    ASSERT_TRUE(broker.start());
    Subscriber sub(broker.port(), "tabrino/copa/pista7/conexion", "prueba-marco");
    // Waiting for the subscribe acknowledgement before the program starts means no connection
    // message published later can be missed.
    ASSERT_TRUE(waitUntil([&] { return sub.subscribed(); }, 10000));
    // Looks only at the latest message heard. After an untick, an earlier "en línea" no longer
    // satisfies a wait for it, and the same holds the other way round.
    auto said = [&](const std::string& words) {
        const auto all = sub.heard();
        return !all.empty() && all.back().payload == words;
    };

    // Everything the program writes goes under a fresh temporary folder: the record and mark under
    // datos, the league settings in tabrino/resultados.conf.
    const std::string home = tempFolder("marco");
    FakeServices fake;
    record::FileStorage storage(home + "/datos");
    Match match(fake.services(), {&storage, false});
    Program& p = match.program;
    qt::Shell shell(p, QString());
    league::FileStore store(home + "/tabrino/resultados.conf", false);
    qt::ShellLink link(p, shell, storage.path(), home + "/datos/resultados.marca");
    // The switch starts from empty settings, reads and writes the file store, and drives the link.
    // Setting p.svc.results is how the program reaches it.
    league::ResultsSwitch results({}, store, link);
    p.svc.results = &results;
    match.start();
    QApplication::processEvents();
    // Nothing is ticked yet, so no link thread may exist after start-up.
    ASSERT_FALSE(linkThread());

    openSettings(p);
    qt::WindowView* v = shell.view("configuracion");
    ASSERT_NE(v, nullptr);
    auto box = [&](const char* name) { return qobject_cast<QLineEdit*>(v->control(name)); };
    // Six line edits of the configuration window, found by control name, paired with what an
    // operator would type. The port is the broker's randomly chosen one.
    const std::pair<const char*, std::string> typed[] = {{"Text40", "mqtt://127.0.0.1"},
                                                         {"Text41", std::to_string(broker.port())},
                                                         {"Text42", "pista7"},
                                                         {"Text43", "clave7"},
                                                         {"Text44", "copa"},
                                                         {"Text45", "pista7"}};
    for (const auto& [name, text] : typed) {
        QLineEdit* line = box(name);
        ASSERT_NE(line, nullptr) << name;
        // Focus and select-all make the typed keys replace any text already in the field instead
        // of appending to it.
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QString::fromStdString(text));
    }
    EXPECT_EQ(box("Text43")->echoMode(), QLineEdit::Password);
    // The password field echoes as dots, so the text it displays differs from what was typed.
    EXPECT_NE(box("Text43")->displayText(), QStringLiteral("clave7"));

    auto* publish = qobject_cast<QCheckBox*>(v->control("Check10"));
    ASSERT_NE(publish, nullptr);
    // One click ticks the box, and the link must then connect with the typed values without
    // restarting the program.
    QTest::mouseClick(publish, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return said("en línea"); }, 15000));
    EXPECT_TRUE(linkThread());
    // Label46 changes through the event loop, hence settleUntil here.
    EXPECT_TRUE(settleUntil([&] { return p.win("configuracion")["Label46"].text() == "conectado"; }, 10000));
    // The password went to the store and is not put back into the window, so its field reads
    // empty.
    EXPECT_EQ(box("Text43")->text(), QString()) << "never shown back";
    struct stat st {};
    ASSERT_EQ(::stat((home + "/tabrino/resultados.conf").c_str(), &st), 0);
    // The settings file holding the password must be readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(readFileText(home + "/tabrino/resultados.conf").find("clave = clave7"), std::string::npos);

    // Unticking must tear the link down: the broker's next message is "sin conexión" and the
    // "resultados" thread is gone.
    QTest::mouseClick(publish, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return said("sin conexión"); }, 15000));
    EXPECT_FALSE(linkThread());
    EXPECT_EQ(p.win("configuracion")["Label46"].text(), "apagado");

    QTest::mouseClick(publish, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return said("en línea"); }, 15000));
    EXPECT_TRUE(settleUntil([&] { return p.win("configuracion")["Label46"].text() == "conectado"; }, 10000));

    p.svc.results = nullptr;
    link.stop();
    // The match record must not contain the password either.
    EXPECT_EQ(readFileText(storage.path()).find("clave7"), std::string::npos);
    run("rm -rf " + home);
}

int main(int argc, char** argv) {
    // Uses offscreen unless the caller already chose a platform. Closing a window must not quit
    // the application the test still uses.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
