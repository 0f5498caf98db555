/*
 * Draws the match sheet into a PDF with QPainter, from the top down through a Page cursor. The
 * cursor keeps y in points and starts a new page when the next block does not fit. writeActaPdf
 * sets A4 at 72 dpi, so one painter unit is one point, and then calls the section painters in a
 * fixed order: header and score, team lists, goals, cards, fouls and time-outs, shoot-out, and
 * signatures. The save functions put the PDF or the JSON through QSaveFile, so a file is replaced
 * only when everything is written.
 */
#include "qt/sheet/acta_pdf.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tabrino::qt {

namespace {

using sheet::Acta;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Row height, in points, for every table row and for the blocks built from it: a heading takes
// kRow + 2 and the legend takes kRow.
constexpr double kRow = 12.5;  // points

QString who(const sheet::Who& w) {
    // Number 0 means nobody, so the cell stays blank.
    if (!w.number) return {};  // nobody named: left blank
    // A number at or above roster::kOfficialBase is shown as the name alone. Any other number is
    // shown first, then two spaces and either the name or the off-list note.
    if (w.number >= roster::kOfficialBase) return q(w.name);
    return QString::number(w.number) + QStringLiteral("  ") +
           (w.offList ? QStringLiteral("(no está en la lista)") : q(w.name));
}

QString teamWord(const Acta& a, bool home) { return q(home ? a.home.name : a.away.name); }

// A page being filled from the top; a new one begins when a block does not fit.
class Page {
public:
    Page(QPdfWriter& w, QPainter& p) : w_(w), p_(p) {
        // The paint rectangle lies inside the margins and y counts from its top. For A4 with these
        // margins it is about 515.9 wide (595.3 − 2 × 39.7) and 773.9 high (841.9 − 2 × 34.0).
        const QRectF r = w.pageLayout().paintRect(QPageLayout::Point);
        width_ = r.width();
        height_ = r.height();
    }
    double width() const { return width_; }
    // Public cursor: the drawing calls draw at y, and the caller or the helper advances it
    // afterwards.
    double y = 0;
    int pages = 1;
    // Example: with y at 770, a 12.5-point row gives 782.5, more than 773.9, so a new page begins
    // and y goes back to 0.
    void need(double h) {
        if (y + h <= height_) return;
        w_.newPage();
        ++pages;
        y = 0;
    }
    // Each call builds the whole font again; text uses whatever font was set last, so sections set
    // one before drawing.
    void font(double size, bool bold = false) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(size);
        f.setBold(bold);
        p_.setFont(f);
    }
    // The string is cut with an ellipsis to the rectangle's width in the current font and centred
    // vertically; the horizontal alignment is the caller's.
    void text(const QRectF& r, const QString& s, Qt::Alignment a = Qt::AlignLeft) {
        p_.drawText(r, a | Qt::AlignVCenter,
                    p_.fontMetrics().elidedText(s, Qt::ElideRight, static_cast<int>(r.width())));
    }
    // A long name is set smaller, down to 7 points, before it is cut.
    void fitted(const QRectF& r, const QString& s, double size) {
        // Starting at 13, it tries 13, 12.5 and so on down to 7.5, stopping at the first size that
        // fits. If 7.5 is still too wide, the loop ends and text elides at that size.
        for (; size > 7; size -= 0.5) {
            font(size, true);
            if (p_.fontMetrics().horizontalAdvance(s) <= r.width()) break;
        }
        text(r, s, Qt::AlignCenter);
    }
    void heading(const QString& s) {
        // Asks for 31 points, more than the heading's own 19.5 (4 gap, 14.5 text, 1 after the
        // rule), so a heading too near the bottom moves to a new page together with the room that
        // follows it.
        need(2 * kRow + 6);
        y += 4;
        font(10, true);
        text(QRectF(0, y, width_, kRow + 2), s);
        y += kRow + 2;
        p_.setPen(QPen(Qt::black, 0.8));
        p_.drawLine(QPointF(0, y), QPointF(width_, y));
        y += 1;
    }
    // One table row: cells at the given widths (fractions of the width).
    void row(const QStringList& cells, const std::vector<double>& widths, bool bold = false, bool ruled = true) {
        // Each row checks room alone, so a table may split between rows, and the column header row
        // is not drawn again on the new page.
        need(kRow);
        font(8, bold);
        double x = 0;
        for (int i = 0; i < cells.size(); ++i) {
            // Widths are fractions of the page width and need at least as many entries as cells.
            // For example, 0.4 gives about 206 points; each cell is inset 2 points on both sides.
            const double w = widths[static_cast<std::size_t>(i)] * width_;
            text(QRectF(x + 2, y, w - 4, kRow), cells[i]);
            x += w;
        }
        y += kRow;
        // A thin grey rule goes under the row, and the pen returns to black for whatever is drawn
        // next.
        if (ruled) {
            p_.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.4));
            p_.drawLine(QPointF(0, y), QPointF(width_, y));
            p_.setPen(Qt::black);
        }
    }
    QPainter& painter() { return p_; }

