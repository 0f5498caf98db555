// Where label texts go in their boxes: long team names shrink before they
// wrap, are cut only with "…", and no line is ever drawn half.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "qt/paint/fonts.h"
#include "qt/paint/text_fit.h"

namespace tabrino::qt::test {
namespace {

const Font kName{"Impact", 65.25f, false};  // the home name on the board

// Every line after the first lies whole inside the box; each fits its width
// unless it is one word too long for it.
void expectWholeLines(const TextFit& fit, QSize box) {
    const QFontMetricsF m(fit.font);
    for (qsizetype i = 0; i < fit.lines.size(); ++i) {
        SCOPED_TRACE(fit.lines[i].toStdString());
        if (i > 0) {
            EXPECT_LE(fit.shift + i * fit.lineHeight + m.ascent() + m.descent(), box.height() + 0.5);
        }
        if (fit.lines[i].contains(QLatin1Char(' '))) {
            EXPECT_LE(m.horizontalAdvance(fit.lines[i]), box.width());
        }
    }
}

TEST(TextFit, NamesShrinkOnOneLineThenWrapAndAreCutOnlyVisibly) {
    const int designPx = fittedFont(kName).font.pixelSize();
    // The mirror's home name box at 1280 x 720, and the same box at 1024 x 768.
    const QSize box(437, 99), small(350, 106), tall(437, 300), oneLine(437, 40);
    const char* const longest = "CLUB PATIN VOLTREGA SANT HIPOLIT DE VOLTREGA DE LA PLANA";
    enum class Drawn { OneLine, Wrapped, Cut };
    struct Case {
        const char* name;
        QSize box;
        Drawn drawn;
        bool smaller;  // drawn below its design size
    } cases[] = {
        {"LICEO", box, Drawn::OneLine, false},
        {"CLUB PATÍN VOLTREGÀ", box, Drawn::OneLine, true},
        // The longest real club names: every letter on the board.
        {"DEPORTIVO LICEO DE LA CORUÑA", box, Drawn::Wrapped, true},
        {"DEPORTIVO LICEO DE LA CORUÑA", small, Drawn::Wrapped, true},
        {longest, box, Drawn::Wrapped, true},
        {longest, tall, Drawn::Wrapped, true},
        // No room for a second line, nor for one word: cut where it shows.
        {longest, oneLine, Drawn::Cut, true},
        {"SUPERCALIFRAGILISTICOESPIALIDOSO", QSize(120, 99), Drawn::Cut, true},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name + (" in " + std::to_string(c.box.width()) + "x" + std::to_string(c.box.height())));
        const TextFit fit = fitName(name, kName, c.box);
        const QFontMetricsF m(fit.font);
        EXPECT_EQ(fit.font.pixelSize() < designPx, c.smaller);
        expectWholeLines(fit, c.box);
        for (const QString& line : fit.lines) EXPECT_LE(m.horizontalAdvance(line), c.box.width()) << line.toStdString();
        const QString drawn = fit.lines.join(QLatin1Char(' '));
        switch (c.drawn) {
            case Drawn::OneLine:
                EXPECT_EQ(fit.lines, QStringList{name});
                EXPECT_GE(fit.font.pixelSize(), designPx * kSmallestNameScale - 1);
                break;
            case Drawn::Wrapped:
                EXPECT_GT(fit.lines.size(), 1);
                EXPECT_EQ(drawn, name);
                break;
            case Drawn::Cut:
                // What is drawn is the name's beginning, and the cut is shown.
                ASSERT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
                EXPECT_TRUE(name.startsWith(drawn.chopped(1).trimmed())) << drawn.toStdString();
                EXPECT_NEAR(fit.font.pixelSize(), designPx * kSmallestWrappedNameScale, 2);
                break;
        }
    }
}

TEST(TextFit, LabelsWrapAsDesignedAndMoveDownWithTheirBox) {
    const Font caption{"Impact", 20.25f, false};
    const TextFit plain = fitLabel(QStringLiteral("Libre x Faltas"), caption, {60, 200});
    EXPECT_GT(plain.lines.size(), 1);
    expectWholeLines(plain, {60, 200});
    // A half line is never drawn: a box one line high keeps only the first.
    EXPECT_EQ(fitLabel(QStringLiteral("Libre x Faltas"), caption, {60, 30}).lines.size(), 1);
    // A box stretched more than its font moves the text down, keeping its place.
    const TextFit stretched = fitLabel(QStringLiteral("07"), Font{"DS-Digital", 200, true}, {400, 400}, 1.33);
    const TextFit even = fitLabel(QStringLiteral("07"), Font{"DS-Digital", 200, true}, {400, 400}, 1.0);
    EXPECT_GT(stretched.shift, even.shift);
    EXPECT_EQ(stretched.font.pixelSize(), even.font.pixelSize());
}

}  // namespace
}  // namespace tabrino::qt::test
