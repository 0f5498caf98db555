// Key names, the key map and the operator's keys file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "actions/bindings_file.h"
#include "actions/key_map.h"

namespace tabrino::actions {
namespace {

namespace fs = std::filesystem;

// Written names are read without regard to case and stored in one form: modifiers in a fixed order
// (alt before shift), and aliases such as escape, PageUp and plus turned into esc, pgup and +.
TEST(KeyNames, ReadAsTheOperatorWritesThemAndStoredOneWay) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"space", "space"},
        {"Shift+Q", "shift+q"},
        {"alt+x", "alt+x"},
        {"shift+alt+x", "alt+shift+x"},
        {"ctrl+alt+del", "ctrl+alt+del"},
        {"kp_1", "kp_1"},
        {"KP_Enter", "kp_enter"},
        {"f1", "f1"},
        {"f13", "f13"},
        {"F24", "f24"},
        {"escape", "esc"},
        {"PageUp", "pgup"},
        {"media_play", "media_play"},
        {"volume_up", "volume_up"},
        {"shift++", "shift++"},
        {"+", "+"},
        {"plus", "+"},
        {",", ","},
    };
    for (const auto& [written, stored] : cases) {
        auto c = parseChord(written);
        ASSERT_TRUE(c) << written;
        EXPECT_EQ(c->text(), stored) << written;
        // The stored form must parse back to the same chord, so a saved file reads the same.
        EXPECT_EQ(parseChord(c->text()), c) << "stored form of " << written << " reads back";
    }
    // Refused: no text, function keys outside f1..f24 or with a leading zero, unknown names, a
    // modifier with no key, two keys, or a repeated modifier.
    for (const char* bad : {"", "f0", "f25", "f01", "qq", "kp_a", "kp_", "hyper+q", "shift+", "ctrl+alt", "alt+xx",
                            "space bar", "shift+shift"})
        EXPECT_FALSE(parseChord(bad)) << bad;
}

TEST(KeyNames, TheKeypadIsNotTheMainRowAndCardNamesAreSpanish) {
    // Keypad keys and their main-row look-alikes are different chords, so each can carry its own
    // action.
    EXPECT_NE(*parseChord("kp_1"), *parseChord("1"));
    EXPECT_NE(*parseChord("kp_enter"), *parseChord("return"));
    // display gives the operator's Spanish names, while text keeps the stored form.
    EXPECT_EQ(parseChord("shift+q")->display(), "Mayús+Q");
    EXPECT_EQ(parseChord("space")->display(), "Espacio");
    EXPECT_EQ(parseChord("kp_7")->display(), "7 (teclado numérico)");
    EXPECT_EQ(parseChord("ctrl+alt+f13")->display(), "Ctrl+Alt+F13");
}

TEST(KeyMap, DefaultsGiveOneKeyEachHomeLeftAwayRight) {
    const KeyMap m = KeyMap::defaults();
    const std::string left = "qwertasdfgzxcvb", right = "yuiophjklnm";
    for (const Action& a : catalog()) {
        // An empty default key (first character the terminator) means the action has no key by
        // default.
        if (!*a.defaultKey) continue;
        auto c = parseChord(a.defaultKey);
        ASSERT_TRUE(c) << a.id << " has a default key that is no key";
        // actionFor returning this very action proves no other action shares the key.
        EXPECT_EQ(m.actionFor(*c), &a) << a.defaultKey << " is given to two actions";
        const std::string id = a.id;
        // Home actions sit under the left hand and away ones under the right, judged by the key
        // letter.
        if (id.rfind("home_", 0) == 0) {
            EXPECT_NE(left.find(c->key), std::string::npos) << id;
        }
        if (id.rfind("away_", 0) == 0) {
            EXPECT_NE(right.find(c->key), std::string::npos) << id;
        }
    }
    EXPECT_EQ(m.keyFor("clock")->text(), "space");
    EXPECT_EQ(m.keyFor("possession_restart")->text(), "alt+x");
    EXPECT_EQ(m.keyFor("key_card")->text(), "f1");
    // Nothing that ends the match or the program runs from a key until the operator decides so.
    EXPECT_FALSE(m.keyFor("match_reset"));
    EXPECT_FALSE(m.keyFor("exit"));
}

