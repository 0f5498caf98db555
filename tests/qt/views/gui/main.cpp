// One QApplication for every GUI test, on the offscreen desktop unless the
// environment names another.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qt/services/qt_process.h"
#include "qt/services/qt_storage.h"
#include "record/file_storage.h"
#include "record/journal.h"

int main(int argc, char** argv) {
    // Helper mode: take a lock and vanish without releasing it, as a copy of
    // the program that crashed would.
    if (argc == 3 && std::strcmp(argv[1], "--take-lock-and-crash") == 0) {
        static tabrino::qt::QtProcess process(QString::fromLocal8Bit(argv[2]));
        std::_Exit(process.anotherCopyRunning() ? 3 : 0);
    }
    // Helper mode: a first copy holding the user's lock and its live record
    // until its standard input closes.
    if (argc == 2 && std::strcmp(argv[1], "--hold-default-lock") == 0) {
        QCoreApplication app(argc, argv);
        tabrino::qt::QtProcess process;
        if (process.anotherCopyRunning() || !process.holdsLock()) return 3;
        tabrino::record::FileStorage storage(tabrino::qt::recordFolder().toStdString());
        storage.reset(tabrino::record::header() + "accion en curso\n");
        storage.flush();
        std::printf("ready %s\n", storage.path().c_str());
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TABRINO_GUI_SCREENS);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
