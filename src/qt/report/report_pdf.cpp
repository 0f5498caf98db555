/*
 * Writes a match report as an A4 PDF and saves it, or a CSV of the same match, through QSaveFile,
 * so a failed save leaves any earlier file in place. Sheet holds the writer, the painter and a
 * cursor going down the page. Each section (top, periods, goals, the event tables) draws at the
 * cursor and moves it down, calling need() first so that a block too tall for the rest of the page
 * starts a new one with its footer and a continuation heading. writeReportPdf draws the sections
 * in a fixed order and returns the page count, or 0 when the painter cannot begin on the writer,
 * which saveReportPdf takes as failure.
 */
#include "qt/report/report_pdf.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>
#include <vector>

#include "report/csv.h"

namespace tabrino::qt {

namespace {

using report::Event;
using report::Kind;
using report::Match;
using report::Side;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Home figure first, then away: pair(3, 1) gives "3 - 1". Every count column keeps that order, as
// the note under the periods table tells the reader.
QString pair(int l, int v) { return QString::number(l) + QStringLiteral(" - ") + QString::number(v); }

// A minute of 0 or less leaves the cell empty rather than showing 0'.
QString minuteText(const Event& e) {
    return e.minute > 0 ? QString::number(e.minute) + QStringLiteral("'") : QString();
}

// One page after another on the writer, a cursor going down each page.
class Sheet {
public:
    // Width and height are those of the page inside its margins, in the writer's units, which are
    // points at the resolution set below. The first page's footer is drawn here; later pages get
    // theirs from need().
    Sheet(QPdfWriter& w, QPainter& p, const Match& m) : w_(w), p_(p), m_(m) {
        width_ = w.width();
        height_ = w.height();
        footer();
    }

    int pages() const { return pages_; }
    qreal width() const { return width_; }
    // A reference, so that free functions such as top() move the cursor themselves.
    qreal& y() { return y_; }
    QPainter& painter() { return p_; }

    // Room for `h` more points, or a new page with a short heading.
    void need(qreal h) {
        // The block fits when it ends above the footer band. On a page 800 high, a cursor at 770
        // and a block of 13 end at 783, past 780, so a new page begins.
        if (y_ + h <= height_ - kFooter) return;
        w_.newPage();
        // The count goes up before footer() so that the new page's footer shows its own number.
        ++pages_;
        y_ = 0;
        footer();
        QFont f = font(9, true);
        p_.setFont(f);
        p_.setPen(Qt::black);
        p_.drawText(QRectF(0, y_, width_, 14), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Informe del partido (continuación): ") + q(report::resultLine(m_)));
        // The continuation line takes 14 points and leaves 8 below it.
        y_ += 22;
    }

    static QFont font(qreal pt, bool bold = false) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(pt);
        f.setBold(bold);
        return f;
    }

    void heading(const QString& text) {
        // Asks for room for the heading plus two rows, 18 + 26 = 44, so a heading never ends a
        // page without at least the start of its table under it.
        need(18 + 2 * kRow);
        y_ += 8;
        p_.setFont(font(11, true));
        p_.setPen(QColor(0x10, 0x30, 0x70));
        p_.drawText(QRectF(0, y_, width_, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += 16;
        p_.setPen(QPen(QColor(0x10, 0x30, 0x70), 0.8));
        p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        y_ += 3;
    }

    // A table: relative column widths, a header row, then the rows; a row
    // marked grey (a correction) is drawn in italics.
    struct Row {
        QStringList cells;
        bool grey = false;
        bool bold = false;
    };
    void table(const std::vector<qreal>& widths, const QStringList& header, const std::vector<Row>& rows,
               const std::vector<Qt::Alignment>& align = {}) {
        qreal total = 0;
        for (qreal w : widths) total += w;
        // Used for the header and for each row alike, so both wrap and grow in the same way.
        auto draw = [&](const QStringList& cells, bool head, bool grey, bool bold) {
            QFont f = font(8.5, head || bold);
            f.setItalic(grey);
            const QFontMetricsF fm(f, &w_);  // the page's resolution, not the screen's
            // A long name or detail wraps at words onto more lines of the row
            // rather than losing its end.
            qreal h = kRow;
            for (int i = 0; i < cells.size() && i < static_cast<int>(widths.size()); ++i) {
                // A cell wraps in its share of the page less 3 points of padding on each side. A
                // column of 19 out of 100 on a 516-point page gets 98.04 - 6 = 92.04.
                const qreal w = widths[static_cast<std::size_t>(i)] / total * width_ - 6;
                const QRectF r = fm.boundingRect(QRectF(0, 0, w, 1000), Qt::TextWordWrap, cells[i]);
                // The row is as tall as its tallest wrapped cell plus 3, and never less than kRow.
                h = std::max(h, r.height() + 3);
            }
            // Room is asked for the whole row before anything is drawn, so a row is never split
            // across pages and the header's fill lands on the page the row is drawn on.
            need(h);
            if (head) p_.fillRect(QRectF(0, y_, width_, h), QColor(0xE4, 0xE8, 0xF0));
            p_.setFont(f);
            p_.setPen(grey ? QColor(0x70, 0x70, 0x70) : Qt::black);
            qreal x = 0;
            // Cells beyond the number of widths are not drawn; columns without a given alignment
            // are left-aligned.
            for (int i = 0; i < cells.size() && i < static_cast<int>(widths.size()); ++i) {
                const qreal w = widths[static_cast<std::size_t>(i)] / total * width_;
                const QRectF box(x + 3, y_, w - 6, h);
                const Qt::Alignment a =
                    i < static_cast<int>(align.size()) ? align[static_cast<std::size_t>(i)] : Qt::AlignLeft;
                p_.drawText(box, a | Qt::AlignVCenter | Qt::TextWordWrap, cells[i]);
                x += w;
            }
            y_ += h;
            // A thin grey rule closes each row, the header's included.
            p_.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0.4));
            p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        };
        draw(header, true, false, false);
        for (const Row& r : rows) draw(r.cells, false, r.grey, r.bold);
    }

