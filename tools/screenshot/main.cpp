// tabrino-shot: runs the program on an offscreen desktop, plays a short
// script of operator actions and writes a PNG of every shown window.
//
//   tabrino-shot OUTDIR [--screens 1280x720,1280x720] [ACTION...]
//
// Each action is one argument: a command of the scenario runner, from its
// own table and with the same meaning ("click Form1.gollocal", "wait 6",
// "answer input TEXT", "type W.E TEXT", "check W.E on", "key f1",
// "action home_goal", "close W"), or one of the tool's own:
//          shot LABEL   (every shown window as OUTDIR/LABEL-WINDOW.png)
//          feed PORT    (the browser feed on the loopback interface)
//          estado       (prints the state the feed sends)
//          browser LABEL WxH PATH (headless Chromium's picture of a feed page)
//          export NAME  (the open match report as OUTDIR/NAME.pdf and .csv)
//          acta NAME    (the open report's match sheet as OUTDIR/NAME.pdf and .json)
// The short forms read as the same commands: click:[WINDOW/]ELEMENT,
// dblclick:..., wait:SECONDS, yes, no, reply:TEXT, check:WINDOW/ELEMENT,
// key:COMBO, type:[WINDOW/]ELEMENT:TEXT, shot:LABEL, feed:PORT, export:NAME,
// acta:NAME, browser:LABEL:WxH:PATH. Waits are game time, on a clock moved by
// hand; unqueued questions are answered yes / OK / cancelled and printed.
// The key card and the keys window are shot with the other windows.
// Results for a league are kept in memory and never connect.
// Without actions: the start-up windows, then the clock running in its last
// ten seconds.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "action_words.h"
#include "actions/run.h"
#include "app/program.h"
#include "assembly/match.h"
#include "league/results_switch.h"
#include "platform/fake/fakes.h"
#include "qt/feed/feed_server.h"
#include "qt/keys/operator_keys.h"
#include "qt/paint/geometry.h"
#include "qt/report/report_pdf.h"
#include "qt/report/report_window.h"
#include "qt/services/qt_monitors.h"
#include "qt/shell/command_line.h"
#include "qt/shell/shell.h"
#include "qt/views/window_view.h"
#include "script/commands.h"

