// The match sheet of a whole match played on the real program under a real
// window manager (openbox on Xvfb, a 1366 x 768 laptop screen), driven
// with xdotool: both lists typed in `planilla`, goals and cards named by
// the keyboard and by the pointer, a level match to its shoot-out, each
// shooter named on the shoot-out board. The sheet is saved from the report
// window as PDF and JSON: the PDF read back with pdftotext names every
// scorer with his time, the JSON holds to the schema in docs/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "desktop.h"
#include "x_server.h"

using namespace tabrino;
using namespace tabrino::test;

namespace {

const char* const kBoardTitle = "^Tabrino de Hockey$";
const QString kHome = QStringLiteral("DEPORTIVO LICEO DE LA CORUÑA");
const QString kAway = QStringLiteral("CLUB PATÍN VOLTREGÀ");

void keys(const QString& combos) {
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} +
            combos.split(QLatin1Char(' ')));
}

void typeText(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

class ActaX11 : public ::testing::Test {
protected:
    void TearDown() override {
        program_.kill();
        program_.keepFilesIfFailed(HasFailure());
    }

    std::string rec(const char* key) { return program_.recorded(key); }
    bool reads(const char* key, const std::string& v) {
        return waitFor([&] { return program_.reads(key, v); });
    }

    QString waitWindow(const QString& title) {
        QString id;
        waitFor([&] { return !(id = visibleWindow(title)).isEmpty(); });
        return id;
    }
    bool gone(const QString& title) {
        return waitFor([&] { return visibleWindow(title).isEmpty(); });
    }

    // Answers a question box with its default button (Yes) or Escape.
    bool answer(const QString& title, const char* key) {
        const QString box = waitWindow(title);
        if (box.isEmpty()) return false;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box, QStringLiteral("key"),
                 QString::fromLatin1(key)});
        return gone(title);
    }

    void focusBoard() { xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), board_}); }
    void onBoard(const char* element, int count = 1) {
        click(pointOn(board_, "Form1", element), count, count == 2 ? 80 : 150);
    }
    void on(const QString& window, const char* design, const char* element, int count = 1) {
        click(pointOn(window, design, element), count, count == 2 ? 80 : 150);
    }
    // Clicks a text box of `planilla` and types into it.
    void typeInto(const QString& planilla, const char* element, const QString& text) {
        on(planilla, "planilla", element);
        typeText(text);
    }

    // The team name's input box, from a double click on the name.
    bool name(const char* element, const QString& text) {
        onBoard(element, 2);
        const QString box = waitWindow(QStringLiteral("^Actualizar Dato$"));
        if (box.isEmpty()) return false;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        typeText(text);
        keys(QStringLiteral("Return"));
        return gone(QStringLiteral("^Actualizar Dato$"));
    }

    // The marks as the record holds them, once they hold `text`.
    bool marksHold(const std::string& text) {
        return waitFor([&] { return rec("var.playerMarks").find(text) != std::string::npos; });
    }

    // Saves the sheet from the report window under `path` (PDF or JSON by
    // its ending); empty, or what went wrong.
    std::string saveActa(const QString& report, const QString& path) {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), report, QStringLiteral("key"),
                 QStringLiteral("alt+a")});
        const QString dialog = waitWindow(QStringLiteral("^Guardar el acta del partido$"));
        if (dialog.isEmpty()) return "Alt+A opened no file dialog";
        // The name field has the keyboard and holds the proposed name.
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog, QStringLiteral("key"),
                 QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QFileInfo(path).fileName()});
        // The first Return may only take the name the field's completer offers.
        for (int i = 0; i < 3 && !visibleWindow(QStringLiteral("^Guardar el acta del partido$")).isEmpty(); ++i) {
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog, QStringLiteral("key"),
                     QStringLiteral("Return")});
            waitFor([&] { return visibleWindow(QStringLiteral("^Guardar el acta del partido$")).isEmpty(); }, 3000);
        }
        if (!gone(QStringLiteral("^Guardar el acta del partido$"))) return "the file dialog stayed";
        if (!waitFor([&] { return QFile(path).size() > 0; }))
            return "no file written; the folder holds: " +
                   QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
        return {};
    }

    RealProgram program_{QStringLiteral(TABRINO_PROGRAM)};
    QString board_;
    // Where the sheet is saved: names with nothing in common, so the name
    // field's completer offers neither for the other.
    QTemporaryDir out_{QDir::tempPath() + QStringLiteral("/acta-XXXXXX")};
};

