/*
 * Builds the About dialog. It shows the icon on the left, then the name, version, description,
 * licence and credits, then a row with the operator's guide button and Close. The guide is a fixed
 * file name in the data folder. The button opens it with the desktop's handler. If the file is
 * missing or will not open, a note under the text shows its path so the operator can open it by
 * hand. The window is never modal and deletes itself when closed.
 */
#include "qt/views/about_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "qt/folders/data_folder.h"

namespace tabrino::qt {

QString AboutWindow::guidePath() {
    // The guide's full path, under the folder findDataFolder returns for the application's
    // directory.
    return findDataFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("/guia-del-operador.html");
}

// TABRINO_VERSION is a macro set at build time and used here as a string literal.
QString AboutWindow::versionText() { return QStringLiteral("Versión %1").arg(QStringLiteral(TABRINO_VERSION)); }

// A dialog of the operator window: kept above it (see front_windows.h).
AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("acercade"));
    setWindowTitle(QStringLiteral("Acerca del Tabrino de Hockey"));
    // Closing deletes the widget, together with its labels and buttons.
    setAttribute(Qt::WA_DeleteOnClose);
    // Never modal: the match goes on behind it.
    setWindowModality(Qt::NonModal);
    // Black and white like the scoreboard, so it reads in a dark hall too.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x16, 0x16, 0x16));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* name = new QLabel(QStringLiteral("Tabrino de Hockey"), this);
    QFont big = name->font();
    // The name gets twice the default point size, and the version below it 1.4 times.
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    name->setFont(big);

    auto* version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("version"));
    QFont mid = version->font();
    mid.setPointSizeF(mid.pointSizeF() * 1.4);
    mid.setBold(true);
    version->setFont(mid);
    // The version can be selected with the mouse, so it can be copied.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    version->setStyleSheet(QStringLiteral("color: #ffd040;"));

    auto* about =
        new QLabel(QStringLiteral("Marcador electrónico para hockey sobre patines: reloj de juego, períodos, goles, "
                                  "faltas, tarjetas, tiempos muertos, posesión, penales y pantallas para el público."),
                   this);
    about->setWordWrap(true);

    auto* licence =
        new QLabel(QStringLiteral("<b>Licencia</b><br>Software libre bajo la Licencia Pública General de GNU (GPL), "
                                  "versión 3 o posterior. Se ofrece sin ninguna garantía."),
                   this);
    licence->setWordWrap(true);

    auto* credits =
        new QLabel(QStringLiteral("<b>Créditos</b><br>"
                                  "Programa, dibujos y sonidos: el equipo del Tabrino de Hockey.<br>"
                                  "Dígitos del reloj: tipo de letra DSEG de Keshikan (SIL Open Font License).<br>"
                                  "Textos: Roboto Condensed (Apache 2.0) y Liberation Sans (SIL Open Font License).<br>"
                                  "Hecho con Qt %1 (LGPL versión 3).")
                       .arg(QString::fromLatin1(qVersion())),
                   this);
    credits->setWordWrap(true);

    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* guide = new QPushButton(QStringLiteral("Guía del operador"), this);
    guide->setObjectName(QStringLiteral("guia"));
    auto* guideNote = new QLabel(this);
    guideNote->setWordWrap(true);
    guideNote->hide();
    connect(guide, &QPushButton::clicked, this, [guideNote] {
        const QString path = guidePath();
        // The file is checked first, so a missing guide goes straight to the note without calling
        // openUrl.
        if (QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
        guideNote->setText(QStringLiteral("No se pudo abrir la guía (%1): ábrala con el navegador.").arg(path));
        guideNote->show();
    });

    auto* text = new QVBoxLayout;
    text->setSpacing(10);
    text->addWidget(name);
    text->addWidget(version);
    text->addWidget(about);
    text->addWidget(licence);
    text->addWidget(credits);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(guide);
    buttons->addStretch();
    buttons->addWidget(close);
    // The note sits above the buttons and stays hidden until opening fails.
    text->addWidget(guideNote);
    text->addLayout(buttons);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    row->addWidget(icon);
    row->addLayout(text, 1);
    // Only the width is fixed. The wrapped labels set the height.
    setFixedWidth(560);
}

}  // namespace tabrino::qt
