// Tabrino de Hockey: the scoreboard on the desktop's screens.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "assembly/match.h"
#include "qt/feed/feed_memory.h"
#include "qt/feed/feed_server.h"
#include "qt/folders/data_folder.h"
#include "qt/keys/operator_keys.h"
#include "qt/league/league_shell.h"
#include "qt/paint/fonts.h"
#include "qt/paint/picture_book.h"
#include "qt/report/report_window.h"
#include "qt/services/display_check.h"
#include "qt/services/qt_dialogs.h"
#include "qt/services/qt_services.h"
#include "qt/services/qt_storage.h"
#include "qt/services/qt_user_files.h"
#include "qt/shell/asset_check.h"
#include "qt/shell/command_line.h"
#include "qt/shell/resource_check.h"
#include "qt/shell/shell.h"
#include "qt/shell/spanish.h"
#include "qt/table/shared_questions.h"
#include "qt/table/table_shell.h"
#include "record/file_storage.h"

namespace {

// For the start-up benchmark: with TABRINO_MARK_FIRST_PAINT set, "first-paint"
// goes to standard output once the operator window has been painted.
class FirstPaintMark : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() == QEvent::Paint && o->isWidgetType() && o->objectName() == QLatin1String("Form1")) {
            qApp->removeEventFilter(this);
            // Queued: the paint this event asks for has run by then.
            QTimer::singleShot(0, [] {
                std::printf("first-paint\n");
                std::fflush(stdout);
            });
        }
        return false;
    }
};

const std::vector<tabrino::qt::CommandOption>& programOptions() {
    static const std::vector<tabrino::qt::CommandOption> options = {
        {"--feed", "PUERTO", "publica el marcador en la red desde el inicio (páginas en PUERTO, datos en PUERTO+1)"},
        {"--mesa", "", "con --feed, los oficiales manejan la mesa desde sus teléfonos en PUERTO/mesa"},
        {"--broker", "URL",
         "publica los resultados en el servidor de la liga (mqtt://SERVIDOR[:PUERTO]/COMPETICION/PISTA o mqtts://...)"},
        {"--check-assets", "", "dice qué carpeta de datos usa y si carga cada sonido e imagen, sin abrir ventanas"},
        {"--version", "", "muestra la versión y termina"},
    };
    return options;
}

