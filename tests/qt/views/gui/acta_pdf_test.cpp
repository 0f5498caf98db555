// The match sheet's PDF read back with poppler's pdftotext: each goal with
// its scorer and time, the lists with their marks, the signature boxes;
// one A4 page for a normal match and a second one when the events need it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "qt/sheet/acta_pdf.h"

namespace tabrino::qt {
namespace {

// The match has accented UTF-8 names, three goals whose running score goes 1-0, 1-1, 2-1, a third
// goal with an empty scorer, and a card whose person has number 23 but no name.
sheet::Acta normalMatch() {
    sheet::Acta a;
    a.details = {"OK Liga Plata", "09/03/2024", "Pavelló d'Esports de Sant Hipòlit de Voltregà", "World Skate 2025"};
    a.date = a.details.date;
    a.home.name = "CLUB PATÍN VOLTREGÀ";
    a.away.name = "DEPORTIVO LICEO DE LA CORUÑA";
    a.home.list.players = {{1, "JORDI ADROHER", true, false}, {7, "MARC JULIÀ", false, true}};
    a.home.list.officials = {{"Entrenador", "CARLES BAUTISTA"}};
    a.away.list.players = {{10, "CARLO DI BENEDETTO", false, true}};
    a.home.goals = 2;
    a.away.goals = 1;
    a.periods = {"1.er tiempo", "2.º tiempo"};
    a.home.foulsByPeriod = {4, 6};
    a.away.foulsByPeriod = {9, 3};
    a.away.freeHits = 1;
    a.goals = {{"1.er tiempo", "00:30", true, {7, "MARC JULIÀ", false}, 1, 0},
               {"1.er tiempo", "12:45", false, {10, "CARLO DI BENEDETTO", false}, 1, 1},
               {"2.º tiempo", "24:59", true, {}, 2, 1}};
    a.cards = {{"azul", "2.º tiempo", "03:10", false, {23, "", true}}};
    a.timeOuts = {{"1.er tiempo", "18:02", true}};
    a.ended = true;
    a.result = "CLUB PATÍN VOLTREGÀ 2 - 1 DEPORTIVO LICEO DE LA CORUÑA";
    a.winner = a.home.name;
    return a;
}

// pages stays 0 when pdfinfo prints no Pages line, so a missing or unreadable PDF shows up as a
// page mismatch.
struct Read {
    int pages = 0;
    QString text;
};

// These checks use EXPECT because gtest's ASSERT macros cannot return from a function that returns
// a value. The temporary folder and the PDF are removed on return, which is only after both tools
// have finished or timed out.
Read readBack(const sheet::Acta& a) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("acta.pdf"));
    QString why;
    EXPECT_TRUE(saveActaPdf(a, pdf, &why)) << why.toStdString();
    Read r;
    QProcess info;
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    EXPECT_TRUE(info.waitForFinished(30000));
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:"))) r.pages = line.mid(6).trimmed().toInt();
    QProcess text;
    // -layout keeps each table row on one text line, which lineWith relies on to find a goal's
    // period, time, scorer and score together. "-" sends the text to standard output.
    text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
               {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(30000));
    r.text = QString::fromUtf8(text.readAllStandardOutput());
    return r;
}

TEST(ActaPdf, OnePageWithEveryGoalItsScorerAndTime) {
    // A missing pdftotext fails the test instead of skipping it. pdfinfo is not checked on its
    // own, so if it is absent the test fails on the page count.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "pdftotext (poppler-utils, scripts/deps.sh) is not installed";
    const Read r = readBack(normalMatch());
    EXPECT_EQ(r.pages, 1);
    for (const char* want : {"ACTA DEL PARTIDO", "OK Liga Plata", "09/03/2024", "World Skate 2025",
                             "CLUB PATÍN VOLTREGÀ", "DEPORTIVO LICEO DE LA CORUÑA", "JORDI ADROHER", "CARLES BAUTISTA",
                             "Árbitro principal", "Capitán o delegado visitante", "Anotador"})
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(want))) << want << "\n" << r.text.toStdString();
    // Each goal on its line: period, time, scorer, score.
    const QStringList lines = r.text.split(QLatin1Char('\n'));
    // Returns the first line that contains both strings, or an empty string when no line has both.
    auto lineWith = [&](const QString& a, const QString& b) {
        for (const QString& l : lines)
            if (l.contains(a) && l.contains(b)) return l;
        return QString();
    };
    EXPECT_FALSE(lineWith(QStringLiteral("00:30"), QStringLiteral("7 MARC JULIÀ")).isEmpty()) << r.text.toStdString();
    EXPECT_FALSE(lineWith(QStringLiteral("12:45"), QStringLiteral("10 CARLO DI BENEDETTO")).isEmpty());
    // Nobody named: the scorer's place stays blank, the score is there.
    const QString third = lineWith(QStringLiteral("24:59"), QStringLiteral("2-1"));
    EXPECT_FALSE(third.isEmpty());
    EXPECT_FALSE(third.contains(QStringLiteral("JULIÀ")));
    EXPECT_FALSE(lineWith(QStringLiteral("03:10"), QStringLiteral("(no está en la lista)")).isEmpty());
}

TEST(ActaPdf, ASecondPageWhenTheEventsNeedIt) {
    sheet::Acta a = normalMatch();
    // Forty more goals, alternating sides as i goes even and odd, push the event list past one A4
    // page. The test expects exactly 2 pages, with the signature boxes' "Anotador" still printed.
    for (int i = 0; i < 40; ++i) a.goals.push_back({"2.º tiempo", "10:00", i % 2 == 0, {7, "MARC JULIÀ", false}, 3, 1});
    const Read r = readBack(a);
    EXPECT_EQ(r.pages, 2);
    EXPECT_TRUE(r.text.contains(QStringLiteral("Anotador")));
}

}  // namespace
}  // namespace tabrino::qt