private:
    QPdfWriter& w_;
    QPainter& p_;
    double width_ = 0, height_ = 0;
};

void top(Page& pg, const Acta& a) {
    pg.font(16, true);
    // The title and the rules line share one 22-point band: the title on the left, the rules
    // right-aligned. Without rules an empty string is drawn.
    pg.text(QRectF(0, pg.y, pg.width(), 22), QStringLiteral("ACTA DEL PARTIDO"));
    pg.font(9);
    pg.text(QRectF(0, pg.y, pg.width(), 22),
            q(a.details.rules.empty() ? std::string() : "Reglamento: " + a.details.rules), Qt::AlignRight);
    pg.y += 22;
    const QStringList heading = {QStringLiteral("Competición: ") + q(a.details.competition),
                                 QStringLiteral("Fecha: ") + q(a.date), QStringLiteral("Lugar: ") + q(a.details.place)};
    pg.row(heading, {0.4, 0.2, 0.4}, false, false);
    pg.y += 4;
    pg.font(13, true);
    const double w = pg.width();
    pg.painter().setPen(QPen(Qt::black, 1));
    pg.painter().drawRect(QRectF(0, pg.y, w, 26));
    // The box is split 42% home name, 16% score, 42% away name, and each name shrinks from 13
    // points to fit its part.
    pg.fitted(QRectF(6, pg.y, w * 0.42 - 6, 26), q(a.home.name), 13);
    // Set again because fitted may have left a smaller size for the home name.
    pg.font(13, true);
    pg.text(QRectF(w * 0.42, pg.y, w * 0.16, 26),
            QString::number(a.home.goals) + QStringLiteral(" - ") + QString::number(a.away.goals), Qt::AlignCenter);
    pg.fitted(QRectF(w * 0.58, pg.y, w * 0.42 - 6, 26), q(a.away.name), 13);
    pg.y += 28;
    pg.font(9);
    // The match not ended takes precedence; otherwise an empty winner means a draw. The shoot-out
    // score is appended in either case.
    QString verdict = !a.ended           ? QStringLiteral("Partido sin terminar")
                      : a.winner.empty() ? QStringLiteral("Empate")
                                         : QStringLiteral("Ganador: ") + q(a.winner);
    if (a.shootout)
        verdict += QStringLiteral(" · penales ") + QString::number(a.shootHome) + QStringLiteral(" - ") +
                   QString::number(a.shootAway);
    pg.text(QRectF(0, pg.y, w, kRow), verdict, Qt::AlignCenter);
    pg.y += kRow;
}

