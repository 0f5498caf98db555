// The real program on an X server with two 1280 x 720 screens (Xorg's dummy
// driver, split in two monitors): a match with the clock running, goals, a
// suspension and the mirror on is killed with SIGKILL; the next start asks
// through its real dialog, Return answers "Sí", and the board comes back.
// What the program holds is read from its own record; where its windows
// are, from the X server.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "assembly/window_catalog.h"
#include "form/window.h"
#include "record/journal.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tabrino;

namespace {

// Runs the command through the shell and collects its standard output. Trailing newlines and
// spaces are cut, so a command that prints nothing gives an empty string, which is what the
// emptiness checks below test. If popen fails, the result is also empty.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* f = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) out += buf;
        ::pclose(f);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// `command -v` prints a path only when the tool is found, and its errors go to /dev/null, so a
// missing tool gives the empty string.
bool have(const char* tool) { return !output(std::string("command -v ") + tool + " 2>/dev/null").empty(); }

// In the child, the process first moves to its own process group. Its stdout is then appended to
// the log file and stderr is pointed at the same file, so each server or program leaves one log in
// the test folder. If execvp fails, the child exits with 127 without running the parent's cleanup.
// The parent gets the pid, or -1 if fork failed.
pid_t spawn(const std::vector<std::string>& argv, const std::string& log) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        FILE* f = std::freopen(log.c_str(), "a", stdout);
        (void)f;
        ::dup2(::fileno(stdout), 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        std::_Exit(127);
    }
    return pid;
}

