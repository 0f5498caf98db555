/*
 * The match report window reads the match record through a caller-given reader and parses it into
 * a journal. From the story it picks the current match and shows the result, a table by period
 * ending in a total row, and every event in order. refresh() rebuilds match_ and then calls
 * fill(), which repaints both tables and enables the save buttons only when the match has events.
 * Each save button opens Qt's own window-modal file dialog; the chosen folder is kept in folder_,
 * and savePdf, saveCsv or saveActa write the file and report the outcome in the status label.
 * ReportLink connects two program clicks to open(), which builds the window when there is none,
 * fits it to the screen and refreshes it on every showing.
 */
#include "qt/report/report_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "qt/report/report_pdf.h"
#include "qt/sheet/acta_pdf.h"
#include "record/journal.h"
#include "report/icon.h"
#include "roster/roster.h"

namespace tabrino::qt {

namespace {

using report::Event;
using report::Side;

QString q(const std::string& s) { return QString::fromStdString(s); }
// Home first, then away: pair(3, 1) gives "3 - 1", the form of every count and score in both
// tables.
QString pair(int l, int v) { return QString::number(l) + QStringLiteral(" - ") + QString::number(v); }

// Cells can be selected but not edited. A grey cell marks an operator correction, so it also gets
// italics, a grey colour and a tooltip that says so. The horizontal alignment given is always
// combined with vertical centring.
QTableWidgetItem* item(const QString& text, bool grey = false, Qt::Alignment a = Qt::AlignLeft) {
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setTextAlignment(a | Qt::AlignVCenter);
    if (grey) {
        QFont f = it->font();
        f.setItalic(true);
        it->setFont(f);
        it->setForeground(QColor(0x70, 0x70, 0x70));
        it->setToolTip(QStringLiteral("Corrección del operador"));
    }
    return it;
}

// The table starts with no rows and one column per header, without row numbers. Clicks select
// whole rows. Row height is the font height plus 6 pixels, which keeps rows compact.
QTableWidget* makeTable(const QStringList& headers, QWidget* parent) {
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->setWordWrap(false);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    return t;
}

// The event's detail, with the player named for it.
QString playerDetail(const Event& e) {
    QString d = q(e.detail);
    // With no number the detail is returned unchanged.
    if (!e.number) return d;
    // Numbers at or above roster::kOfficialBase are written as "oficial". A number flagged offList
    // says it is not on the list; any other number is followed by the player's name. With detail
    // "penal" and number 7, the result is "penal · n.º 7" followed by the name.
    const QString who =
        e.number >= roster::kOfficialBase ? QStringLiteral("oficial")
        : e.offList ? QStringLiteral("n.º ") + QString::number(e.number) + QStringLiteral(" (no está en la lista)")
                    : QStringLiteral("n.º ") + QString::number(e.number) + QStringLiteral(" ") + q(e.player);
    return d.isEmpty() ? who : d + QStringLiteral(" · ") + who;
}

// This seeds folder_ for the save dialogs. It falls back to the home folder when the platform
// gives no documents folder or that folder does not exist.
QString documentsFolder() {
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty() || !QDir(d).exists()) d = QDir::homePath();
    return d;
}

}  // namespace

