// The match report through the real widgets: opened from the operator
// window's icon (only while the clock is stopped) and from the end screen,
// never blocking the operator window; its PDF on one A4 page with the
// match on it; failures told in Spanish.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include "gui_support.h"
#include "qt/report/report_pdf.h"
#include "qt/report/report_window.h"
#include "qt/shell/spanish.h"
#include "record/recorder.h"
#include "report/csv.h"

namespace tabrino::qt::test {
namespace {

// Each test gets a shown program, a recorder writing to the fake storage and a report link whose
// reader returns the bytes the recorder has written so far. The members are built in the order
// they are declared, so sp must stay above recorder and link, since both read from it.
struct ReportGui : ::testing::Test {
    ShownProgram sp;
    record::Recorder recorder{sp.p, sp.fake.storage};
    // The reader leaves the reason string untouched and always returns a value. A refresh
    // therefore shows whatever the storage holds at that moment.
    ReportLink link{sp.p, [this](std::string&) -> std::optional<std::string> { return sp.fake.storage.bytes; }};

    // Recording starts before the test body, so every click after this point lands in the record
    // the report reads.
    void SetUp() override { recorder.begin(); }

    // Passing dbl as true sends a double click, which is what the team-name elements answer to.
    void click(const std::string& element, bool dbl = false) { clickCentre(sp.p, sp.f(), element, dbl); }
    void seconds(int n) { passSeconds(sp.p, sp.fake.clock, n); }

    // Two minutes a period: names, goals both sides, a blue card, a
    // time-out, and the home side winning at the end of the second period.
    void playMatch() {
        // The reply is queued before the double click that opens the name box. The fake dialogs
        // then hand it back as the typed name.
        sp.fake.dialogs.reply("CLUB PATIN VOLTREGA");
        click("equipolocal", true);
        sp.fake.dialogs.reply("DEPORTIVO LICEO");
        click("equipovisita", true);
        click("Command1");
        click("Command1");
        click("a");
        seconds(30);
        click("gollocal");
        click("a");
        click("Image4");
        // After the time-out has been taken, the score is still 1 - 0 with the clock stopped.
        dblClickTimeOut();
        click("a");
        seconds(90);
        // Queued before the click that asks the question, so the answer is waiting when the
        // handler asks.
        sp.fake.dialogs.answer(Answer::Yes);  // the break: the first period's minutes again
        click("a");
        // After the break, the second period has two goals: away at 50 seconds, then home at 60.
        // That makes the final 2 - 1, which the periods table and the PDF text check.
        seconds(300);
        click("a");
        seconds(50);
        click("golvisita");
        seconds(10);
        click("gollocal");
        seconds(60);
    }
    void dblClickTimeOut() {
        click("tiempolocal", true);
        Window* minuto = sp.p.existing("minuto");
        ASSERT_NE(minuto, nullptr);
        clickCentre(sp.p, *minuto, "finmiuto");
    }