// Polls every 50 ms until the limit passes, then checks once more after the deadline. A condition
// that turns true during the last sleep still counts as met.
template <class F>
bool waitFor(F condition, std::chrono::milliseconds limit = 15s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// Pixel centre of an element at design scale (a 1280 x 720 screen is the
// design canvas itself), relative to its window.
std::pair<int, int> centre(const std::string& window, const std::string& element) {
    // Builds the window from its catalog design with no parent, only to measure an element.
    // designFor is dereferenced unchecked, so the window name must be one the catalog knows.
    Window w(*designFor(window), nullptr);
    Rect r = w[element].absoluteGeometry();
    // Design geometry is divided by 15 to get pixels. For example, left 1500 and width 600 give
    // (1500 + 300) / 15 = 120.
    return {static_cast<int>((r.left + r.width / 2) / 15), static_cast<int>((r.top + r.height / 2) / 15)};
}

class RealProgram : public ::testing::Test {
protected:
    // The test is skipped, not failed, when a tool is missing. The display is the first of :60 to
    // :69 without an X lock file in /tmp.
    void SetUp() override {
        for (const char* tool : {"Xorg", "xrandr", "xdotool"})
            if (!have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
        for (int n = 60; n <= 69 && display_.empty(); ++n)
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) display_ = ":" + std::to_string(n);
        if (display_.empty()) GTEST_SKIP() << "no free X display among :60 to :69";
        // The folder is named after the pid and emptied first, so leftovers from an earlier run
        // with the same pid do not mix in.
        dir_ = fs::temp_directory_path() / ("tabrino-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "run");
        // It is set to mode 0700, because the XDG base directory rules expect the runtime
        // directory to be private to its owner.
        fs::permissions(dir_ / "run", fs::perms::owner_all);
        // The dummy driver gets one virtual screen 2560 wide and 720 high. It is split later into
        // two 1280 x 720 monitors.
        std::ofstream(dir_ / "dummy.conf") << R"(Section "Device"
  Identifier "d0"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "m0"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "s0"
  Device "d0"
  Monitor "m0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 720
  EndSubSection
EndSection
)";
        // TCP is off, so only local clients reach the server. -noreset keeps the server up when
        // its last client disconnects.
        xorg_ = spawn({"Xorg", display_, "-config", (dir_ / "dummy.conf").string(), "-noreset", "-nolisten", "tcp",
                       "-logfile", (dir_ / "xorg.log").string()},
                      (dir_ / "xorg.out").string());
        ::setenv("DISPLAY", display_.c_str(), 1);
        // Until the server answers, xrandr prints nothing on stdout, so this waits for output that
        // begins with "Monitors".
        if (!waitFor([] { return output("xrandr --listmonitors 2>/dev/null").find("Monitors") == 0; }, 10s))
            GTEST_SKIP() << "the dummy X server did not start on " << display_ << " (see " << dir_ << "/xorg.log)";
        // The output name is the last field of the second line of the monitor list.
        const std::string out = output("xrandr --listmonitors | sed -n 2p | awk '{print $NF}'");
        // xrandr takes width/millimetres x height/millimetres +x+y. L covers the left half on the
        // real output, and R the right half starting at x 1280 with no output of its own.
        std::system(("xrandr --setmonitor L 1280/338x720/190+0+0 " + out + " >/dev/null 2>&1").c_str());
        std::system("xrandr --setmonitor R 1280/338x720/190+1280+0 none >/dev/null 2>&1");
        // This only holds if the right-hand monitor was created.
        ASSERT_NE(output("xrandr --listmonitors").find("+1280+0"), std::string::npos) << "two monitors";
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("PULSE_SERVER", "unix:/nonexistent", 1);  // no sound: one message to close
    }

    // SIGKILL stops the program at once, and Xorg gets SIGTERM and is reaped. The folder is kept
    // when the test failed, so its logs stay for inspection.
    void TearDown() override {
        if (program_ > 0) stopProgram(SIGKILL);
        if (xorg_ > 0) {
            ::kill(xorg_, SIGTERM);
            ::waitpid(xorg_, nullptr, 0);
        }
        if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
    }

    // While waiting, each poll presses Return on the "Sonidos" message, since PULSE_SERVER points
    // nowhere. Startup is done once the board or the recovery offer is visible.
    void startProgram() {
        program_ = spawn({TABRINO_PROGRAM}, (dir_ / "tabrino.out").string());
        ASSERT_TRUE(waitFor([&] {
            dismiss("Sonidos");
            // The trailing $ anchors the name pattern, so the mirror window "Tabrino de Hockey -
            // Pantalla" does not match the board.
            return !window("Tabrino de Hockey$").empty() || !window("Recuperar partido").empty();
        })) << "the program's first window";
    }

    // The process is reaped before program_ goes back to -1, so TearDown does not kill it a second
    // time.
    void stopProgram(int sig) {
        ::kill(program_, sig);
        ::waitpid(program_, nullptr, 0);
        program_ = -1;
    }

    // Returns the id of the first visible window whose name matches the pattern, or an empty
    // string.
    std::string window(const std::string& name) {
        return output("xdotool search --onlyvisible --name '" + name + "' 2>/dev/null | head -1");
    }

    void dismiss(const std::string& name) {
        std::string id = window(name);
        if (!id.empty()) std::system(("xdotool windowfocus --sync " + id + " key Return").c_str());
    }

    // Parses the "Position: x,y" line of the geometry output. If that line cannot be parsed, the
    // result stays at 0,0.
    std::pair<int, int> origin(const std::string& id) {
        int x = 0, y = 0;
        std::string g = output("xdotool getwindowgeometry " + id + " | sed -n 2p");
        std::sscanf(g.c_str(), " Position: %d,%d", &x, &y);
        return {x, y};
    }

    // The screen point is the window's origin plus the element's centre at design scale. This
    // holds because a 1280 x 720 monitor equals the design canvas.
    void click(const std::string& windowTitle, const std::string& window, const std::string& element) {
        std::string id;
        ASSERT_TRUE(waitFor([&] { return !(id = this->window(windowTitle)).empty(); })) << windowTitle;
        auto [wx, wy] = origin(id);
        auto [x, y] = centre(window, element);
        // Two clicks on one spot would make a double click.
        if (window + "." + element == last_) std::this_thread::sleep_for(700ms);
        last_ = window + "." + element;
        // No --sync: it waits for a move that never comes on the same spot.
        std::system(("xdotool mousemove " + std::to_string(wx + x) + " " + std::to_string(wy + y) +
                     " sleep 0.05 click 1 sleep 0.15")
                        .c_str());
    }

    // Reads the record under the XDG_DATA_HOME set in SetUp, expects no fault, and replays its
    // entries into a key-to-value state.
    record::State recorded() {
        record::Journal j = record::readFile((dir_ / "data/tabrino/partido.registro").string());
        EXPECT_EQ(j.fault, record::Fault::None);
        return record::replay(j.entries);
    }

    // last_ holds "window.element" of the previous click and is used by the double-click guard.
    std::string display_, last_;
    fs::path dir_;
    // -1 means not running, and TearDown skips those processes.
    pid_t xorg_ = -1, program_ = -1;
};

}  // namespace