// Both lists side by side: number, name, goalkeeper and captain marks;
// then the officials.
void lists(Page& pg, const Acta& a) {
    pg.heading(QStringLiteral("Equipos"));
    // Four columns per team, each team adding up to half the width.
    const std::vector<double> cols = {0.06, 0.36, 0.04, 0.04, 0.06, 0.36, 0.04, 0.04};
    pg.row({QStringLiteral("N.º"), teamWord(a, true), QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("N.º"),
            teamWord(a, false), QStringLiteral("P"), QStringLiteral("C")},
           cols, true);
    // The longer list sets the row count, with at least one row even when both lists are empty.
    // For example, 12 home and 10 away players give 12 rows, with the away cells blank in the last
    // two.
    const std::size_t rows = std::max<std::size_t>({a.home.list.players.size(), a.away.list.players.size(), 1});
    auto cells = [](const roster::TeamList& l, std::size_t i) {
        if (i >= l.players.size()) return QStringList{"", "", "", ""};
        const roster::Player& p = l.players[i];
        return QStringList{QString::number(p.number), q(p.name), p.goalkeeper ? QStringLiteral("P") : QString(),
                           p.captain ? QStringLiteral("C") : QString()};
    };
    for (std::size_t i = 0; i < rows; ++i) pg.row(cells(a.home.list, i) + cells(a.away.list, i), cols);
    // There is no minimum here, so no official rows are drawn when both lists have none.
    const std::size_t officials = std::max(a.home.list.officials.size(), a.away.list.officials.size());
    auto official = [](const roster::TeamList& l, std::size_t i) {
        if (i >= l.officials.size()) return QStringList{"", ""};
        return QStringList{q(l.officials[i].role), q(l.officials[i].name)};
    };
    for (std::size_t i = 0; i < officials; ++i)
        pg.row(official(a.home.list, i) + official(a.away.list, i), {0.14, 0.36, 0.14, 0.36});
    pg.font(7);
    // text does not reserve room itself, so need comes first to keep the legend on the page.
    pg.need(kRow);
    pg.text(QRectF(0, pg.y, pg.width(), kRow), QStringLiteral("P: portero · C: capitán"));
    pg.y += kRow;
}

void goals(Page& pg, const Acta& a) {
    pg.heading(QStringLiteral("Goles"));
    const std::vector<double> cols = {0.04, 0.13, 0.07, 0.31, 0.37, 0.08};
    pg.row({QStringLiteral("#"), QStringLiteral("Periodo"), QStringLiteral("Tiempo"), QStringLiteral("Equipo"),
            QStringLiteral("Goleador"), QStringLiteral("Marcador")},
           cols, true);
    int n = 0;
    for (const sheet::Goal& g : a.goals)
        pg.row({QString::number(++n), q(g.period), q(g.played), teamWord(a, g.home), who(g.scorer),
                QString::number(g.homeScore) + QStringLiteral(" - ") + QString::number(g.awayScore)},
               cols);
    // Without goals a single full-width line is drawn with no rule under it.
    if (a.goals.empty()) pg.row({QStringLiteral("Sin goles.")}, {1.0}, false, false);
}

void cards(Page& pg, const Acta& a) {
    pg.heading(QStringLiteral("Tarjetas"));
    const std::vector<double> cols = {0.12, 0.16, 0.09, 0.3, 0.33};
    pg.row({QStringLiteral("Tarjeta"), QStringLiteral("Periodo"), QStringLiteral("Tiempo"), QStringLiteral("Equipo"),
            QStringLiteral("Jugador u oficial")},
           cols, true);
    for (const sheet::Card& c : a.cards)
        pg.row({q(c.colour), q(c.period), q(c.played), teamWord(a, c.home), who(c.player)}, cols);
    if (a.cards.empty()) pg.row({QStringLiteral("Sin tarjetas.")}, {1.0}, false, false);
}

void foulsAndTimeOuts(Page& pg, const Acta& a) {
    pg.heading(QStringLiteral("Faltas de equipo, libres directos y tiempos muertos"));
    // Team names take 0.4, the period columns share another 0.4 equally, and free hits and
    // time-outs take 0.1 each. For example, two periods give 0.2 each; the max(…, 1) keeps the
    // division off zero when there are no periods.
    std::vector<double> cols = {0.4};
    QStringList head = {QStringLiteral("Equipo")};
    for (const std::string& p : a.periods) {
        head << QStringLiteral("Faltas ") + q(p);
        cols.push_back(0.4 / static_cast<double>(std::max<std::size_t>(a.periods.size(), 1)));
    }
    head << QStringLiteral("Libres") << QStringLiteral("T. muertos");
    cols.push_back(0.1);
    cols.push_back(0.1);
    pg.row(head, cols, true);
    for (bool home : {true, false}) {
        const sheet::Team& t = home ? a.home : a.away;
        QStringList cells = {q(t.name)};
        for (int f : t.foulsByPeriod) cells << QString::number(f);
        QStringList times;
        // Each team's time-outs are picked from the shared list by their home flag and joined with
        // commas; a dash is shown when there are none.
        for (const sheet::TimeOut& to : a.timeOuts)
            if (to.home == home) times << q(to.played);
        cells << QString::number(t.freeHits)
              << (times.isEmpty() ? QStringLiteral("—") : times.join(QStringLiteral(", ")));
        pg.row(cells, cols);
    }
}

