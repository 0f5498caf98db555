// Windowed controls kept in step with the model both ways, on a window of
// their own (check boxes, option buttons, text boxes, a frame with a label).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <string>
#include <vector>

#include "assembly/assembly.h"
#include "form/design_rows.h"
#include "gui_support.h"
#include "qt/paint/picture_book.h"

namespace tabrino::qt::test {
namespace {

using namespace rows;

// The view maps these units at 15 per pixel, as FramedWindowKeepsItsClientSize expects. For
// example, bounds of 1500, 1500, 6000, 4500 become pixels 100, 100, 400, 300.
WindowDesign controlsDesign() {
    WindowDesign d;
    d.name = "pruebas";
    d.title = "Pruebas";
    d.framed = true;
    d.scaled = false;
    d.width = 6000;
    d.height = 4500;
    d.background = 0xC0C0C0;
    const char* sans = "MS Sans Serif";
    // Entries whose last argument is "Frame1" are placed inside the frame. The two assignments
    // below pick entries by position, so reordering this list changes which elements they affect.
    d.elements = {
        control(Kind::Frame, "Frame1", {300, 300, 3000, 2400}, sans, 8.25f, regular, "Opciones"),
        control(Kind::OptionButton, "Option1", {150, 300, 1200, 255}, sans, 8.25f, regular, "SI", {}, "Frame1"),
        control(Kind::OptionButton, "Option2", {150, 600, 1200, 255}, sans, 8.25f, regular, "NO", {}, "Frame1"),
        label("Label1", {150, 1000, 2500, 400}, "Impact", 14, regular, colors::black, "Dentro", Align::Left),
        shape("Shape1", {150, 1600, 600, 600}, 0xFF0000, colors::black, "Frame1"),
        control(Kind::CheckBox, "Check1", {3600, 300, 2000, 255}, sans, 8.25f, regular, "Bip"),
        control(Kind::TextBox, "Text1", {3600, 900, 735, 285}, sans, 8.25f, regular, "12"),
        control(Kind::TextBox, "Text2", {3600, 1500, 735, 285}, sans, 8.25f, regular, "15"),
    };
    // Index 3 is Label1, which label() builds without a container; putting it in the frame lets
    // the frame test see it drawn there.
    d.elements[3].container = "Frame1";
    // Index 1 is Option1, selected from the start as OneOptionSelectedPerFrame expects.
    d.elements[1].checked = true;
    return d;
}

// Construction follows declaration order: w needs design and p, and view needs p, w and pictures,
// so these members must stay in this order.
struct Controls : ::testing::Test {
    FakeServices fake;
    Program p{fake.services(), matchBlueprint()};
    WindowDesign design = controlsDesign();
    Window w{design, &p};
    PictureBook pictures{QString()};
    WindowView view{p, w, pictures};
    std::vector<std::string> events;

    // Each of the five controls logs Click, Change and LostFocus as "name Event". Change also
    // appends the model text read at the moment it fires, so the log shows the text after each
    // keystroke.
    void SetUp() override {
        p.setStrict(true);
        p.knowDesign(design);
        for (const char* n : {"Option1", "Option2", "Check1", "Text1", "Text2"}) {
            const std::string name = n;
            p.on("pruebas", n, Event::Click, [this, name] { events.push_back(name + " Click"); });
            p.on("pruebas", n, Event::Change, [this, name] { events.push_back(name + " Change " + w[name].text()); });
            p.on("pruebas", n, Event::LostFocus, [this, name] { events.push_back(name + " LostFocus"); });
        }
        w.setBounds(1500, 1500, design.width, design.height);
        w.show();
        settle();
    }
    // rfind at position 0 is a starts-with test. The added space keeps "Text1" from also matching
    // a name such as "Text10".
    std::vector<std::string> eventsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(prefix + " ", 0) == 0) out.push_back(e);
        return out;
    }
    // The focus moves as controls are clicked; only the clicks count here.
    std::vector<std::string> clicks() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.size() > 6 && e.compare(e.size() - 6, 6, " Click") == 0) out.push_back(e);
        return out;
    }
    // Returns null when the control is missing or is not of type T, which the tests catch with
    // ASSERT_NE.
    template <class T>
    T* widget(const char* name) {
        return qobject_cast<T*>(view.control(name));
    }
};