TEST_F(RealProgram, KilledMidMatchComesBackThroughItsDialog) {
    startProgram();
    const char* board = "Tabrino de Hockey$";
    // The mirror on, from the settings window.
    click(board, "Form1", "config");
    click("Configuracion de Constantes", "configuracion", "Check3");
    click("Configuracion de Constantes", "configuracion", "Command1");
    ASSERT_TRUE(waitFor([&] { return !window("Tabrino de Hockey - Pantalla").empty(); })) << "the mirror";
    // Three minutes, the clock on, two goals to one, a blue card.
    for (int i = 0; i < 3; ++i) click(board, "Form1", "Command1");
    click(board, "Form1", "a");
    click(board, "Form1", "gollocal");
    click(board, "Form1", "gollocal");
    click(board, "Form1", "golvisita");
    click(board, "Form1", "a");
    click(board, "Form1", "Image5");
    click(board, "Form1", "a");
    // Waits so the clock runs a few seconds and the program has time to write these clicks to its
    // record.
    std::this_thread::sleep_for(3500ms);

    record::State before = recorded();
    ASSERT_EQ(before["var.castigadoslocal"], "1");
    ASSERT_EQ(before["timer.Timer1"], "on");
    ASSERT_EQ(before["Form1.gollocal.text"], "2");
    ASSERT_EQ(before["clontabrino.state"], "shown");
    stopProgram(SIGKILL);
    // The record is read again after the kill. The clock ran between the first read and the kill,
    // so only this copy matches what the program held at the end.
    before = recorded();  // what the record held at the kill
    // The suspension in seconds, with c as minutes and d as seconds. For example, c "1" and d "45"
    // give 105.
    const int suspensionAtKill = std::stoi(before["Form1.c.text"]) * 60 + std::stoi(before["Form1.d.text"]);

    startProgram();
    std::string question;
    ASSERT_TRUE(waitFor([&] { return !(question = window("Recuperar partido")).empty(); })) << "the offer";
    // Return picks the dialog's default button, which brings the match back.
    std::system(("xdotool windowfocus --sync " + question + " key Return").c_str());
    ASSERT_TRUE(waitFor([&] { return window("Recuperar partido").empty(); }));
    ASSERT_TRUE(waitFor([&] { return !window("Tabrino de Hockey - Pantalla").empty(); })) << "the mirror back";

    record::State after;
    // The program writes the restored board to its record, so polling the replay shows when
    // recovery has finished.
    ASSERT_TRUE(waitFor([&] {
        after = recorded();
        return after["partido"] == "en curso" && after["clontabrino.state"] == "shown";
    }));
    for (const char* key :
         {"Form1.gollocal.text", "Form1.golvisita.text", "Form1.periodo.text", "Form1.a.text", "Form1.b.text",
          "Form1.numazuleslocal.text", "Form1.amonlocal.visible", "clontabrino.gollocal.text", "clontabrino.c.text",
          "var.estadoinicio", "var.castigolocal1", "var.clonactivo"})
        EXPECT_EQ(after[key], before[key]) << key;
    // The clock comes back stopped, even though it was running at the kill.
    EXPECT_EQ(after["timer.Timer1"], "off");
    const int suspension = std::stoi(after["Form1.c.text"]) * 60 + std::stoi(after["Form1.d.text"]);
    // A one-second difference is allowed on either side.
    EXPECT_LE(std::abs(suspension - suspensionAtKill), 1);
    // The mirror on its own screen, the board on the operator's.
    EXPECT_EQ(origin(window("Tabrino de Hockey - Pantalla")).first, 1280);
    EXPECT_EQ(origin(window("Tabrino de Hockey$")).first, 0);
    // The record is stamped with the real date.
    record::Journal j = record::readFile((dir_ / "data/tabrino/partido.registro").string());
    ASSERT_FALSE(j.entries.empty());
    EXPECT_GT(j.entries.back().wallMs, 1700000000000);
    // One click runs the clock on.
    click(board, "Form1", "a");
    EXPECT_TRUE(waitFor([&] { return recorded()["timer.Timer1"] == "on"; }, 5s));
}