namespace {

using namespace tabrino;

// Questions answered from the script, so nothing waits for a person.
class ScriptDialogs : public Dialogs {
public:
    // Answers are taken from the front, one per question. Once the queue is empty, each question
    // gets an empty answer.
    std::deque<std::string> answers;  // "yes", "no", "ok", "cancel" or "reply:TEXT"
    // A question with only an OK button is always answered Ok. Otherwise only "no" gives No, so
    // "ok", "cancel" and an empty queue all give Yes.
    Answer message(const std::string& text, const std::string& title, Buttons b, Icon) override {
        std::string a = next();
        std::printf("question [%s] %s -> %s\n", title.c_str(), text.c_str(), a.empty() ? "default" : a.c_str());
        if (b == Buttons::Ok) return Answer::Ok;
        return a == "no" ? Answer::No : Answer::Yes;
    }
    std::string input(const std::string& prompt, const std::string& title, const std::string&) override {
        std::string a = next();
        std::printf("input [%s] %s -> %s\n", title.c_str(), prompt.c_str(), a.c_str());
        // Only a queued "reply:" answer yields text, with its six-character prefix removed. Any
        // other answer, including a queued "yes" consumed here or an empty queue, gives an empty
        // string.
        return a.rfind("reply:", 0) == 0 ? a.substr(6) : std::string();
    }
    void notice(const std::string& text, const std::string& title) override {
        std::printf("notice [%s] %s\n", title.c_str(), text.c_str());
    }

private:
    std::string next() {
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Builds the offscreen platform's screen list, laid out left to right: "1280x720,800x600" gives
// screen1 at x 0 and screen2 at x 1280. Entries whose width or height is unreadable or not
// positive are skipped without moving x or the numbering. A failed write is not reported; the path
// is returned anyway.
QString offscreenConfig(const QString& screens, QTemporaryDir& dir) {
    QString json = QStringLiteral("{\"screens\":[");
    int x = 0, n = 0;
    for (const QString& s : screens.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList wh = s.split(QLatin1Char('x'));
        const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
        if (w <= 0 || h <= 0) continue;
        json += QStringLiteral(
                    "%1{\"name\":\"screen%2\",\"x\":%3,\"y\":0,\"width\":%4,\"height\":%5,"
                    "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}")
                    .arg(n ? "," : "")
                    .arg(n + 1)
                    .arg(x)
                    .arg(w)
                    .arg(h);
        x += w;
        ++n;
    }
    json += QStringLiteral("]}");
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(json.toUtf8());
    return path;
}

// Members are built in declaration order, so the results store, link, fake services, dialogs and
// monitors all exist before the match that takes references to them.
struct Run {
    league::MemoryStore resultsStore;
    league::IdleLink resultsLink;
    league::ResultsSwitch results{{}, resultsStore, resultsLink};
    FakeServices fake;
    ScriptDialogs dialogs;
    qt::QtMonitors monitors;
    qt::FeedServer* feed = nullptr;  // on the loopback interface, off until asked for
    // The factory keeps a raw pointer to the feed server it builds and hands ownership to the
    // match. main dereferences feed right after match.start().
    Match match{Services{dialogs, fake.sounds, monitors, fake.process, fake.clock},
                {&fake.storage, /*strict=*/false},
                [this](Program& on) {
                    auto server =
                        std::make_unique<qt::FeedServer>(on, qt::FeedServer::kDefaultPort, QHostAddress::LocalHost);
                    feed = server.get();
                    return server;
                }};
    Program& p = match.program;
    QString out;

    // League results go through the switch into the in-memory store.
    Run() { p.svc.results = &results; }

    // Three rounds of event processing, so that events posted while handling earlier ones are also
    // handled before a grab or the next action.
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    void shoot(qt::Shell& shell, const std::string& label) {
        settle();
        // Only windows whose view exists and is visible are shot. Label "inicio" and window
        // "Form1" give OUTDIR/inicio-Form1.png. A failed save is printed and the run goes on.
        for (Window* w : p.windows()) {
            qt::WindowView* v = shell.view(w->name());
            if (!v || !v->isVisible()) continue;
            const QString file =
                out +
                QStringLiteral("/%1-%2.png").arg(QString::fromStdString(label), QString::fromStdString(w->name()));
            const bool saved = v->grab().save(file);
            std::printf("%s %s (%dx%d, %ld elements painted so far)\n", saved ? "wrote" : "could not write",
                        qPrintable(file), v->width(), v->height(), v->repaints());
        }
        // The keys window and the key card are not window views, so they are found among the
        // top-level widgets by object name.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() ||
                (w->objectName() != QLatin1String("teclas") && w->objectName() != QLatin1String("keyCard")))
                continue;
            const QString file = out + QStringLiteral("/%1-%2.png").arg(QString::fromStdString(label), w->objectName());
            std::printf("%s %s (%dx%d)\n", w->grab().save(file) ? "wrote" : "could not write", qPrintable(file),
                        w->width(), w->height());
        }
    }

    // The element WINDOW.ELEMENT of a shown window, or nullptr (said).
    Element* element(const std::string& target) {
        const auto dot = target.find('.');
        // A target with no dot finds no window and so no element.
        Window* w = dot == std::string::npos ? nullptr : p.existing(target.substr(0, dot));
        Element* e = w ? w->find(target.substr(dot + 1)) : nullptr;
        if (!e) std::printf("no element %s of a shown window\n", target.c_str());
        return e;
    }

    void type(const std::string& target, const std::string& text) {
        if (Element* e = element(target)) {
            // Focus moves to the element before its text is set directly, without key events.
            p.setFocus(e);
            e->setText(text);
        }
        settle();
    }

    void check(const std::string& target, bool on) {
        if (Element* e = element(target)) e->setChecked(on);
        settle();
    }