// For whoever installs the program: where its files are and whether they
// load. Needs no screen.
int printAssetCheck() {
    const tabrino::qt::AssetReport r = tabrino::qt::checkAssets(QCoreApplication::applicationDirPath());
    std::printf("Carpeta de datos: %s\n", qUtf8Printable(r.folder));
    for (const QString& line : r.lines) std::printf("%s\n", qUtf8Printable(line));
    if (r.failed == 0)
        std::printf("Todo en su sitio: %d sonidos y %d imágenes.\n", r.sounds, r.pictures);
    else
        std::printf("Faltan %d archivos: reinstale el programa.\n", r.failed);
    return r.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const tabrino::qt::CommandLine line = tabrino::qt::readCommandLine(argc, argv, programOptions(), 0);
    const std::string help = tabrino::qt::helpText(
        "tabrino [OPCIÓN...]",
        "Tabrino de Hockey: el marcador de hockey sobre patines, con la ventana del operador en la pantalla\n"
        "principal y el marcador para el público en las demás.",
        programOptions());
    if (const int code = tabrino::qt::answerCommandLine(line, "tabrino", help); code >= 0) return code;
    if (line.has("--version")) {
        std::printf("Tabrino de Hockey %s\n", TABRINO_VERSION);
        return 0;
    }
    const bool checkAssets = line.has("--check-assets");
    if (checkAssets && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::string why = tabrino::qt::missingDisplay(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    tabrino::qt::quietSoundBackEnd();
    QApplication app(argc, argv);
    if (!tabrino::qt::installSpanishTranslations())
        std::fprintf(stderr,
                     "No se encontraron las traducciones de Qt en %s (paquete qt6-translations-l10n): "
                     "los diálogos de archivos saldrán en inglés.\n",
                     qUtf8Printable(tabrino::qt::qtTranslationsFolder()));
    QApplication::setApplicationName(QStringLiteral("tabrino"));
    QApplication::setApplicationVersion(QStringLiteral(TABRINO_VERSION));
    // Desktops match the windows to the menu entry (its icon in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral(TABRINO_APP_ID));
    if (checkAssets) return printAssetCheck();
    // The program ends when the operator window is closed, not when the
    // last visible window goes (a message box before the first window).
    QApplication::setQuitOnLastWindowClosed(false);
    FirstPaintMark mark;
    if (!qEnvironmentVariableIsEmpty("TABRINO_MARK_FIRST_PAINT")) app.installEventFilter(&mark);

    const QString folder = tabrino::qt::findDataFolder(QCoreApplication::applicationDirPath());
    tabrino::qt::addBundledFonts(folder);
    tabrino::qt::QtServices services(folder);
    tabrino::record::FileStorage storage(tabrino::qt::recordFolder().toStdString());
    tabrino::qt::FeedServer* feed = nullptr;
    // The clubs' team lists live beside the match record.
    tabrino::qt::QtUserFiles userFiles(tabrino::qt::recordFolder());
    // A question asked by an official's device goes to that device too.
    tabrino::qt::SharedQuestions questions(services.dialogs);
    const tabrino::Services qtServices = services.services();
    const tabrino::Services withQuestions{questions,        qtServices.sounds, qtServices.monitors, qtServices.process,
                                          qtServices.clock, qtServices.feed,   qtServices.results,  qtServices.files};
    tabrino::Match match(withQuestions, {&storage, /*strict=*/false}, [&feed](tabrino::Program& p) {
        auto server = std::make_unique<tabrino::qt::FeedServer>(p);
        feed = server.get();
        return server;
    });
    tabrino::Program& program = match.program;
    program.svc.files = &userFiles;
    tabrino::qt::Shell shell(program, folder);
    // The operator's keys, from their configuration folder.
    tabrino::qt::OperatorKeys keys(program, shell, tabrino::qt::OperatorKeys::defaultFile());
    // The report, read back from the match record.
    tabrino::qt::ReportLink report(program, [&storage](std::string& why) -> std::optional<std::string> {
        storage.flush();  // every entry asked for is in the file
        std::string bytes;
        switch (storage.read(bytes)) {
            case tabrino::RecordStorage::Read::Ok: return bytes;
            case tabrino::RecordStorage::Read::None: return std::string();
            case tabrino::RecordStorage::Read::Failed:
            case tabrino::RecordStorage::Read::Foreign: break;
        }
        why = "no se pudo abrir " + storage.path();
        return std::nullopt;
    });
    services.sounds.setOnOutputLost([] {
        tabrino::qt::showNotice(QStringLiteral("Sonidos"),
                                QStringLiteral("Se perdió la salida de sonido. El partido sigue; los sonidos "
                                               "vuelven solos cuando vuelva el altavoz."));
    });
    // The feed as the operator last left it: its switch and port are kept
    // between runs. The program reaches it through this keeper.
    tabrino::qt::RememberedFeed remembered(*feed);
    program.svc.feed = &remembered;
    // `--feed PORT` publishes the board from the start, for set-ups that
    // always stream; without it the feed is as the operator last left it.
    std::string feedProblem;
    bool feedWanted = remembered.wanted();
    feed->setPort(remembered.port());
    const QStringList args = QApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--feed")); at >= 0) {
        bool ok = false;
        const uint port = at + 1 < args.size() ? args.at(at + 1).toUInt(&ok) : 0;
        if (!ok || port == 0 || port > 65534) {
            feedProblem =
                "El puerto indicado con --feed no es válido: escriba un número entre 1 y 65534. "
                "El partido sigue sin transmisión.";
            feedWanted = false;
        } else {
            feed->setPort(static_cast<quint16>(port));
            feedWanted = true;
        }
    }
    // The officials' devices: off unless `--mesa` comes with `--feed`; the
    // settings' "Mesa en red" switches them on in a run.
    tabrino::qt::TableShell table(program, shell, *feed, &questions);
    const bool tableWanted = line.has("--mesa");
    if (tableWanted && !line.has("--feed"))
        feedProblem = "--mesa necesita --feed PUERTO: los teléfonos de la mesa siguen apagados.";
    // Queued so the feed is up even while a start-up message waits for
    // its OK (it runs in that message's event loop).
    QTimer::singleShot(0, feed, [&] {
        if (program.exited()) return;
        if (feedWanted) remembered.start(feedProblem);
        if (tableWanted && line.has("--feed") && remembered.running()) table.switchOn(true);
        // Said once, beside the board: the match goes on without the feed.
        if (!feedProblem.empty())
            tabrino::qt::showNotice(QStringLiteral("Transmision"), QString::fromStdString(feedProblem));
    });
    // Results for the league's broker: with none set nothing is made at all.
    // Started like the feed, so a start-up message waiting for its OK does
    // not hold them back.
    // The settings window's frame switches them on and off while the program runs.
    std::string leagueProblem;
    bool leagueFileBroken = false;
    const tabrino::league::BrokerSettings broker =
        tabrino::qt::brokerSettingsFor(args, leagueProblem, leagueFileBroken);
    tabrino::league::FileStore leagueStore(tabrino::qt::brokerSettingsPath(), leagueFileBroken);
    tabrino::qt::ShellLink leagueLink(program, shell, storage.path(),
                                      tabrino::qt::recordFolder().toStdString() + "/resultados.marca");
    tabrino::league::ResultsSwitch results(broker, leagueStore, leagueLink);
    program.svc.results = &results;
    struct Unhook {
        tabrino::Program& p;
        ~Unhook() { p.svc.results = nullptr; }
    } unhookResults{program};
    if (broker.enabled()) leagueLink.prepare(broker);
    QTimer::singleShot(0, feed, [&] {
        if (program.exited()) return;
        if (broker.enabled()) leagueLink.start(broker, leagueProblem);
        if (!leagueProblem.empty())
            tabrino::qt::showNotice(QStringLiteral("Resultados en vivo"), QString::fromStdString(leagueProblem));
    });
    match.start([&] {
        tabrino::qt::PictureBook pictures(folder);
        if (const QString missing = tabrino::qt::missingResourcesText(pictures); !missing.isEmpty())
            services.dialogs.message(missing.toStdString(), "Tabrino de Hockey", tabrino::Buttons::Ok,
                                     tabrino::Icon::Information);
    });
    if (program.exited()) return 0;  // a second copy, refused
    // Who did what at the table goes into the match record.
    table.server().table().recordTo(match.recorder());
    return QApplication::exec();
}
