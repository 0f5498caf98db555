/*
 * Serves the UserFiles interface with Qt: a Spanish-labelled Qt file dialog picks a file to open,
 * read loads any picked path and gives a Spanish reason on failure, and readKept and writeKept
 * work on names under folder_. Both reads refuse files larger than kMaxBytes, and writeKept goes
 * through QSaveFile, so the kept file is replaced only when the whole write commits.
 */
#include "qt/services/qt_user_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tabrino::qt {

namespace {
// 1 << 20 is 1,048,576 bytes; both reads check the size after opening, so a file of exactly this
// size still passes.
constexpr qint64 kMaxBytes = 1 << 20;  // a team list is a few hundred bytes

QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

std::string QtUserFiles::chooseToOpen(const std::string& title, const std::string& filter) {
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform gives no documents folder or it does not
    // exist yet.
    if (start.isEmpty() || !QDir(start).exists()) start = QDir::homePath();
    // The caller's filter comes first and a catch-all entry is added after it, separated by ";;",
    // so the operator can still reach a file with another extension.
    QFileDialog d(QApplication::activeWindow(), q(title), start, q(filter) + QStringLiteral(";;Todos (*)"));
    d.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, so its words are Spanish.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Carpeta:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    // Modal to the window that asked only: the operator window keeps its clicks.
    d.setWindowModality(Qt::WindowModal);
    // An empty string stands for cancelled or nothing selected; callers cannot tell the two apart.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first().toStdString();
}

bool QtUserFiles::read(const std::string& path, std::string& bytes, std::string& why) {
    QFile f(q(path));
    if (!f.open(QIODevice::ReadOnly)) {
        // Only the open failure is split in two: a file that is missing, and one that exists but
        // cannot be opened.
        why = f.exists() ? "no se puede abrir" : "no existe";
        return false;
    }
    if (f.size() > kMaxBytes) {
        why = "es demasiado grande para una lista";
        return false;
    }
    bytes = f.readAll().toStdString();
    return true;
}

bool QtUserFiles::readKept(const std::string& name, std::string& bytes) {
    QFile f(folder_ + QLatin1Char('/') + q(name));
    // Gives no reason: a missing, unreadable or oversized kept file all return false and leave
    // bytes as they were.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes) return false;
    bytes = f.readAll().toStdString();
    return true;
}

bool QtUserFiles::writeKept(const std::string& name, const std::string& bytes, std::string& why) {
    const QString path = folder_ + QLatin1Char('/') + q(name);
    // The parent is taken from the full path, so a name holding subfolders gets them created;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        why = "no se puede crear la carpeta " + QFileInfo(path).absolutePath().toStdString();
        return false;
    }
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so on any
    // failure here the previous kept file stays intact and errorString carries the reason.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 || !f.commit()) {
        why = f.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace tabrino::qt