TEST(KeyMap, AKeyBoundTwiceIsRefusedNamingTheOtherAction) {
    KeyMap m = KeyMap::defaults();
    // Binding a key already in use is refused with both labels and changes nothing: q stays on the
    // home goal and the horn keeps b.
    const std::string refusal = m.bind("horn", *parseChord("q"));
    EXPECT_EQ(refusal, "La tecla Q ya está asignada a «Gol local». Quítela de allí antes de asignarla a «Bocina».");
    EXPECT_EQ(m.actionFor(*parseChord("q"))->id, std::string("home_goal"));
    EXPECT_EQ(m.keyFor("horn")->text(), "b");
    // A pedal on F13 takes the clock; the space bar is free again.
    EXPECT_EQ(m.bind("clock", *parseChord("f13")), "");
    EXPECT_EQ(m.actionFor(*parseChord("f13"))->id, std::string("clock"));
    EXPECT_EQ(m.actionFor(*parseChord("space")), nullptr);
    EXPECT_EQ(m.bind("horn", *parseChord("space")), "");
    EXPECT_EQ(m.bind("horn", *parseChord("space")), "") << "the key it already has";
    // An id that names no action is refused.
    EXPECT_NE(m.bind("nothing", *parseChord("f5")), "");
}

TEST(KeyMap, WrittenAndReadBackTheSame) {
    KeyMap m = KeyMap::defaults();
    // Covers a changed key, a removed one, and one added to an action that had none.
    m.bind("clock", *parseChord("kp_0"));
    m.unbind("horn");
    m.bind("match_reset", *parseChord("ctrl+shift+f12"));
    // write and read must be inverses for the map to survive saving.
    auto back = KeyMap::read(m.write());
    ASSERT_TRUE(back.map) << back.error;
    EXPECT_EQ(*back.map, m);
}

TEST(KeyMap, AFileThatCannotBeUsedSaysWhereAndWhy) {
    // Errors number lines from 1, comment lines included.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"home_goal = q\nhorn = kp_ocho\n", "Línea 2: «kp_ocho» no es el nombre de una tecla."},
        {"home_goal = f5\nhorn = f5\n", "Línea 2: la tecla F5 está asignada a «Gol local» y a «Bocina»."},
        {"# mis teclas\nhome_goal q\n", "Línea 2: falta el signo «=» entre la acción y la tecla."},
        {"gol = q\n", "Línea 1: la acción «gol» no existe."},
        {"horn = b\nhorn = n\n", "Línea 2: la acción «horn» aparece dos veces."},
    };
    for (const auto& [text, error] : cases) {
        auto r = KeyMap::read(text);
        EXPECT_FALSE(r.map) << text;
        EXPECT_EQ(r.error, error);
    }
}

TEST(KeyMap, ActionsTheFileDoesNotNameKeepTheirDefaultUnlessTaken) {
    // An empty value unbinds, and a key the file gives another action (q) is taken from its
    // default owner.
    auto r = KeyMap::read("horn = q\nhome_goal =\n");
    ASSERT_TRUE(r.map) << r.error;
    EXPECT_EQ(r.map->actionFor(*parseChord("q"))->id, std::string("horn"));
    EXPECT_FALSE(r.map->keyFor("home_goal"));
    EXPECT_EQ(r.map->keyFor("clock")->text(), "space");
    // A key freed by a rebinding stays free.
    EXPECT_EQ(r.map->actionFor(*parseChord("b")), nullptr) << "the horn's old key is not given back to it";
}