void shots(Page& pg, const Acta& a) {
    // The whole section, heading included, appears only when the match went to a shoot-out.
    if (!a.shootout) return;
    pg.heading(QStringLiteral("Penales"));
    const std::vector<double> cols = {0.08, 0.35, 0.12, 0.45};
    pg.row({QStringLiteral("#"), QStringLiteral("Equipo"), QStringLiteral("Resultado"), QStringLiteral("Lanzador")},
           cols, true);
    for (const sheet::Shot& s : a.shots)
        pg.row({QString::number(s.order), teamWord(a, s.home),
                s.scored ? QStringLiteral("gol") : QStringLiteral("fallo"), who(s.shooter)},
               cols);
}

void signatures(Page& pg) {
    pg.heading(QStringLiteral("Firmas"));
    const QStringList boxes = {QStringLiteral("Árbitro principal"),
                               QStringLiteral("Árbitro auxiliar"),
                               QStringLiteral("Capitán o delegado local"),
                               QStringLiteral("Capitán o delegado visitante"),
                               QStringLiteral("Cronometrador"),
                               QStringLiteral("Anotador")};
    // Six boxes in two rows of three, 40 high with a 4-point gap. need(84) keeps both rows on one
    // page, and y then moves 88.
    const double h = 40, w = pg.width() / 3;
    pg.need(2 * h + 4);
    pg.font(7);
    for (int i = 0; i < boxes.size(); ++i) {
        // i % 3 gives the column and i / 3 the row; for example, box 4 lands in the middle column
        // of the second row.
        const QRectF r((i % 3) * w, pg.y + (i / 3) * (h + 4), w - 6, h);
        pg.painter().setPen(QPen(Qt::black, 0.6));
        pg.painter().drawRect(r);
        // The label sits at the bottom of its box, leaving the space above it for the signature.
        pg.text(QRectF(r.left() + 3, r.bottom() - kRow, r.width() - 6, kRow), boxes[i]);
    }
    pg.y += 2 * h + 8;
}

}  // namespace

int writeActaPdf(const Acta& a, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Margins are in millimetres (14 left and right, 12 top and bottom); the paint rectangle Page
    // reads is what remains.
    writer.setPageMargins(QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter);
    writer.setResolution(72);  // one unit a point
    writer.setTitle(QStringLiteral("Acta del partido: ") + q(a.result));
    writer.setCreator(QStringLiteral("Tabrino de Hockey"));
    QPainter painter;
    // When the painter cannot start on the writer, 0 pages are reported, and saveActaPdf treats
    // that as failure.
    if (!painter.begin(&writer)) return 0;
    Page pg(writer, painter);
    top(pg, a);
    lists(pg, a);
    goals(pg, a);
    cards(pg, a);
    foulsAndTimeOuts(pg, a);
    shots(pg, a);
    signatures(pg);
    painter.end();
    return pg.pages;
}

bool saveActaPdf(const Acta& a, const QString& path, QString* why) {
    QSaveFile f(path);
    // If writing fails, commit is never called, so the temporary file is dropped and any earlier
    // sheet at path stays as it was.
    if (!f.open(QIODevice::WriteOnly) || writeActaPdf(a, f) == 0 || !f.commit()) {
        if (why) *why = f.errorString();
        return false;
    }
    return true;
}

bool saveActaJson(const Acta& a, const QString& path, QString* why) {
    QSaveFile f(path);
    // The JSON is built before the file is opened; it goes out in one write and becomes the file
    // only on commit.
    const std::string json = sheet::toJson(a);
    if (!f.open(QIODevice::WriteOnly) || f.write(json.data(), static_cast<qint64>(json.size())) < 0 || !f.commit()) {
        if (why) *why = f.errorString();
        return false;
    }
    return true;
}

}  // namespace tabrino::qt