// Only stores the reader and builds the widgets from top to bottom; nothing is read until
// refresh() runs.
ReportWindow::ReportWindow(RecordReader readRecord, QWidget* parent)
    : QWidget(parent, Qt::Dialog), read_(std::move(readRecord)), folder_(documentsFolder()) {
    setWindowTitle(QStringLiteral("Informe del partido"));
    auto* layout = new QVBoxLayout(this);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("resultado"));
    result_->setAlignment(Qt::AlignCenter);
    result_->setWordWrap(true);
    QFont big = result_->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    result_->setFont(big);
    result_->setStyleSheet(QStringLiteral("background:#141e32; color:#ffffff; padding:8px;"));
    layout->addWidget(result_);

    verdict_ = new QLabel(this);
    verdict_->setAlignment(Qt::AlignCenter);
    verdict_->setWordWrap(true);
    QFont mid = verdict_->font();
    mid.setBold(true);
    verdict_->setFont(mid);
    layout->addWidget(verdict_);

    auto* byPeriod = new QLabel(QStringLiteral("Por periodo (cada par: local - visita)"), this);
    byPeriod->setFont(mid);
    layout->addWidget(byPeriod);
    periods_ = makeTable({QStringLiteral("Periodo"), QStringLiteral("Horario"), QStringLiteral("Reloj"),
                          QStringLiteral("Goles"), QStringLiteral("Faltas"), QStringLiteral("Libres"),
                          QStringLiteral("Azules"), QStringLiteral("Rojas"), QStringLiteral("T. muertos")},
                         this);
    periods_->setObjectName(QStringLiteral("periodos"));
    // Every column stretches except the period name, which fits its content.
    periods_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    periods_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A Maximum vertical policy stops the table from growing past the fixed height that fill()
    // gives it.
    periods_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    layout->addWidget(periods_);

    auto* inOrder = new QLabel(QStringLiteral("Sucesos en orden (en cursiva, las correcciones del operador)"), this);
    inOrder->setFont(mid);
    layout->addWidget(inOrder);
    events_ = makeTable(
        {QStringLiteral("Hora"), QStringLiteral("Periodo"), QStringLiteral("Reloj"), QStringLiteral("Min."),
         QStringLiteral("Equipo"), QStringLiteral("Suceso"), QStringLiteral("Detalle"), QStringLiteral("Marcador")},
        this);
    events_->setObjectName(QStringLiteral("sucesos"));
    // Columns fit their content, except Equipo (4) and Detalle (6), which share the spare width.
    events_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    events_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    events_->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    // Stretch factor 1 gives the event table all the height the other widgets leave.
    layout->addWidget(events_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("estado"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    auto* again = new QPushButton(QStringLiteral("Actualizar"), this);
    pdf_ = new QPushButton(QStringLiteral("Guardar PDF…"), this);
    csv_ = new QPushButton(QStringLiteral("Guardar CSV…"), this);
    acta_ = new QPushButton(QStringLiteral("Guardar &acta…"), this);  // Alt+A
    acta_->setToolTip(QStringLiteral("El acta oficial del partido, en PDF o en JSON"));
    auto* players = new QPushButton(QStringLiteral("Jugadores…"), this);
    players->setToolTip(QStringLiteral("Las listas y el jugador de cada gol y tarjeta"));
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    buttons->addWidget(again);
    buttons->addStretch(1);
    buttons->addWidget(pdf_);
    buttons->addWidget(csv_);
    buttons->addWidget(acta_);
    buttons->addWidget(players);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(again, &QPushButton::clicked, this, [this] { refresh(); });
    connect(pdf_, &QPushButton::clicked, this, [this] { askWhere(QStringLiteral("pdf")); });
    connect(csv_, &QPushButton::clicked, this, [this] { askWhere(QStringLiteral("csv")); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(acta_, &QPushButton::clicked, this, [this] { askWhereActa(); });
    // Until setOpenLists has supplied a callback, this button does nothing.
    connect(players, &QPushButton::clicked, this, [this] {
        if (openLists_) openLists_();
    });
}

void ReportWindow::refresh() {
    // The match is reset first so that a failed or faulty read never leaves the previous match on
    // screen.
    match_.reset();
    std::string why;
    // Without a reader the record counts as empty. That leads to "nothing recorded" rather than a
    // read error.
    const std::optional<std::string> bytes = read_ ? read_(why) : std::optional<std::string>(std::string());
    QString problem;
    // There are three outcomes. A failed read gives an error message that carries the reader's
    // reason. Empty bytes mean no match and no error. Any other bytes are parsed.
    if (!bytes) {
        problem = QStringLiteral("No se pudo leer el registro del partido (") + q(why) + QStringLiteral(").");
    } else if (!bytes->empty()) {
        const record::Journal j = record::read(*bytes);
        // A faulty journal shows the fault's text and no match at all, not a partial one.
        if (j.fault != record::Fault::None) {
            problem = QStringLiteral("El registro del partido ") + q(record::faultText(j.fault)) +
                      QStringLiteral(": no se puede mostrar el informe.");
        } else {
            const std::vector<report::Match> all = report::readStory(j.entries);
            // Only the story's current match is shown; when there is none, match_ stays empty.
            if (const report::Match* m = report::currentMatch(all)) match_ = *m;
        }
    }
    // fill() runs before the status is set, so the status text chosen here is the one that stays.
    // A problem wins over "nothing recorded", and any other case clears the label.
    fill();
    if (!problem.isEmpty())
        status_->setText(problem);
    else if (!match_ || match_->events.empty())
        status_->setText(QStringLiteral("Todavía no hay nada registrado de este partido."));
    else
        status_->setText(QString());
}

// askWhere puts this text in its warning box, so the box repeats the reason the save method just
// reported.
QString ReportWindow::status() const { return status_->text(); }

// Both tables are emptied before they are filled, so repeated refreshes never pile up rows.
void ReportWindow::fill() {
    periods_->setRowCount(0);
    events_->setRowCount(0);
    const bool any = match_ && !match_->events.empty();
    pdf_->setEnabled(any);
    csv_->setEnabled(any);
    acta_->setEnabled(any);
    // With no match only the heading changes, and the tables stay empty.
    if (!match_) {
        result_->setText(QStringLiteral("Sin partido"));
        verdict_->clear();
        return;
    }
    const report::Match& m = *match_;
    result_->setText(q(m.home) + QStringLiteral("   ") + pair(m.homeGoals, m.awayGoals) + QStringLiteral("   ") +
                     q(m.away));
    QString verdict = !m.ended           ? QStringLiteral("Partido en curso")
                      : m.winner.empty() ? QStringLiteral("Final: empate")
                                         : QStringLiteral("Final: ganador ") + q(m.winner);
    if (m.shootout) verdict += QStringLiteral(" · penales ") + pair(m.shootHome, m.shootAway);
    // When firstMs is set, the first 16 characters of its local date and time are appended.
    if (m.firstMs) verdict += QStringLiteral(" · ") + q(report::localDateTime(m.firstMs)).left(16);
    verdict_->setText(verdict);

    const Qt::Alignment C = Qt::AlignHCenter;
    // The first three cells (name, hours, clock) are left-aligned and the counts centred. A row
    // may have fewer cells than columns: a break fills three, and the rest stay empty.
    auto addPeriodRow = [&](const QStringList& cells, bool bold) {
        const int r = periods_->rowCount();
        periods_->insertRow(r);
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem* it = item(cells[c], false, c < 3 ? Qt::AlignLeft : C);
            if (bold) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            periods_->setItem(r, c, it);
        }
    };
    for (const report::Phase& ph : m.phases) {
        const QString hours = phaseHours(ph);
        const QString clock = phaseClock(ph);
        if (ph.isBreak) {
            addPeriodRow({q(ph.title), hours, clock}, false);
            continue;
        }
        // The shoot-out row shows its score in the Goles column instead of per-period counts.
        if (ph.name == "Penales") {
            addPeriodRow({q(ph.title), hours, "", pair(m.shootHome, m.shootAway)}, false);
            continue;
        }
        const auto l = report::countsOf(m, ph.name, Side::Local), v = report::countsOf(m, ph.name, Side::Visita);
        addPeriodRow(
            {q(ph.title), hours, clock, pair(l.goals, v.goals), pair(l.fouls, v.fouls), pair(l.freeHits, v.freeHits),
             pair(l.blue, v.blue), pair(l.red, v.red), pair(l.timeOuts, v.timeOuts)},
            false);
    }
    // The Total row asks countsOf with an empty phase name, and it is the only row set in bold.
    const auto l = report::countsOf(m, "", Side::Local), v = report::countsOf(m, "", Side::Visita);
    addPeriodRow({QStringLiteral("Total"), "", "", pair(l.goals, v.goals), pair(l.fouls, v.fouls),
                  pair(l.freeHits, v.freeHits), pair(l.blue, v.blue), pair(l.red, v.red), pair(l.timeOuts, v.timeOuts)},
                 true);
    // The table by period shows all its rows; the events take the rest.
    periods_->resizeRowsToContents();
    // Adding the header, both frame edges and every row gives a height with no scrollbar. For
    // example, a header of 24, a frame of 1 and five rows of 22 give 24 + 2 + 110 = 136.
    int h = periods_->horizontalHeader()->height() + 2 * periods_->frameWidth();
    for (int r = 0; r < periods_->rowCount(); ++r) h += periods_->rowHeight(r);
    periods_->setFixedHeight(h);

    for (const Event& e : m.events) {
        const int r = events_->rowCount();
        events_->insertRow(r);
        const bool g = e.correction;
        // The Hora cell drops the first 11 characters of the local date and time. Min. is blank
        // unless the minute is above 0. Reloj, Min. and Marcador (columns 2, 3 and 7) are centred.
        const QStringList cells = {q(report::localDateTime(e.wallMs)).mid(11),
                                   q(e.phase),
                                   q(e.clock),
                                   e.minute > 0 ? QString::number(e.minute) : QString(),
                                   q(e.team),
                                   q(e.text),
                                   playerDetail(e),
                                   pair(e.home, e.away)};
        for (int c = 0; c < cells.size(); ++c)
            events_->setItem(r, c, item(cells[c], g, c == 2 || c == 3 || c == 7 ? C : Qt::AlignLeft));
    }
    // Scrolling to the end keeps the latest event in view.
    events_->scrollToBottom();
}

QString ReportWindow::defaultName(const QString& suffix) const {
    // Without a match the name falls back to "partido", as in "partido.pdf".
    return (match_ ? q(report::defaultFileName(*match_)) : QStringLiteral("partido")) + QStringLiteral(".") + suffix;
}

// Without a match this returns false and leaves the status label as it was.
bool ReportWindow::savePdf(const QString& path) {
    if (!match_) return false;
    QString why;
    const bool ok = saveReportPdf(*match_, path, &why);
    status_->setText(ok ? QStringLiteral("Informe guardado en ") + QDir::toNativeSeparators(path)
                        : QStringLiteral("No se pudo guardar el informe en ") + QDir::toNativeSeparators(path) +
                              QStringLiteral(": ") + why + QStringLiteral("."));
    return ok;
}

bool ReportWindow::saveCsv(const QString& path) {
    if (!match_) return false;
    QString why;
    const bool ok = saveReportCsv(*match_, path, &why);
    status_->setText(ok ? QStringLiteral("Sucesos guardados en ") + QDir::toNativeSeparators(path)
                        : QStringLiteral("No se pudo guardar el archivo ") + QDir::toNativeSeparators(path) +
                              QStringLiteral(": ") + why + QStringLiteral("."));
    return ok;
}

// An acta is built from the match, then saved as JSON when the path ends in ".json" in any letter
// case, and as PDF otherwise.
bool ReportWindow::saveActa(const QString& path) {
    if (!match_) return false;
    QString why;
    const sheet::Acta a = sheet::makeActa(*match_);
    const bool json = path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
    const bool ok = json ? saveActaJson(a, path, &why) : saveActaPdf(a, path, &why);
    status_->setText(ok ? QStringLiteral("Acta guardada en ") + QDir::toNativeSeparators(path)
                        : QStringLiteral("No se pudo guardar el acta en ") + QDir::toNativeSeparators(path) +
                              QStringLiteral(": ") + why + QStringLiteral("."));
    return ok;
}

// Unlike askWhere, this dialog keeps Qt's own overwrite question, and a failure shows only in the
// status label, with no message box.
void ReportWindow::askWhereActa() {
    auto* d = new QFileDialog(this, QStringLiteral("Guardar el acta del partido"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setNameFilters({QStringLiteral("Acta en PDF (*.pdf)"), QStringLiteral("Acta en JSON (*.json)")});
    d->setDefaultSuffix(QStringLiteral("pdf"));
    d->setDirectory(folder_);
    d->selectFile(QStringLiteral("Acta ") + defaultName(QStringLiteral("pdf")));
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Carpeta:"));
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    d->setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    d->setWindowModality(Qt::WindowModal);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Switching the type filter also switches the suffix added to a name typed without one.
    connect(d, &QFileDialog::filterSelected, d, [d](const QString& filter) {
        d->setDefaultSuffix(filter.contains(QStringLiteral("json")) ? QStringLiteral("json") : QStringLiteral("pdf"));
    });
    // open() returns at once, so the save happens here when the operator confirms a path. The
    // chosen folder is remembered for the next dialog.
    connect(d, &QFileDialog::fileSelected, this, [this](const QString& path) {
        folder_ = QFileInfo(path).absolutePath();
        saveActa(path);
    });
    d->open();
}

void ReportWindow::askWhere(const QString& suffix) {
    const bool pdf = suffix == QStringLiteral("pdf");
    auto* d = new QFileDialog(
        this, pdf ? QStringLiteral("Guardar el informe en PDF") : QStringLiteral("Guardar los sucesos en CSV"));
    // Qt's own dialog, so its words can be Spanish; modal to this window only.
    d->setOption(QFileDialog::DontUseNativeDialog);
    // Overwriting is confirmed below with a Spanish Sí/No box rather than the dialog's own
    // question.
    d->setOption(QFileDialog::DontConfirmOverwrite);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setNameFilter(pdf ? QStringLiteral("Documento PDF (*.pdf)") : QStringLiteral("Tabla CSV (*.csv)"));
    d->setDefaultSuffix(suffix);
    d->setDirectory(folder_);
    d->selectFile(defaultName(suffix));
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Carpeta:"));
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    d->setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    d->setWindowModality(Qt::WindowModal);
    // The dialog deletes itself when closed, so each click builds a new one.
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QFileDialog::fileSelected, this, [this, pdf](const QString& path) {
        // The folder is remembered even if the save then fails or the operator declines to replace
        // the file.
        folder_ = QFileInfo(path).absolutePath();
        auto save = [this, pdf, path] {
            const bool ok = pdf ? savePdf(path) : saveCsv(path);
            // A failed save also raises a warning box showing the reason that savePdf or saveCsv
            // left in the status label.
            if (!ok) {
                auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Informe del partido"), status(),
                                            QMessageBox::NoButton, this);
                box->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
                box->setWindowModality(Qt::WindowModal);
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->open();
            }
        };
        // A path that does not exist yet is saved at once, with no question.
        if (!QFileInfo::exists(path)) return save();
        auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Informe del partido"),
                                    QStringLiteral("El archivo ") + QFileInfo(path).fileName() +
                                        QStringLiteral(" ya existe. ¿Desea reemplazarlo?"),
                                    QMessageBox::NoButton, this);
        QPushButton* yes = box->addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box->setWindowModality(Qt::WindowModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Only Sí saves. No, or closing the box, leaves the existing file untouched.
        connect(box, &QMessageBox::buttonClicked, this, [yes, save](QAbstractButton* b) {
            if (b == yes) save();
        });
        box->open();
    });
    d->open();
}

// Both program clicks, kReportIcon on Form1 and kReportButton on finpartido, lead to the same
// open().
ReportLink::ReportLink(Program& p, ReportWindow::RecordReader readRecord) : read_(std::move(readRecord)), p_(p) {
    p.on("Form1", kReportIcon, tabrino::Event::Click, [this] { open(); });
    p.on("finpartido", kReportButton, tabrino::Event::Click, [this] { open(); });
}

// When no window exists this is a delete of null, which does nothing.
ReportLink::~ReportLink() { delete window_.data(); }

void ReportLink::open() {
    // A new window is built only when none exists. Because it deletes itself on close, reopening
    // after a close builds a fresh one.
    if (!window_) {
        window_ = new ReportWindow(read_);
        window_->setOpenLists([this] { roster::openLists(p_); });
        window_->setAttribute(Qt::WA_DeleteOnClose);
        // On the operator's screen, never wider or taller than it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The window keeps 1180×760 but is capped at 92% of the screen width and 90% of its
        // height. On an available area of 1366×768 that gives min(1180, 1256) = 1180 by min(760,
        // 691) = 691, and the window is centred.
        const QSize size(std::min(1180, screen.width() * 92 / 100), std::min(760, screen.height() * 90 / 100));
        window_->resize(size);
        window_->move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // Every opening reads the record again, so the report shows events logged since the last time.
    window_->refresh();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace tabrino::qt