    // The click goes through the view's own routing at the centre of the element's box, like a
    // pointer click. With twice, a second click flagged as double follows at the same point.
    void click(qt::Shell& shell, const std::string& target, bool twice) {
        const auto dot = target.find('.');
        const std::string window = target.substr(0, dot);
        // With no dot, the whole target is the window name and the element name is empty, which
        // the find check below rejects.
        const std::string name = dot == std::string::npos ? "" : target.substr(dot + 1);
        qt::WindowView* v = shell.view(window);
        // Checking the model first means boxOf is only asked for an element that exists.
        if (!v || !v->model() || !v->model()->find(name)) {
            std::printf("no element %s on %s\n", name.c_str(), window.c_str());
            return;
        }
        const QPoint at = v->boxOf(name).center();
        v->routeClick(at, false);
        if (twice) v->routeClick(at, true);
        settle();
    }

    // The feed page as a browser on another screen shows it; transparent
    // where the page is (the stream overlay).
    void browse(quint16 port, const std::string& request) {
        const QStringList parts = QString::fromStdString(request).split(QLatin1Char(':'));
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        // A port of 0 means the feed is not running, which is what main passes in that case.
        if (parts.size() < 3 || chromium.isEmpty() || port == 0) {
            std::printf("browser: needs feed:PORT first, chromium, and LABEL:WxH:PATH\n");
            return;
        }
        const QString file = out + QStringLiteral("/%1.png").arg(parts[0]);
        QProcess b;
        b.setStandardErrorFile(QProcess::nullDevice());
        b.start(chromium,
                {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                 QStringLiteral("--hide-scrollbars"), QStringLiteral("--default-background-color=00000000"),
                 QStringLiteral("--virtual-time-budget=4000"),
                 QStringLiteral("--window-size=") + QString(parts[1]).replace(QLatin1Char('x'), QLatin1Char(',')),
                 QStringLiteral("--screenshot=") + QDir(file).absolutePath(),
                 QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(parts[2])});
        QElapsedTimer t;
        t.start();
        // The Qt event loop keeps turning while Chromium runs, so the feed server in this same
        // process can answer its requests. After sixty seconds the process is killed.
        while (b.state() != QProcess::NotRunning && t.elapsed() < 60000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            b.waitForFinished(5);
        }
        if (b.state() != QProcess::NotRunning) b.kill();
        // Success is judged only by whether the PNG exists afterwards.
        std::printf("%s %s\n", QFile::exists(file) ? "wrote" : "could not write", qPrintable(file));
    }

    // Game time moves in tenths of a second, firing due timers at each step: "wait 6" makes 60
    // steps and moves the fake clock by 6000.
    void wait(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            fake.clock.now += 100;
            p.runDueTimers();
            QApplication::processEvents();
        }
    }