    // A cell with no item gives an empty string. A missing cell then fails the comparison instead
    // of dereferencing null.
    QString cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }
    // Finds a report table by its object name. This expects the report window to be open already.
    QTableWidget* table(const char* name) { return link.window()->findChild<QTableWidget*>(QString::fromLatin1(name)); }
};

// The clock is started and left running, so the report icon stays hidden.
TEST_F(ReportGui, IconOpensTheReportOnlyWhileStoppedAndTheOperatorWindowStaysFree) {
    click("Command1");
    click("a");
    settle();
    EXPECT_FALSE(sp.f()["informe"].visible());
    // Where the icon was, a click while the clock runs opens nothing.
    sp.form1View().routeClick(sp.centreOf("informe"), false);
    EXPECT_EQ(link.window(), nullptr);

    // A goal and a stop of the clock. The icon then shows and the report opens without becoming
    // the active modal widget.
    click("gollocal");
    click("a");
    settle();
    ASSERT_TRUE(sp.f()["informe"].visible());
    sp.form1View().routeClick(sp.centreOf("informe"), false);
    ASSERT_NE(link.window(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return link.window()->isVisible(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(link.window()->findChild<QLabel*>(QStringLiteral("resultado"))->text(),
              QStringLiteral("L O C A L   1 - 0   V I S I T A"));

    // The operator goes on with the report open; a refresh shows the new goal.
    sp.form1View().routeClick(sp.centreOf("golvisita"), false);
    EXPECT_EQ(sp.f()["golvisita"].text(), "1");
    // Presses every button labelled Actualizar, so the window reads the record again. Column 5 of
    // the last row is then the new event and column 7 the running score.
    for (QPushButton* b : link.window()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Actualizar")) b->click();
    QTableWidget* events = table("sucesos");
    ASSERT_GT(events->rowCount(), 0);
    EXPECT_EQ(cell(events, events->rowCount() - 1, 5), QStringLiteral("Gol"));
    EXPECT_EQ(cell(events, events->rowCount() - 1, 7), QStringLiteral("1 - 1"));

    // Asked again, the same window comes forward.
    ReportWindow* first = link.window();
    sp.form1View().routeClick(sp.centreOf("informe"), false);
    EXPECT_EQ(link.window(), first);
}

// Eight seconds after the match ends, the end screen is up. The button is looked for on
// finpartido, and clonfinpartido must not carry one.
TEST_F(ReportGui, EndScreenButtonOpensTheWholeMatchAndItsPdfIsOneA4Page) {
    playMatch();
    seconds(8);
    Window* fin = sp.p.existing("finpartido");
    ASSERT_NE(fin, nullptr);
    ASSERT_TRUE(fin->shown());
    ASSERT_EQ(sp.p.existing("clonfinpartido")->find("informe"), nullptr);
    clickCentre(sp.p, *fin, "informe");
    ASSERT_NE(link.window(), nullptr);
    const report::Match& m = *link.window()->match();
    EXPECT_TRUE(m.ended);
    EXPECT_EQ(m.winner, "CLUB PATIN VOLTREGA");

    QTableWidget* periods = table("periodos");
    // Row 0 is the first period at 1 - 0, and row 2 is the second period on its own at 1 - 1. The
    // total row adds them: 1 + 1 = 2 for the home side and 0 + 1 = 1 for the away side, giving 2 -
    // 1.
    ASSERT_EQ(periods->rowCount(), 4);  // 1, the break, 2, the total
    EXPECT_EQ(cell(periods, 0, 0), QStringLiteral("1.er tiempo"));
    EXPECT_EQ(cell(periods, 0, 3), QStringLiteral("1 - 0"));
    EXPECT_EQ(cell(periods, 0, 6), QStringLiteral("0 - 1"));
    EXPECT_EQ(cell(periods, 1, 0), QStringLiteral("Entretiempo"));
    EXPECT_EQ(cell(periods, 2, 3), QStringLiteral("1 - 1"));
    EXPECT_EQ(cell(periods, 3, 3), QStringLiteral("2 - 1"));
    EXPECT_EQ(cell(periods, 3, 8), QStringLiteral("1 - 0"));

    QTemporaryDir dir;
    // The default name is built from the match and ends with both team names.
    const QString pdf = dir.filePath(link.window()->defaultName(QStringLiteral("pdf")));
    EXPECT_TRUE(pdf.endsWith(QStringLiteral(" CLUB PATIN VOLTREGA - DEPORTIVO LICEO.pdf")));
    ASSERT_TRUE(link.window()->savePdf(pdf)) << link.window()->status().toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every PDF file begins with the five bytes "%PDF-".
    EXPECT_TRUE(f.read(5) == "%PDF-");

    const QString csv = dir.filePath(QStringLiteral("sucesos.csv"));
    ASSERT_TRUE(link.window()->saveCsv(csv));
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // The saved CSV must equal report::toCsv byte for byte, so the window adds nothing of its own
    // to the file.
    EXPECT_EQ(c.readAll().toStdString(), report::toCsv(m));

    const QString info = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString text = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The checks above still count; only the poppler checks are skipped when its tools are
    // missing.
    if (info.isEmpty() || text.isEmpty()) GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
    QProcess p;
    p.start(info, {pdf});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString meta = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern needs a newline right after the 1, so a count such as 10 does not pass.
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("(A4)"))) << meta.toStdString();
    p.start(text, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString words = QString::fromUtf8(p.readAllStandardOutput());
    // The score as drawn, whatever blanks the text extraction keeps.
    EXPECT_TRUE(words.contains(QRegularExpression(QStringLiteral("VOLTREGA\\s+2\\s*-\\s*1\\s+DEPORTIVO LICEO"))))
        << words.toStdString();
    for (const char* expected :
         {"INFORME DEL PARTIDO", "CLUB PATIN VOLTREGA", "DEPORTIVO LICEO", "Ganador: CLUB PATIN VOLTREGA",
          "Periodos y descansos", "Entretiempo", "Goles", "Tarjetas y castigos", "Tarjeta azul", "Tiempos muertos"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << "\n" << words.toStdString();
}

// A folder at the root that does not exist makes both saves fail. Each failure's text starts with
// the path or with the generic Spanish wording.
TEST_F(ReportGui, FailuresAreToldInSpanish) {
    click("gollocal");
    link.open();
    ReportWindow* w = link.window();
    EXPECT_FALSE(w->savePdf(QStringLiteral("/sin-carpeta/informe.pdf")));
    EXPECT_TRUE(w->status().startsWith(QStringLiteral("No se pudo guardar el informe en /sin-carpeta/informe.pdf: ")))
        << w->status().toStdString();
    EXPECT_FALSE(w->saveCsv(QStringLiteral("/sin-carpeta/sucesos.csv")));
    EXPECT_TRUE(w->status().startsWith(QStringLiteral("No se pudo guardar el archivo"))) << w->status().toStdString();

    // A reader failure with a reason, bytes that are not a record, and an empty record each give
    // their own status. In every case the save buttons stay disabled.
    struct Case {
        std::optional<std::string> bytes;
        const char* why;
        QString status;
    } cases[] = {
        {std::nullopt, "permiso denegado",
         QStringLiteral("No se pudo leer el registro del partido (permiso denegado).")},
        {std::string("basura"), "",
         QStringLiteral("El registro del partido no es un registro de partido: no se puede mostrar el informe.")},
        {std::string(), "", QStringLiteral("Todavía no hay nada registrado de este partido.")},
    };
    for (const Case& c : cases) {
        // The window is built straight from a reader, with no link. The reader fills the reason
        // before returning, just as a failing read would.
        ReportWindow broken([&c](std::string& why) {
            why = c.why;
            return c.bytes;
        });
        broken.refresh();
        EXPECT_EQ(broken.status(), c.status);
        for (QPushButton* b : broken.findChildren<QPushButton*>())
            if (b->text().startsWith(QStringLiteral("Guardar"))) {
                EXPECT_FALSE(b->isEnabled()) << c.why;
            }
    }
}

// Only the home team is named, so the away side keeps its default spelled-out name in the
// suggested file name.
TEST_F(ReportGui, SaveDialogIsSpanishAndBlocksOnlyTheReportWindow) {
    sp.fake.dialogs.reply("CLUB PATIN VOLTREGA");
    click("equipolocal", true);
    click("gollocal");
    link.open();
    for (QPushButton* b : link.window()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Guardar PDF…")) b->click();
    QFileDialog* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = link.window()->findChild<QFileDialog*>()) && d->isVisible(); }));
    // WindowModal blocks only the report window. That is why the operator window can still take
    // the goal click below.
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->labelText(QFileDialog::Accept), QStringLiteral("Guardar"));
    EXPECT_TRUE(d->selectedFiles().value(0).endsWith(QStringLiteral("CLUB PATIN VOLTREGA - V I S I T A.pdf")))
        << d->selectedFiles().value(0).toStdString();
    // The operator window still takes clicks.
    sp.form1View().routeClick(sp.centreOf("golvisita"), false);
    EXPECT_EQ(sp.f()["golvisita"].text(), "1");
    // Rejected so the dialog does not outlive the test.
    d->reject();
}

// Qt's own words in the dialog (the columns, the places beside them) are
// Spanish too, from Qt's translations, loaded as the program loads them.
TEST_F(ReportGui, SaveDialogSpeaksSpanishInQtsOwnWordsToo) {
    // Loads Qt's own Spanish catalogue the way the program loads it. Without it the dialog's
    // built-in labels stay in English.
    ASSERT_TRUE(installSpanishTranslations())
        << "Qt's translations are missing from " << qtTranslationsFolder().toStdString()
        << " (scripts/deps.sh installs qt6-translations-l10n)";
    click("gollocal");
    link.open();
    for (QPushButton* b : link.window()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Guardar PDF…")) b->click();
    QFileDialog* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = link.window()->findChild<QFileDialog*>()) && d->isVisible(); }));
    // The detail view makes the column headers (Name, Size, and so on) exist in the model, so they
    // can be checked.
    d->setViewMode(QFileDialog::Detail);
    QStringList words;
    // Gathers every header label, every first-column entry of each item view, and every tooltip.
    // The English words must be absent from all of them.
    for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
        if (!v->model()) continue;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            words << v->model()->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < v->model()->rowCount(); ++r) words << v->model()->index(r, 0).data().toString();
    }
    for (QWidget* w : d->findChildren<QWidget*>()) words << w->toolTip();
    for (const char* english : {"Name", "Size", "Date Modified", "Computer", "Back", "Create New Folder"})
        EXPECT_FALSE(words.contains(QString::fromLatin1(english)))
            << english << " in " << words.join(u'|').toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("Nombre"))) << words.join(u'|').toStdString();
    // A screenshot is taken only when TABRINO_SHOTS names a folder.
    if (const QByteArray shots = qgetenv("TABRINO_SHOTS"); !shots.isEmpty())
        d->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/dialogo-guardar.png"));
    d->reject();
}

}  // namespace
}  // namespace tabrino::qt::test