    // Bold captions over parts of the next table: the first text over the
    // first width, the second over the last (widths relative, as in table()).
    void band(const QStringList& texts, const std::vector<qreal>& widths) {
        // Two rows, so the band is not left at the foot of a page apart from the table header that
        // follows it.
        need(2 * kRow);
        qreal total = 0;
        for (qreal w : widths) total += w;
        p_.setFont(font(9, true));
        p_.setPen(Qt::black);
        const QFontMetricsF fm(p_.font(), &w_);
        // These widths are relative among the band's own entries: with {42, 4, 54} the home name
        // gets the first 42% of the page and the away name the last 54%.
        const qreal first = widths.front() / total * width_, last = widths.back() / total * width_;
        // The band has one line, so a long name is cut with an ellipsis rather than wrapped.
        p_.drawText(QRectF(3, y_, first - 6, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(texts.value(0), Qt::ElideRight, first - 6));
        p_.drawText(QRectF(width_ - last + 3, y_, last - 6, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(texts.value(1), Qt::ElideRight, last - 6));
        y_ += kRow;
    }

    void note(const QString& text) {
        need(kRow);
        p_.setFont(font(8.5));
        p_.setPen(QColor(0x50, 0x50, 0x50));
        p_.drawText(QRectF(0, y_, width_, kRow), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += kRow;
    }

    static constexpr qreal kRow = 13;

private:
    // Kept free at the foot of every page; the footer text sits in its lowest 12 points.
    static constexpr qreal kFooter = 20;

    void footer() {
        p_.setFont(font(7.5));
        p_.setPen(QColor(0x60, 0x60, 0x60));
        // The time is read at each call, so each page shows when its own footer was drawn.
        p_.drawText(QRectF(0, height_ - 12, width_, 12), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Tabrino de Hockey · informe generado el ") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        p_.drawText(QRectF(0, height_ - 12, width_, 12), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("página ") + QString::number(pages_));
    }

    QPdfWriter& w_;
    QPainter& p_;
    const Match& m_;
    qreal width_ = 0, height_ = 0, y_ = 0;
    // Starts at 1: the first page exists before any newPage().
    int pages_ = 1;
};

QString sideName(const Match& m, Side s) {
    // Side::None gives an empty cell; any side other than Local gives the away name.
    if (s == Side::None) return {};
    return q(s == Side::Local ? m.home : m.away);
}

// The largest size up to `pt` at which `text` fits `width` on at most two lines.
QFont fitted(const QString& text, qreal width, qreal pt, bool bold, QPaintDevice* page) {
    // Steps down one point at a time from pt. When no size above 8 fits, 8 is returned without
    // being measured.
    for (; pt > 8; pt -= 1) {
        QFont f = Sheet::font(pt, bold);
        const QFontMetricsF fm(f, page);
        const QRectF r = fm.boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap | Qt::AlignCenter, text);
        // A limit of 2.05 line spacings lets two lines through with room for rounding, but not
        // three.
        if (r.height() <= fm.lineSpacing() * 2.05 && r.width() <= width) return f;
    }
    return Sheet::font(8, bold);
}

void top(Sheet& s, const Match& m) {
    QPainter& p = s.painter();
    const qreal w = s.width();
    qreal& y = s.y();
    p.setPen(Qt::black);
    p.setFont(Sheet::font(16, true));
    p.drawText(QRectF(0, y, w, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("INFORME DEL PARTIDO"));
    p.setFont(Sheet::font(9));
    QString when;
    if (m.firstMs) when = q(report::localDateTime(m.firstMs)).left(16);
    p.drawText(QRectF(0, y, w, 22), Qt::AlignRight | Qt::AlignVCenter, when);
    // The title's 22 points plus 8 of gap.
    y += 30;

    // Names either side of the score, each up to two lines.
    const qreal nameW = w * 0.38, boxH = 52;
    const QString home = q(m.home), away = q(m.away);
    p.fillRect(QRectF(0, y, w, boxH), QColor(0x14, 0x1E, 0x32));
    p.setPen(Qt::white);
    // Each name is measured at the same width as the rectangle it is drawn in, 5 points in from
    // each side of its share.
    p.setFont(fitted(home, nameW - 10, 18, true, p.device()));
    p.drawText(QRectF(5, y, nameW - 10, boxH), Qt::AlignCenter | Qt::TextWordWrap, home);
    p.setFont(fitted(away, nameW - 10, 18, true, p.device()));
    p.drawText(QRectF(w - nameW + 5, y, nameW - 10, boxH), Qt::AlignCenter | Qt::TextWordWrap, away);
    p.setFont(Sheet::font(28, true));
    p.setPen(QColor(0xFF, 0xD4, 0x5C));
    p.drawText(QRectF(nameW, y, w - 2 * nameW, boxH), Qt::AlignCenter, pair(m.homeGoals, m.awayGoals));
    y += boxH + 4;

    QString verdict;
    if (!m.ended)
        verdict = QStringLiteral("Partido sin terminar: marcador en el momento del informe.");
    else if (!m.winner.empty())
        verdict = QStringLiteral("Ganador: ") + q(m.winner);
    else
        verdict = QStringLiteral("Empate");
    // The shootout score follows the verdict on the same line.
    if (m.shootout) verdict += QStringLiteral(" · Penales ") + pair(m.shootHome, m.shootAway);
    p.setPen(Qt::black);
    p.setFont(Sheet::font(10, true));
    p.drawText(QRectF(0, y, w, 16), Qt::AlignCenter, verdict);
    y += 18;
}

void periods(Sheet& s, const Match& m) {
    s.heading(QStringLiteral("Periodos y descansos"));
    std::vector<Sheet::Row> rows;
    const Qt::Alignment C = Qt::AlignHCenter;
    for (const report::Phase& ph : m.phases) {
        const QString hours = phaseHours(ph);
        const QString clock = phaseClock(ph);
        // A break shows only its title, hours and clock, in grey italics, with the count columns
        // left empty.
        if (ph.isBreak) {
            rows.push_back({{q(ph.title), hours, clock, "", "", "", "", "", ""}, true});
            continue;
        }
        // The shootout phase shows the shots' score in the goals column and leaves the rest empty.
        if (ph.name == "Penales") {
            rows.push_back({{q(ph.title), hours, "", pair(m.shootHome, m.shootAway), "", "", "", "", ""}});
            continue;
        }
        // Counts for this phase alone, one set per side.
        const auto l = report::countsOf(m, ph.name, Side::Local), v = report::countsOf(m, ph.name, Side::Visita);
        rows.push_back(
            {{q(ph.title), hours, clock, pair(l.goals, v.goals), pair(l.fouls, v.fouls), pair(l.freeHits, v.freeHits),
              pair(l.blue, v.blue), pair(l.red, v.red), pair(l.timeOuts, v.timeOuts)}});
    }
    // The Total row passes an empty phase name and is drawn in bold below the phases.
    const auto l = report::countsOf(m, "", Side::Local), v = report::countsOf(m, "", Side::Visita);
    Sheet::Row total{{QStringLiteral("Total"), "", "", pair(l.goals, v.goals), pair(l.fouls, v.fouls),
                      pair(l.freeHits, v.freeHits), pair(l.blue, v.blue), pair(l.red, v.red),
                      pair(l.timeOuts, v.timeOuts)}};
    total.bold = true;
    rows.push_back(total);
    // Nine widths summing to 100, one for each of the nine cells every row carries.
    s.table({19, 12, 15, 8, 8, 8, 8, 8, 14},
            {QStringLiteral("Periodo"), QStringLiteral("Horario"), QStringLiteral("Reloj"), QStringLiteral("Goles"),
             QStringLiteral("Faltas"), QStringLiteral("Libres"), QStringLiteral("Azules"), QStringLiteral("Rojas"),
             QStringLiteral("T. muertos")},
            rows, {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, C, C, C, C, C, C});
    s.note(QStringLiteral("Cada par de cifras: ") + q(m.home) + QStringLiteral(" - ") + q(m.away) +
           QStringLiteral("."));
}

// Goals by side, side by side: the minute, the period, the clock, the score.
void goals(Sheet& s, const Match& m) {
    s.heading(QStringLiteral("Goles"));
    // Index 0 is the home side; every other side, None included, goes to the right half.
    std::vector<const Event*> side[2];
    for (const Event& e : m.events)
        if (e.kind == Kind::Goal || e.kind == Kind::GoalOff) side[e.side == Side::Local ? 0 : 1].push_back(&e);
    // One row for each goal of the side with more; with 3 home goals and 1 away there are 3 rows,
    // and the last two have an empty right half.
    const std::size_t n = std::max(side[0].size(), side[1].size());
    std::vector<Sheet::Row> rows;
    auto cells = [&](const Event* e, QStringList& out) {
        if (!e) {
            // Four empty cells keep the other half's columns in their place.
            out << ""
                << ""
                << ""
                << "";
            return;
        }
        out << minuteText(*e) << q(e->phase) << q(e->clock)
            << (e->kind == Kind::Goal ? pair(e->home, e->away) : QStringLiteral("anulado"));
    };
    for (std::size_t i = 0; i < n; ++i) {
        Sheet::Row r;
        cells(i < side[0].size() ? side[0][i] : nullptr, r.cells);
        // An empty spacer column between the two halves.
        r.cells << "";
        cells(i < side[1].size() ? side[1][i] : nullptr, r.cells);
        rows.push_back(r);
    }
    // The heading is already drawn, so a match without goals shows the heading with a one-line
    // note under it.
    if (rows.empty()) {
        s.note(QStringLiteral("Sin goles."));
        return;
    }
    const Qt::Alignment C = Qt::AlignHCenter;
    // Each side's name over its half of the table.
    const std::vector<qreal> widths = {7, 14, 9, 12, 4, 7, 14, 9, 12};
    s.band({sideName(m, Side::Local), sideName(m, Side::Visita)}, {42, 4, 54});
    s.table(widths,
            {QStringLiteral("Min."), QStringLiteral("Periodo"), QStringLiteral("Reloj"), QStringLiteral("Marcador"), "",
             QStringLiteral("Min."), QStringLiteral("Periodo"), QStringLiteral("Reloj"), QStringLiteral("Marcador")},
            rows, {C, Qt::AlignLeft, C, C, C, C, Qt::AlignLeft, C, C});
}

// The events of some kinds in order, one row each.
void eventTable(Sheet& s, const Match& m, const QString& title, const std::function<bool(const Event&)>& pick,
                const QString& none) {
    std::vector<Sheet::Row> rows;
    for (const Event& e : m.events)
        if (pick(e))
            rows.push_back(
                {{minuteText(e), q(e.phase), q(e.clock), sideName(m, e.side).left(60), q(e.text), q(e.detail)},
                 e.correction});
    // With no rows and no note text, the whole section, heading included, is left out.
    if (rows.empty() && none.isEmpty()) return;
    s.heading(title);
    if (rows.empty()) {
        s.note(none);
        return;
    }
    const Qt::Alignment C = Qt::AlignHCenter;
    s.table({6, 10, 7, 25, 23, 29},
            {QStringLiteral("Min."), QStringLiteral("Periodo"), QStringLiteral("Reloj"), QStringLiteral("Equipo"),
             QStringLiteral("Evento"), QStringLiteral("Detalle")},
            rows, {C, Qt::AlignLeft, C, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft});
}

// The reason of a failed save, in the operator's words.
QString reasonOf(const QSaveFile& f) {
    // Known Qt file errors get a short reason; any other falls back to Qt's own error text.
    switch (f.error()) {
        case QFileDevice::PermissionsError: return QStringLiteral("no hay permiso para escribir allí");
        case QFileDevice::OpenError: return QStringLiteral("no se pudo crear el archivo allí");
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError: return QStringLiteral("no se pudo escribir; ¿el disco está lleno?");
        case QFileDevice::RenameError: return QStringLiteral("no se pudo reemplazar el archivo anterior");
        default: break;
    }
    return f.errorString();
}

bool isKind(const Event& e, std::initializer_list<Kind> ks) {
    for (Kind k : ks)
        if (e.kind == k) return true;
    return false;
}

}  // namespace

QString phaseHours(const report::Phase& ph) {
    // A begin time of 0 means the phase has not begun, shown as a dash.
    if (!ph.beginMs) return QStringLiteral("—");
    const QString from = q(report::localTime(ph.beginMs));
    // A phase still running shows only its start, after the word for "since".
    return ph.endMs ? from + QStringLiteral("–") + q(report::localTime(ph.endMs)) : QStringLiteral("desde ") + from;
}

QString phaseClock(const report::Phase& ph) {
    if (ph.startClock.empty()) return {};
    // A missing end clock shows as an ellipsis after the arrow.
    return q(ph.startClock) + QStringLiteral(" → ") + (ph.endClock.empty() ? QStringLiteral("…") : q(ph.endClock));
}

int writeReportPdf(const Match& m, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter);
    // At 72 units per inch every length passed to the painter is in points.
    writer.setResolution(72);  // one unit a point
    writer.setTitle(QStringLiteral("Informe del partido: ") + q(report::resultLine(m)));
    writer.setCreator(QStringLiteral("Tabrino de Hockey"));
    QPainter painter;
    // A return of 0 pages is how the caller learns that nothing could be drawn.
    if (!painter.begin(&writer)) return 0;
    // The constructor draws the first footer, so the painter must already be active on the writer.
    Sheet s(writer, painter, m);
    top(s, m);
    periods(s, m);
    goals(s, m);
    eventTable(
        s, m, QStringLiteral("Tarjetas y castigos"),
        [](const Event& e) {
            return isKind(e, {Kind::BlueCard, Kind::RedCard, Kind::CardOff, Kind::SuspensionOver,
                              Kind::SuspensionEndedEarly, Kind::SuspensionsCleared});
        },
        QStringLiteral("Sin tarjetas."));
    eventTable(
        s, m, QStringLiteral("Tiempos muertos"),
        [](const Event& e) {
            return isKind(
                e, {Kind::TimeOut, Kind::TimeOutRequested, Kind::TimeOutRequestCancelled, Kind::TimeOutGivenBack});
        },
        QStringLiteral("Sin tiempos muertos."));
    eventTable(
        s, m, QStringLiteral("Libres directos por faltas"), [](const Event& e) { return e.kind == Kind::FreeHit; },
        QStringLiteral("Sin libres directos por faltas."));
    // Only matches with a shootout get this section, and with an empty note it is left out when no
    // shot events exist.
    if (m.shootout)
        eventTable(s, m, QStringLiteral("Penales"),
                   [](const Event& e) {
                       return isKind(e, {Kind::ShotGoal, Kind::ShotMiss, Kind::ShotBlank, Kind::ShotsCleared});
                   },
                   {});
    // Every event marked as a correction is listed here as well as in its own section.
    eventTable(s, m, QStringLiteral("Correcciones del operador e interrupciones"),
               [](const Event& e) {
                   return e.correction || isKind(e, {Kind::Recovered, Kind::Closed});
               },
               {});
    // Ending the painter finishes the PDF on the device before the page count is returned.
    painter.end();
    return s.pages();
}

bool saveReportPdf(const Match& m, const QString& path, QString* why) {
    // QSaveFile writes to a temporary file and replaces the target only at commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (why) *why = reasonOf(file);
        return false;
    }
    if (writeReportPdf(m, file) == 0) {
        // Discards the temporary file, so any earlier report at the path stays as it was.
        file.cancelWriting();
        if (why) *why = QStringLiteral("no se pudo dibujar el documento");
        return false;
    }
    // The rename onto the target can still fail here, for instance when the old file cannot be
    // replaced.
    if (!file.commit()) {
        if (why) *why = reasonOf(file);
        return false;
    }
    return true;
}

bool saveReportCsv(const Match& m, const QString& path, QString* why) {
    QSaveFile file(path);
    // The CSV text is built before the file is opened.
    const std::string csv = report::toCsv(m);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) || !file.commit()) {
        if (why) *why = reasonOf(file);
        return false;
    }
    return true;
}

}  // namespace tabrino::qt