struct BindingsFileTest : ::testing::Test {
    fs::path dir;
    BindingsFileTest() {
        // A random folder name keeps runs apart; it is cleared first and removed again by the
        // destructor.
        dir = fs::temp_directory_path() / ("tabrino-keys-" + std::to_string(std::random_device{}()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~BindingsFileTest() override { fs::remove_all(dir); }
    // The file sits in a config folder that does not exist yet, so saving must create it.
    fs::path path() const { return dir / "config" / "teclas.conf"; }
    void write(const std::string& text) {
        fs::create_directories(path().parent_path());
        std::ofstream(path(), std::ios::binary) << text;
    }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(BindingsFileTest, MissingMeansTheDefaultsSilentlyAndSavingCreatesTheFolder) {
    // A missing file is no error: defaults and an empty message.
    BindingsFile f(path());
    auto loaded = f.load();
    EXPECT_EQ(loaded.map, KeyMap::defaults());
    EXPECT_EQ(loaded.message, "");
    EXPECT_FALSE(fs::exists(path())) << "nothing written before the operator saves";
    KeyMap m = KeyMap::defaults();
    m.bind("clock", *parseChord("f13"));
    EXPECT_EQ(f.save(m), "");
    EXPECT_EQ(BindingsFile(path()).load().map, m);
}

TEST_F(BindingsFileTest, BrokenOrUnreadableGiveDefaultsOneMessageAndAreKeptUntilNewKeysAreSaved) {
    const std::string broken = "home_goal = q\nhorn = kp_ocho\n";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* why;
    };
    // The third case puts a folder where the file should be, so there is no content to compare or
    // keep.
    const std::vector<Case> cases = {
        {"broken", [&] { write(broken); }, "Línea 2: «kp_ocho» no es el nombre de una tecla."},
        {"bound twice", [&] { write("home_goal = f5\nhorn = f5\n"); }, "está asignada a «Gol local» y a «Bocina»"},
        {"a folder in its place", [&] { fs::create_directories(path() / "x"); }, "no es un archivo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no config folder at all.
        fs::remove_all(dir / "config");
        c.make();
        const std::string before = fs::is_regular_file(path()) ? contents(path()) : "";
        BindingsFile f(path());
        auto loaded = f.load();
        EXPECT_EQ(loaded.map, KeyMap::defaults());
        EXPECT_NE(loaded.message.find(c.why), std::string::npos) << loaded.message;
        EXPECT_NE(loaded.message.find("teclas predeterminadas"), std::string::npos);
        // Only a case that left readable content checks that reading left it unchanged and that it
        // was set aside.
        if (!before.empty()) {
            EXPECT_EQ(contents(path()), before) << "reading leaves the file alone";
        }
        KeyMap m = KeyMap::defaults();
        m.bind("horn", *parseChord("kp_8"));
        EXPECT_EQ(f.save(m), "");
        EXPECT_EQ(BindingsFile(path()).load().map, m);
        // Saving over a broken file keeps the old one at setAside's path.
        ASSERT_TRUE(fs::exists(f.setAside())) << "the old file is kept aside";
        if (!before.empty()) {
            EXPECT_EQ(contents(f.setAside()), before);
        }
    }
}

TEST_F(BindingsFileTest, ASecondBrokenFileDoesNotReplaceTheOneKeptBefore) {
    write("horn = nada\n");
    BindingsFile first(path());
    first.load();
    ASSERT_EQ(first.save(KeyMap::defaults()), "");
    write("horn = otra\n");
    BindingsFile second(path());
    second.load();
    ASSERT_EQ(second.save(KeyMap::defaults()), "");
    // Each broken file gets its own set-aside path, so neither overwrites the other.
    EXPECT_NE(first.setAside(), second.setAside());
    EXPECT_EQ(contents(first.setAside()), "horn = nada\n");
    EXPECT_EQ(contents(second.setAside()), "horn = otra\n");
}

TEST_F(BindingsFileTest, UnreadableForItsOwnerGivesTheDefaults) {
    write("horn = b\n");
    // With no rights the file should be unreadable; a user who can still open it cannot show the
    // case, so the test is skipped after restoring rights.
    fs::permissions(path(), fs::perms::none);
    if (std::ifstream(path()).is_open()) {
        fs::permissions(path(), fs::perms::owner_all);
        GTEST_SKIP() << "this user reads the file all the same (the superuser, or a system without such rights)";
    }
    BindingsFile f(path());
    auto loaded = f.load();
    EXPECT_EQ(loaded.map, KeyMap::defaults());
    EXPECT_NE(loaded.message.find("no se puede leer"), std::string::npos);
    EXPECT_EQ(f.save(KeyMap::defaults()), "");
    // Rights are given back here so the set-aside copy can be read.
    fs::permissions(f.setAside(), fs::perms::owner_all);
    EXPECT_EQ(contents(f.setAside()), "horn = b\n");
}

TEST_F(BindingsFileTest, AFolderThatCannotBeWrittenIsSaidAndTheOldKeysStay) {
    write("horn = kp_8\n");
    fs::path blocked = dir / "blocked";
    // A plain file stands where the folder would go, so creating the folder fails.
    std::ofstream(blocked) << "a file where the folder should be";
    BindingsFile f(blocked / "teclas.conf");
    // A nonempty result is the refusal; the keys file written before is untouched.
    EXPECT_NE(f.save(KeyMap::defaults()), "");
    EXPECT_EQ(contents(path()), "horn = kp_8\n");
}

}  // namespace
}  // namespace tabrino::actions
