// The operator's keys on the real shell: keys run the catalogue's actions,
// typing stays typing, a held key and a quick double press on the clock
// count once, the note on the board hides no field, the keys file and the
// `teclas` window, the key card and its PDF.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "gui_support.h"
#include "qt/keys/key_card_window.h"
#include "qt/keys/keys_window.h"
#include "qt/keys/operator_keys.h"

namespace tabrino::qt::test {
namespace {

// Finds the first visible top-level widget of type T with the given object name. qobject_cast
// yields null for a widget of another type, so a same-named window of the wrong class is skipped,
// and nullptr comes back when nothing matches.
template <class T>
T* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && w->objectName() == QLatin1String(name) && w->isVisible()) return t;
    return nullptr;
}

// Gathers every visible top-level message box. Tests use it to wait for a message, to count
// messages, and to close any that are left over in TearDown.
QList<QMessageBox*> notices() {
    QList<QMessageBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) out.push_back(box);
    return out;
}

// Members are built in declaration order. `view` and `f` bind to parts of `run`, so `run` must be
// declared before them. `keys` stays empty until SetUp calls startKeys.
struct OperatorKeysTest : ::testing::Test {
    QTemporaryDir config;
    ShownProgram run;
    WindowView& view = run.form1View();
    Window& f = run.f();
    std::unique_ptr<OperatorKeys> keys;

    // The file need not exist; OperatorKeys is started on this path either way.
    QString keysFile() const { return config.filePath(QStringLiteral("tabrino/teclas.conf")); }
    // The operator window is made active before any key is pressed. If it never becomes active,
    // the ASSERT leaves startKeys and the test fails there.
    void startKeys() {
        keys = std::make_unique<OperatorKeys>(run.p, *run.shell, keysFile());
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }
    // Starts the keys at once. OperatorKeysFileTest replaces this so a test can write the keys
    // file first.
    void SetUp() override { startKeys(); }
    // Open notices are closed first, so none is carried into the next test. The keys are then
    // released while the program and shell they were built on still exist.
    void TearDown() override {
        for (QMessageBox* box : notices()) box->close();
        keys.reset();
    }
    // A full press and release, sent to `to` when given and to the operator window otherwise.
    void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : static_cast<QWidget*>(&view), k, m);
    }
    // A key the system repeats because it is held down.
    void repeat(Qt::Key k) {
        // The true argument marks the press as an auto-repeat. No release is sent, as with a key
        // held down. sendEvent delivers it before this returns.
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&view, &down);
    }
    // The folder is created first because QFile does not create it. The QFile destructor closes
    // the file, so the text is on disk before startKeys reads it.
    void writeKeys(const QByteArray& text) {
        QDir().mkpath(config.filePath(QStringLiteral("tabrino")));
        QFile file(keysFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(OperatorKeysTest, DefaultKeysRunWhatThePointerRuns) {
    // Two Q presses, then Shift+Q, must leave the home goals at 1, while the single P gives the
    // visitors 1.
    press(Qt::Key_Q);
    press(Qt::Key_Q);
    press(Qt::Key_P);
    press(Qt::Key_Q, Qt::ShiftModifier);
    EXPECT_EQ(f["gollocal"].text(), "1");
    EXPECT_EQ(f["golvisita"].text(), "1");
    // Five Up presses put five minutes on the clock, shown as "05".
    for (int i = 0; i < 5; ++i) press(Qt::Key_Up);
    EXPECT_EQ(f["a"].text(), "05");
    // A push button with the keyboard focus does not take the space bar.
    view.control("Command2")->setFocus();
    // setFocus can take effect later, so the test waits rather than checking at once.
    ASSERT_TRUE(waitUntil([&] { return view.control("Command2")->hasFocus(); }));
    press(Qt::Key_Space, Qt::NoModifier, view.control("Command2"));
    // The clock running shows that the space bar reached the clock action rather than the button.
    EXPECT_TRUE(run.p.timer1.enabled());
    EXPECT_EQ(f["a"].text(), "05") << "the focused minus button took the space bar";
    // A held key is one action.
    press(Qt::Key_W);
    // One real press followed by twenty auto-repeats must count as a single foul.
    for (int i = 0; i < 20; ++i) repeat(Qt::Key_W);
    EXPECT_EQ(f["faltalocal"].text(), "1");
}

TEST_F(OperatorKeysTest, AQuickDoublePressOnTheClockIsOnePress) {
    // The clock needs minutes before Space can start it.
    for (int i = 0; i < 5; ++i) press(Qt::Key_Up);
    press(Qt::Key_Space);
    press(Qt::Key_Space);
    EXPECT_TRUE(run.p.timer1.enabled()) << "the second press of a double stopped the clock";
    // Waiting past the double-click interval puts the next press outside the pair, so it counts
    // alone and stops the clock.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    press(Qt::Key_Space);
    EXPECT_FALSE(run.p.timer1.enabled());
    // Other keys count each press.
    press(Qt::Key_P);
    press(Qt::Key_P);
    EXPECT_EQ(f["golvisita"].text(), "2");
}

TEST_F(OperatorKeysTest, TypingInTheSeriesListStaysTypingUntilEscape) {
    auto* tramos = qobject_cast<QComboBox*>(view.control("tramos"));
    ASSERT_NE(tramos, nullptr);
    for (int i = 0; i < 5; ++i) press(Qt::Key_Up);
    // The line edit inside the editable combo box is what holds the keyboard focus while typing.
    tramos->lineEdit()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return tramos->lineEdit()->hasFocus(); }));
    tramos->lineEdit()->clear();
    QTest::keyClicks(tramos->lineEdit(), QStringLiteral("Sub q"));
    press(Qt::Key_Space, Qt::NoModifier, tramos->lineEdit());
    EXPECT_EQ(tramos->lineEdit()->text(), QStringLiteral("Sub q "));
    EXPECT_FALSE(run.p.timer1.enabled());
    EXPECT_EQ(f["gollocal"].text(), "0");
    // Escape moves the focus out of the list. After that, Q is a key of the board again.
    press(Qt::Key_Escape, Qt::NoModifier, tramos->lineEdit());
    ASSERT_TRUE(waitUntil([&] { return !tramos->lineEdit()->hasFocus(); }));
    press(Qt::Key_Q);
    EXPECT_EQ(f["gollocal"].text(), "1");
}