TEST_F(ActaX11, AWholeMatchWithItsScorersCardsAndShootersOnTheSheet) {
    // The file dialog opens in the documents folder: the test's own, so a
    // bare name is typed there (a whole path meets the field's completer).
    QDir().mkpath(program_.folder("config"));
    QFile dirs(program_.folder("config") + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + out_.path().toUtf8() + "\"\n");
    dirs.close();
    ASSERT_TRUE(program_.start());
    board_ = program_.board();
    ASSERT_FALSE(board_.isEmpty()) << "the operator window never came up";

    // "Registrar jugadores" and a shoot-out after overtime.
    onBoard("config", 2);
    const QString settings = waitWindow(QStringLiteral("^Configuracion de Constantes$"));
    ASSERT_FALSE(settings.isEmpty()) << "no settings window";
    click(pointOn(settings, "configuracion", "Check12", 150));
    click(pointOn(settings, "configuracion", "Option3", 150));
    on(settings, "configuracion", "Command1");
    ASSERT_TRUE(reads("var.registerPlayers", "si")) << "Registrar jugadores did not take";
    ASSERT_TRUE(reads("var.conpenales", "SI"));
    ASSERT_TRUE(gone(QStringLiteral("^Configuracion de Constantes$")));

    ASSERT_TRUE(name("equipolocal", kHome));
    ASSERT_TRUE(name("equipovisita", kAway));
    ASSERT_TRUE(reads("Form1.equipolocal.text", kHome.toStdString())) << "accents lost on the way";

    // Both lists, typed. xdotool types an upper-case accented letter in
    // lower case into these boxes here (it does not in the input box above),
    // so the players' names are typed without accents.
    onBoard("planillaicon");
    const QString planilla = waitWindow(QStringLiteral("^Planilla del partido$"));
    ASSERT_FALSE(planilla.isEmpty()) << "no lists' window";
    typeInto(planilla, "homeNumber1", QStringLiteral("1"));
    typeInto(planilla, "homeName1", QStringLiteral("XAVI MALIAN"));
    on(planilla, "planilla", "homeKeeper1");
    typeInto(planilla, "homeNumber2", QStringLiteral("7"));
    typeInto(planilla, "homeName2", QStringLiteral("FRANCISCO JAVIER MARTINEZ DE LA TORRE"));
    on(planilla, "planilla", "homeCaptain2");
    typeInto(planilla, "awayNumber1", QStringLiteral("10"));
    typeInto(planilla, "awayName1", QStringLiteral("CARLO DI BENEDETTO"));
    typeInto(planilla, "awayNumber2", QStringLiteral("4"));
    typeInto(planilla, "awayName2", QStringLiteral("PAU BARGALLO"));
    typeInto(planilla, "competition", QStringLiteral("OK Liga"));
    on(planilla, "planilla", "sheetAccept");
    ASSERT_TRUE(gone(QStringLiteral("^Planilla del partido$"))) << "the lists were refused";
    ASSERT_TRUE(waitFor([&] { return rec("var.awayList").find("PAU BARGALLO") != std::string::npos; }))
        << rec("var.awayList");

    // The second period (changed by hand before the clock first runs), two
    // minutes on the clock; it runs a few seconds, then the goals and cards.
    for (int i = 0; i < 2; ++i) {
        onBoard("periodo", 2);
        ASSERT_TRUE(answer(QStringLiteral("^Confirmacion$"), "Return"));
    }
    ASSERT_TRUE(reads("Form1.periodo.text", "2"));
    onBoard("Command1");
    onBoard("Command1");
    ASSERT_TRUE(reads("Form1.a.text", "02"));
    onBoard("a");
    ASSERT_TRUE(reads("timer.Timer1", "on"));
    ASSERT_TRUE(reads("Form1.b.text", "57")) << "the clock did not run";
    onBoard("a");
    ASSERT_TRUE(reads("timer.Timer1", "off"));
    const std::string stopped = rec("Form1.a.text") + ":" + rec("Form1.b.text");
    const int left = std::stoi(rec("Form1.a.text")) * 60 + std::stoi(rec("Form1.b.text"));
    char playedText[32];
    std::snprintf(playedText, sizeof playedText, "%02d:%02d", (120 - left) / 60, (120 - left) % 60);
    const QString played = QString::fromLatin1(playedText);

    // Home goal by the keyboard: its key, then the number and Enter.
    focusBoard();
    keys(QStringLiteral("q"));
    ASSERT_TRUE(reads("Form1.playerBoxLocal.visible", "yes")) << "no entry after the goal";
    keys(QStringLiteral("7 Return"));
    ASSERT_TRUE(marksHold("gol local 7 2 " + stopped)) << rec("var.playerMarks");
    // Away goal by the pointer: the score, then the number on the list.
    onBoard("golvisita");
    ASSERT_TRUE(reads("Form1.playerBoxVisita.visible", "yes"));
    onBoard("playerPickVisita1");
    ASSERT_TRUE(marksHold("gol visita 10 2 " + stopped)) << rec("var.playerMarks");
    // A blue card home by the pointer, named by keys; a red card away, by the list.
    onBoard("Image5");
    ASSERT_TRUE(reads("Form1.playerBoxLocal.visible", "yes"));
    focusBoard();
    keys(QStringLiteral("1 Return"));
    ASSERT_TRUE(marksHold("azul local 1 2")) << rec("var.playerMarks");
    onBoard("Image7");
    ASSERT_TRUE(reads("Form1.playerBoxVisita.visible", "yes"));
    onBoard("playerPickVisita2");
    ASSERT_TRUE(marksHold("roja visita 4 2")) << rec("var.playerMarks");

    // Level to the end of the second period, of the break (its clock set
    // to one second) and of overtime (its periods changed by hand).
    // The clock to zero asks first whether the suspensions go too: yes.
    const auto lastSecond = [&](bool suspensions = false) {
        onBoard("Image2");
        if (suspensions) {
            ASSERT_TRUE(answer(QStringLiteral("^Confirmar$"), "Return")) << "no question on the suspensions";
        }
        ASSERT_TRUE(reads("Form1.a.text", "00"));
        onBoard("Command3");
        ASSERT_TRUE(reads("Form1.b.text", "01"));
        onBoard("a");
    };
    ASSERT_NO_FATAL_FAILURE(lastSecond(true));
    ASSERT_TRUE(reads("Form1.periodo.text", "E")) << "the second period did not end";
    ASSERT_NO_FATAL_FAILURE(lastSecond());
    ASSERT_TRUE(reads("var.conalargue", "NO")) << "overtime did not begin: " << rec("Form1.periodo.text");
    for (int i = 0; i < 2; ++i) {
        onBoard("periodo", 2);
        ASSERT_TRUE(answer(QStringLiteral("^Confirmacion$"), "Return"));
    }
    ASSERT_NO_FATAL_FAILURE(lastSecond());
    ASSERT_TRUE(reads("Form1.leyendapenal.visible", "yes")) << "no shoot-out: " << rec("Form1.periodo.text");

    // The shoot-out: each shooter named, by keys or by the list.
    onBoard("leyendapenal");
    const QString penales = waitWindow(QStringLiteral("^Definicion a penales$"));
    ASSERT_FALSE(penales.isEmpty());
    on(penales, "penales", "Image3");  // home 1: goal
    ASSERT_TRUE(reads("penales.shooterBoxLocal.visible", "yes")) << "no shooter's entry";
    keys(QStringLiteral("7 Return"));
    ASSERT_TRUE(marksHold("penal local 7 P 1")) << rec("var.playerMarks");
    on(penales, "penales", "Image21");  // away 1: miss
    ASSERT_TRUE(reads("penales.shooterBoxVisita.visible", "yes"));
    on(penales, "penales", "shooterPickVisita2");
    ASSERT_TRUE(marksHold("penal visita 4 P 1")) << rec("var.playerMarks");
    on(penales, "penales", "finmiuto");
    ASSERT_TRUE(gone(QStringLiteral("^Definicion a penales$")));

    // The sheet, saved from the report window.
    onBoard("informe");
    const QString report = waitWindow(QStringLiteral("^Informe del partido$"));
    ASSERT_FALSE(report.isEmpty()) << "no report window";
    const QString pdf = out_.filePath(QStringLiteral("planilla.pdf")),
                  json = out_.filePath(QStringLiteral("datos.json"));
    ASSERT_EQ(saveActa(report, pdf), "");
    ASSERT_EQ(saveActa(report, json), "");

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(text.readAllStandardOutput());
    // Each goal in its row: number, period, time of play, team, scorer, score.
    // pdftotext keeps or drops the spaces inside a cell as it sees fit.
    auto row = [&](QString a, QString b, QString c) {
        for (QString* s : {&a, &b, &c}) s->remove(QLatin1Char(' '));
        for (QString line : sheet.split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char(' '));
            if (line.contains(a) && line.contains(b) && line.contains(c)) return true;
        }
        return false;
    };
    EXPECT_TRUE(row(played, QStringLiteral("7 FRANCISCO JAVIER MARTINEZ"), QStringLiteral("1 - 0")))
        << qPrintable(sheet);
    EXPECT_TRUE(row(played, QStringLiteral("10 CARLO DI BENEDETTO"), QStringLiteral("1 - 1"))) << qPrintable(sheet);
    EXPECT_TRUE(row(QStringLiteral("azul"), played, QStringLiteral("1 XAVI MALIAN"))) << qPrintable(sheet);
    EXPECT_TRUE(row(QStringLiteral("roja"), played, QStringLiteral("4 PAU BARGALLO"))) << qPrintable(sheet);
    EXPECT_TRUE(row(QStringLiteral("gol"), QStringLiteral("7 FRANCISCO"), QStringLiteral("1"))) << qPrintable(sheet);
    EXPECT_TRUE(row(QStringLiteral("fallo"), QStringLiteral("4 PAU BARGALLO"), QStringLiteral("1")))
        << qPrintable(sheet);

    QProcess check;
    check.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import json,sys,jsonschema; jsonschema.Draft202012Validator(json.load(open(sys.argv[2]))"
                        ").validate(json.load(open(sys.argv[1])))"),
         json, QStringLiteral(TABRINO_SOURCE "/docs/acta.schema.json")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray doc = f.readAll();
    EXPECT_TRUE(doc.contains("\"lanzador\":{\"numero\":4,\"oficial\":false,\"nombre\":\"PAU BARGALLO\"")) << doc.data();
    EXPECT_TRUE(
        doc.contains(QByteArray("\"tiempo\":\"") + playedText + "\",\"equipo\":\"local\",\"jugador\":{\"numero\":7"))
        << doc.data();

    // Kept for a look when asked: TABRINO_KEEP_ACTA=folder.
    const QString keep = qEnvironmentVariable("TABRINO_KEEP_ACTA");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::copy(pdf, keep + QStringLiteral("/acta.pdf"));
        QFile::copy(json, keep + QStringLiteral("/acta.json"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* tool : {"xdotool", "pdftotext", "openbox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("SKIP: %s is not installed (scripts/deps.sh installs it)\n", tool);
            return 77;
        }
    XServer x;
    QString why;
    if (!x.startXvfbWithWindowManager(QStringLiteral("1366x768"), why)) {
        std::printf("SKIP: no Xvfb with openbox here: %s\n", qPrintable(why));
        return 77;
    }
    return RUN_ALL_TESTS();
}