    // A command of the scenario runner's table, on the real shell: the
    // pointer through the window views, keys through the operator's keys.
    void command(const script::CommandSpec& c, const std::vector<std::string>& w, qt::Shell& shell,
                 qt::OperatorKeys& keys) {
        // Each command needs an exact word count; otherwise the runner's usage text is printed and
        // nothing is done.
        auto usage = [&](std::size_t words) {
            if (w.size() == words) return true;
            std::printf("usage: %s\n", c.usage);
            return false;
        };
        switch (c.id) {
            case script::Command::Click:
            case script::Command::DblClick:
                if (usage(2)) click(shell, w[1], c.id == script::Command::DblClick);
                return;
            case script::Command::Wait:
                if (usage(2)) wait(std::stoi(w[1]));
                return;
            case script::Command::Answer:
                // Answers are queued, not given now, and are used by the next questions in order.
                if (w.size() == 2 && (w[1] == "yes" || w[1] == "no" || w[1] == "ok" || w[1] == "cancel"))
                    dialogs.answers.push_back(w[1]);
                else if (w.size() == 3 && w[1] == "input")
                    dialogs.answers.push_back("reply:" + w[2]);
                else
                    std::printf("usage: %s\n", c.usage);
                return;
            case script::Command::Type:
                if (usage(3)) type(w[1], w[2]);
                return;
            case script::Command::Check:
                // Any word other than "on" unchecks.
                if (usage(3)) check(w[1], w[2] == "on");
                return;
            case script::Command::Key:
                if (!usage(2)) return;
                // The key goes through the operator's keys as a first press, the same path a real
                // key takes.
                if (auto chord = actions::parseChord(w[1]))
                    keys.press(*chord, actions::Press::First);
                else
                    std::printf("no key %s\n", w[1].c_str());
                settle();
                return;
            case script::Command::Action:
                if (!usage(2)) return;
                if (const actions::Action* a = actions::findAction(w[1]))
                    actions::run(p, *a);
                else
                    std::printf("no action %s\n", w[1].c_str());
                settle();
                return;
            case script::Command::Close:
                // An unknown window is skipped without a message, but events are still settled.
                if (usage(2) && p.existing(w[1])) p.unload(w[1]);
                settle();
                return;
            // Runner commands outside the cases above are named and skipped.
            default: std::printf("%s: a runner command tabrino-shot does not carry out\n", c.name);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<qt::CommandOption> options = {
        {"--screens", "ANCHOxALTO,...", "las pantallas del escritorio simulado, de izquierda a derecha (1280x720)"}};
    const qt::CommandLine line = qt::readCommandLine(argc, argv, options, SIZE_MAX);
    const std::string help = qt::helpText(
        "tabrino-shot CARPETA [OPCIÓN...] [ACCIÓN...]",
        "Abre el programa en un escritorio simulado, sigue las acciones y guarda en CARPETA una imagen PNG\n"
        "de cada ventana mostrada. Cada acción es una orden del ejecutor de escenarios (click VENTANA.ELEMENTO,\n"
        "dblclick, wait SEGUNDOS, answer yes|no|ok|cancel|input TEXTO, type, check, key, action, close) o de la\n"
        "herramienta (shot NOMBRE, feed PUERTO, estado, browser NOMBRE AxA RUTA, export NOMBRE, acta NOMBRE).\n"
        "Se admiten también las formas cortas: click:[VENTANA/]ELEMENTO, wait:SEGUNDOS, yes, no, reply:TEXTO,\n"
        "type:[VENTANA/]ELEMENTO:TEXTO, check:VENTANA/ELEMENTO, key:TECLA, shot:NOMBRE...",
        options);
    // A non-negative code, for help or a command-line error, ends the run with that code.
    if (const int code = qt::answerCommandLine(line, "tabrino-shot", help); code >= 0) return code;
    if (line.rest.empty()) {
        // A fresh command line carrying only an error reuses the same reporting path.
        qt::CommandLine missing;
        missing.error = "falta la CARPETA de las imágenes";
        return qt::answerCommandLine(missing, "tabrino-shot", help);
    }
    const std::vector<std::string> args = line.rest;
    QString screens = QStringLiteral("1280x720");
    if (line.has("--screens")) screens = QString::fromStdString(line.values.at("--screens"));
    // The first positional argument is the output folder; every later one is an action.
    std::vector<std::string> actions(args.begin() + 1, args.end());
    if (actions.empty()) {
        // The default script shoots the start-up windows, clicks Form1.Command3 fifteen times and
        // Form1.a once, waits six seconds and shoots again as "ultimos10".
        actions = {"shot inicio"};
        for (int i = 0; i < 15; ++i) actions.push_back("click Form1.Command3");
        actions.insert(actions.end(), {"click Form1.a", "wait 6", "shot ultimos10"});
    }

    QTemporaryDir scratch;
    // The offscreen screens are set only when QT_QPA_PLATFORM is unset, and before QApplication is
    // built, since the platform is chosen then. scratch is declared before app, so the config file
    // outlives it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + offscreenConfig(screens, scratch).toUtf8());
    QApplication app(argc, argv);
    // Closing the last window does not quit, so a close action cannot end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    Run run;
    run.out = QString::fromStdString(args[0]);
    QDir().mkpath(run.out);
    qt::Shell shell(run.p, QCoreApplication::applicationDirPath());
    // The match record on the fake storage, and the report read from it.
    qt::ReportLink report(run.p, [&run](std::string&) -> std::optional<std::string> { return run.fake.storage.bytes; });
    QTemporaryDir keysFolder;
    // The operator keys keep their settings in a temporary folder removed at exit.
    qt::OperatorKeys keys(run.p, shell, keysFolder.filePath(QStringLiteral("teclas.conf")));
    run.match.start();
    run.settle();
    // The feed server exists once match.start() has called the factory.
    qt::FeedServer& feed = *run.feed;
    // Each action stands alone: a failure is printed and the loop goes on. Only the program
    // exiting stops it early.
    for (const std::string& a : actions) {
        std::string error;
        const std::optional<std::vector<std::string>> words = shot::actionWords(a, error);
        if (!words || words->empty()) {
            std::printf("action %s: %s\n", a.c_str(), words ? "empty" : error.c_str());
            continue;
        }
        const std::vector<std::string>& w = *words;
        const std::string arg = w.size() > 1 ? w[1] : "";
        // A shot also grabs the report window, if it is visible, after a refresh, as
        // LABEL-informe.png.
        if (w[0] == "shot") {
            const std::string label = arg.empty() ? "shot" : arg;
            run.shoot(shell, label);
            if (qt::ReportWindow* r = report.window(); r && r->isVisible()) {
                r->refresh();
                run.settle();
                const QString file = run.out + QStringLiteral("/%1-informe.png").arg(QString::fromStdString(label));
                std::printf("%s %s\n", r->grab().save(file) ? "wrote" : "could not write", qPrintable(file));
            }
        } else if (w[0] == "export" && report.window() && report.window()->match()) {
            const QString base = run.out + QLatin1Char('/') + QString::fromStdString(arg);
            QString why;
            std::printf("%s %s.pdf %s\n",
                        qt::saveReportPdf(*report.window()->match(), base + ".pdf", &why) ? "wrote" : "could not write",
                        qPrintable(base), qPrintable(why));
            std::printf("%s %s.csv\n",
                        qt::saveReportCsv(*report.window()->match(), base + ".csv", &why) ? "wrote" : "could not write",
                        qPrintable(base));
        } else if (w[0] == "acta" && report.window() && report.window()->match()) {
            const QString base = run.out + QLatin1Char('/') + QString::fromStdString(arg);
            // The JSON is only attempted if the PDF was saved, and one line named after the PDF
            // reports both.
            std::printf("%s %s.pdf\n",
                        report.window()->saveActa(base + ".pdf") && report.window()->saveActa(base + ".json")
                            ? "wrote"
                            : "could not write",
                        qPrintable(base));
        } else if (w[0] == "feed") {
            // No port word gives port 0; a start failure is printed with its reason.
            feed.setPort(static_cast<quint16>(std::stoi(arg.empty() ? "0" : arg)));
            std::string why;
            if (!feed.start(why)) std::printf("feed: %s\n", why.c_str());
        } else if (w[0] == "browser") {
            std::string request;
            // The words are joined back with colons because browse splits them again: {"browser",
            // "L", "1280x720", "/p"} gives "L:1280x720:/p".
            for (std::size_t i = 1; i < w.size(); ++i) request += (i > 1 ? ":" : "") + w[i];
            run.browse(feed.running() ? feed.port() : 0, request);
        } else if (w[0] == "estado") {
            // Nothing is printed while the feed is not running.
            if (feed.running()) std::printf("%s\n", PublicState(run.p).json().c_str());
        } else if (const script::CommandSpec* c = script::findCommand(w[0])) {
            run.command(*c, w, shell, keys);
        } else {
            std::printf("unknown action %s\n", a.c_str());
        }
        if (run.p.exited()) break;
    }
    // Sounds the program asked the fake sound service to play are listed once, at the end.
    if (!run.fake.sounds.log.empty()) {
        std::printf("sounds:");
        for (const std::string& s : run.fake.sounds.log) std::printf(" %s", s.c_str());
        std::printf("\n");
    }
    return 0;
}