TEST_F(OperatorKeysTest, TheNoteSaysWhatHappenedWhereItHidesNoField) {
    press(Qt::Key_Q);
    QLabel* note = keys->note();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Gol local"));
    // Elements with an empty box take no space on screen, so only the others are checked for
    // overlap with the note.
    for (const auto& e : f.elements()) {
        const QRect box = view.boxOf(e->name());
        if (!box.isEmpty()) {
            EXPECT_FALSE(note->geometry().intersects(box)) << "the note covers " << e->name();
        }
    }
    EXPECT_TRUE(view.rect().contains(note->geometry()));
    for (int i = 0; i < 5; ++i) press(Qt::Key_Up);
    press(Qt::Key_Space);
    EXPECT_EQ(note->text(), QStringLiteral("Reloj en marcha"));
    // With the clock running the home blue card is refused. The note then holds the longest text
    // checked here, which is why the size checks follow it.
    press(Qt::Key_E);
    EXPECT_EQ(note->text(), QStringLiteral("Tarjeta azul local: no disponible con el reloj en marcha"));
    // The longest note whole, in letters that fill most of the strip: at a
    // tenth of its height's worth less it could not be read on a laptop.
    EXPECT_LE(QFontMetrics(note->font()).horizontalAdvance(note->text()), note->width());
    // Integer arithmetic: a 40 px strip needs letters of at least 24 px (40 * 6 / 10).
    EXPECT_GE(QFontInfo(note->font()).pixelSize(), note->height() * 6 / 10)
        << QFontInfo(note->font()).pixelSize() << " px letters in a strip " << note->height() << " px high";
    // The refused card leaves the home blue-card count hidden.
    EXPECT_EQ(f["numazuleslocal"].visible(), false);
    // It goes after about a second, and the public board never had it.
    EXPECT_TRUE(waitUntil([&] { return !note->isVisible(); }, 3000));
    // The public copy of the board may not exist. When it does, it must have no child named
    // "keyNote".
    if (WindowView* mirror = run.shell->view("clontabrino")) {
        EXPECT_EQ(mirror->findChild<QLabel*>(QStringLiteral("keyNote")), nullptr);
    }
}