TEST_F(Controls, FramedWindowKeepsItsClientSize) {
    EXPECT_FALSE(view.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Pruebas"));
    // The window frame is not counted, so the client area stays 400 x 300, which is 6000 x 4500
    // units at 15 per pixel.
    EXPECT_EQ(view.geometry(), QRect(100, 100, 400, 300));
}

TEST_F(Controls, CheckBoxByPointerByKeyAndByProgram) {
    auto* check = widget<QCheckBox>("Check1");
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(w["Check1"].checked());
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_FALSE(w["Check1"].checked());
    EXPECT_FALSE(check->isChecked());
    w["Check1"].setChecked(true);  // by program: its Click runs too
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(clicks(), (std::vector<std::string>{"Check1 Click", "Check1 Click", "Check1 Click"}));

    // Once the box is disabled, a mouse click neither flips the model, which stays checked, nor
    // adds a fourth Click.
    w["Check1"].setEnabled(false);
    EXPECT_FALSE(check->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(w["Check1"].checked());
    EXPECT_EQ(clicks().size(), 3u);
}

TEST_F(Controls, DisabledCaptionsGreyOut) {
    // The caption takes the element's colour while enabled, the system's
    // disabled grey otherwise, so the operator sees which boxes are off.
    w["Check1"].setColor(0x0000FF);
    settle();
    auto* check = widget<QCheckBox>("Check1");
    ASSERT_NE(check, nullptr);
    // An element colour of 0x0000FF reads as red 0, green 0, blue 255. The shape's 0xFF0000
    // likewise grabs as the opaque red 0xFFFF0000.
    const QColor own = check->palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(own, QColor(0, 0, 255));
    w["Check1"].setEnabled(false);
    settle();
    EXPECT_NE(check->palette().color(QPalette::Disabled, QPalette::WindowText), own);
}

TEST_F(Controls, OneOptionSelectedPerFrame) {
    auto* one = widget<QRadioButton>("Option1");
    auto* two = widget<QRadioButton>("Option2");
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(one->isChecked());
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_TRUE(w["Option2"].checked());
    EXPECT_FALSE(w["Option1"].checked());
    EXPECT_TRUE(two->isChecked());
    EXPECT_FALSE(one->isChecked());
    // Clicking the selected option again leaves it selected.
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_TRUE(two->isChecked());
    EXPECT_TRUE(w["Option2"].checked());
    w["Option1"].setChecked(true);
    EXPECT_TRUE(one->isChecked());
    EXPECT_FALSE(two->isChecked());
}

TEST_F(Controls, TextBoxTypingAndLostFocus) {
    auto* one = widget<QLineEdit>("Text1");
    auto* two = widget<QLineEdit>("Text2");
    ASSERT_TRUE(one && two);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // selectAll makes the typing replace "12". Each of the two keys fires Change, first with "2"
    // and then with "20", and moving the focus to Text2 then fires LostFocus.
    one->setFocus(Qt::MouseFocusReason);
    one->selectAll();
    QTest::keyClicks(one, "20");
    EXPECT_EQ(w["Text1"].text(), "20");
    EXPECT_EQ(p.focus(), &w["Text1"]);
    two->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(eventsOf("Text1"), (std::vector<std::string>{"Text1 Change 2", "Text1 Change 20", "Text1 LostFocus"}));

    // Only the widget's text is checked here. The event log is not inspected after this call.
    w["Text2"].setTextSilently("07");
    EXPECT_EQ(two->text(), QStringLiteral("07"));
}

TEST_F(Controls, FrameDrawsWhatLiesInItAndHidesWithIt) {
    QWidget* frame = view.control("Frame1");
    ASSERT_NE(frame, nullptr);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixel(view.boxOf("Shape1").center()), 0xFFFF0000u);
    const QRect label = view.boxOf("Label1");
    bool ink = false;
    // The text is looked for as any pixel with a grey value under 60, well below the 0xC0C0C0
    // background (grey 192). The loops stop at the first such pixel.
    for (int y = label.top(); y <= label.bottom() && !ink; ++y)
        for (int x = label.left(); x <= label.right() && !ink; ++x) ink = qGray(shot.pixel(x, y)) < 60;
    EXPECT_TRUE(ink) << "the label inside the frame is drawn";

    // Hiding the frame also hides Option1, a control placed inside it.
    w["Frame1"].setVisible(false);
    settle();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(view.control("Option1")->isVisible());
}

}  // namespace
}  // namespace tabrino::qt::test