TEST_F(OperatorKeysTest, F1OpensTheKeyCardOnTheOperatorScreenAndItPrintsOnOnePage) {
    press(Qt::Key_F1);
    auto* card = topLevel<KeyCardWindow>("keyCard");
    ASSERT_NE(card, nullptr);
    // The card must open on the same screen as the operator window.
    EXPECT_EQ(card->screen(), view.screen()) << "the card went to a public screen";
    // Because the card is not modal, the Q press below still reaches the board.
    EXPECT_FALSE(card->isModal());
    press(Qt::Key_Q);
    EXPECT_EQ(f["gollocal"].text(), "1") << "the board takes keys with the card open";
    const QString pdf = config.filePath(QStringLiteral("teclas.pdf"));
    EXPECT_EQ(card->savePdf(pdf), QString());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each page object is matched with a newline or a space after "/Page", so "/Type /Pages" is
    // not counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "not one page";
    EXPECT_NE(card->savePdf(config.filePath(QStringLiteral("no/such/folder/teclas.pdf"))), QString());
}

TEST_F(OperatorKeysTest, TheKeysWindowRefusesAKeyBoundTwiceAndSavesNewKeys) {
    clickCentre(run.p, f, "config", true);
    ASSERT_NE(run.p.existing("configuracion"), nullptr);
    clickCentre(run.p, *run.p.existing("configuracion"), "Command2");
    auto* window = topLevel<KeysWindow>("teclas");
    ASSERT_NE(window, nullptr) << "the settings' button did not open the keys window";
    const auto& all = actions::catalog();
    // The horn action's position in the catalogue is used as its row in the keys table.
    const int horn =
        static_cast<int>(std::find_if(all.begin(), all.end(),
                                      [](const actions::Action& a) { return std::string_view(a.id) == "horn"; }) -
                         all.begin());
    window->findChild<QTableWidget*>()->selectRow(horn);
    window->startCapture();
    // Q is already bound to "Gol local", so the capture is refused with a message naming both
    // actions.
    QTest::keyClick(window, Qt::Key_Q);
    EXPECT_EQ(
        window->message(),
        QStringLiteral("La tecla Q ya está asignada a «Gol local». Quítela de allí antes de asignarla a «Bocina»."));
    window->startCapture();
    QTest::keyClick(window, Qt::Key_F13);
    // F13 is unbound, so it goes into the draft. The live keys still give "b" until Guardar is
    // pressed.
    EXPECT_EQ(window->draft().keyFor("horn")->text(), "f13");
    EXPECT_EQ(keys->keys().keyFor("horn")->text(), "b") << "in use only once saved";
    window->findChild<QPushButton*>(QStringLiteral("Guardar"))->click();
    EXPECT_EQ(keys->keys().keyFor("horn")->text(), "f13");
    QFile saved(keysFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("horn = f13\n"));
    // The keys window took the focus, so the operator window is made active again before F13 is
    // pressed.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Sounds played earlier are cleared so that only the F13 horn is counted.
    run.fake.sounds.plays.clear();
    press(Qt::Key_F13);
    EXPECT_EQ(run.fake.sounds.played("timbre.wav"), 1);
    // Restablecer puts the draft back to the defaults.
    window->findChild<QPushButton*>(QStringLiteral("Restablecer"))->click();
    EXPECT_EQ(window->draft(), actions::KeyMap::defaults());
}

// The keys file written before the program starts.
struct OperatorKeysFileTest : OperatorKeysTest {
    // Left empty so that a test can write the keys file before calling startKeys itself.
    void SetUp() override {}
};

TEST_F(OperatorKeysFileTest, ABrokenFileGivesTheDefaultsAndOneMessage) {
    // "pedal" is not a key name, so the whole file falls back to the defaults with exactly one
    // message.
    writeKeys("home_goal = q\nhorn = pedal\n");
    startKeys();
    ASSERT_TRUE(waitUntil([] { return !notices().isEmpty(); }));
    settle();  // a second message would be up by now
    ASSERT_EQ(notices().size(), 1);
    EXPECT_TRUE(notices().front()->text().contains(QStringLiteral("«pedal» no es el nombre de una tecla")));
    EXPECT_EQ(keys->keys(), actions::KeyMap::defaults());
    QFile kept(keysFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The broken file is kept as it was written; the defaults are not saved over it.
    EXPECT_EQ(kept.readAll(), QByteArray("home_goal = q\nhorn = pedal\n"));
    // The board still takes keys while the message waits.
    view.activateWindow();
    press(Qt::Key_Q);
    EXPECT_EQ(f["gollocal"].text(), "1");
}

}  // namespace
}  // namespace tabrino::qt::test
