/*
 * Builds the browser feed's JSON for what the public currently sees and caches it between batches
 * of changes. PublicState listens to the program for the watched windows coming and going, and to
 * those windows for element and window changes; every notice only calls markStale. json() rebuilds
 * the text only when stale, reading the operator window, the timeout, shootout and match-end
 * windows and the shown scorer, and bumps the version each time. The Obj helper writes objects
 * with its constructor and destructor, so each nested object must go out of scope before its
 * parent writes the next key.
 */
#include "feed/public_state.h"

#include <array>
#include <cstdio>

#include "roster/roster.h"
#include "shootout/shots.h"

namespace tabrino {

namespace {

// Only these windows get a listener; a change on any other window never makes the state stale.
const std::array<const char*, 4> kWatched = {"Form1", "minuto", "penales", "finpartido"};

// Masks the value to its low 24 bits and prints six upper-case hex digits, so 0x1234 becomes
// "#001234".
std::string hex(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

// Appends "name":value pairs separated by commas.
class Obj {
public:
    // The opening brace is written here and the closing one in the destructor, so an object ends
    // exactly where its Obj leaves scope.
    explicit Obj(std::string& out) : out_(out) { out_ += '{'; }
    ~Obj() { out_ += '}'; }
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;
    // Writes the comma (except before the first key) and the quoted key with its colon, then hands
    // back the buffer so the caller appends the value; a nested Obj or array can be written
    // straight into the returned string.
    std::string& key(const char* k) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += k;
        out_ += "\":";
        return out_;
    }
    // The value goes through jsonString, so operator-typed text is escaped and made valid UTF-8.
    void str(const char* k, const std::string& v) { key(k) += jsonString(v); }
    void boolean(const char* k, bool v) { key(k) += v ? "true" : "false"; }
    void color(const char* k, Rgb c) { key(k) += '"' + hex(c) + '"'; }
    void number(const char* k, std::uint64_t v) { key(k) += std::to_string(v); }

private:
    std::string& out_;
    bool first_ = true;
};

// A suspension slot as the public sees it: its picture decides whether the
// clock shows at all, as on the mirror.
void suspension(std::string& out, Window& f, const SuspensionSlot& slot) {
    Obj o(out);
    o.boolean("activo", f[slot.picture].visible());
    o.str("minutos", f[slot.minutes].text());
    o.str("segundos", f[slot.seconds].text());
    o.color("color", f[slot.minutes].color());
}

// A side's part of the operator board, element names from the side table.
void team(std::string& out, Window& f, const TeamSide& t) {
    Obj o(out);
    o.str("nombre", f[t.name].text());
    o.str("goles", f[t.score].text());
    o.str("faltas", f[t.fouls].text());
    o.color("colorfaltas", f[t.fouls].color());
    // The free-hit count is public exactly while its title is shown.
    o.boolean("libre_visible", f[t.freeHitTitle].visible());
    o.str("libre", f[t.freeHits].text());
    o.str("tiempos", f[t.timeout.count].text());
    o.color("colortiempos", f[t.timeout.count].color());
    Element& blue = f[t.blueCard.counter];
    Element& red = f[t.redCard.counter];
    o.boolean("azules_visible", blue.visible());
    o.str("azules", blue.text());
    o.boolean("rojas_visible", red.visible());
    o.str("rojas", red.text());
    // The separator test compares addresses with the first slot, so no comma comes before the
    // first entry; with no slots the loop never runs and the array is empty.
    std::string& s = o.key("castigos");
    s += '[';
    for (const SuspensionSlot& slot : t.slots) {
        if (&slot != &t.slots.front()) s += ',';
        suspension(s, f, slot);
    }
    s += ']';
}

void timeout(std::string& out, Window& w) {
    Obj o(out);
    o.str("titulo", w["Label3(2)"].text());
    o.str("equipo", w["nomminuto"].text());
    o.str("minutos", w["min"].text());
    o.str("segundos", w["seg"].text());
    o.color("color", w["min"].color());
    o.str("local", w["minlocal"].text());
    o.str("goleslocal", w["golminlocal"].text());
    o.str("visita", w["minvisita"].text());
    o.str("golesvisita", w["golminvisita"].text());
    o.str("reloj", w["loqueva"].text());
}

// Any colour other than green or red gives the empty string.
const char* markState(Rgb c) {
    if (c == colors::green) return "gol";
    if (c == colors::red) return "fallo";
    return "";
}

// Each side's object holds its name, goal count and one mark per shot of that side, in the order
// the shot table lists them.
void shootout(std::string& out, Window& w) {
    Obj o(out);
    o.str("titulo", w["fin"].text());
    for (Side side : {Side::Local, Side::Visita}) {
        const bool local = side == Side::Local;
        std::string& s = o.key(local ? "local" : "visita");
        // Scoped to the loop body, so this object's closing brace is written before the next
        // side's key.
        Obj t(s);
        t.str("nombre", w[teamSide(side).shootout.name].text());
        t.str("goles", w[teamSide(side).shootout.count].text());
        std::string& shots = t.key("tiros");
        shots += '[';
        bool first = true;
        for (const PenaltyShot& shot : kShots) {
            if (shot.side != side) continue;
            if (!first) shots += ',';
            first = false;
            shots += '"';
            shots += markState(w[shot.mark].color());
            shots += '"';
        }
        shots += ']';
    }
}

void matchEnd(std::string& out, Window& w) {
    Obj o(out);
    o.str("titulo", w["fin"].text());
    o.boolean("empate", w["empate"].visible());
    o.str("textoempate", w["empate"].text());
    o.boolean("hayganador", w["ganador1"].visible());
    o.str("textoganador", w["ganador1"].text());
    o.str("ganador", w["ganador2"].text());
}

// A window's part of the state, or null while the public does not see it.
void shownOrNull(std::string& out, Program& p, const char* name, void (*fill)(std::string&, Window&)) {
    // The key is already written, so "null" is needed both when the window was never created and
    // when it exists but is hidden.
    Window* w = p.existing(name);
    if (w && w->shown())
        fill(out, *w);
    else
        out += "null";
}

// The scorer named for the last goal, while the feed shows him; empty
// while none is.
std::string scorerPart(const Program& p) {
    // The empty return is the "no scorer" signal: settled compares against it, and json() leaves
    // the "goleador" key out when it is empty.
    const auto s = roster::shownScorer(p);
    if (!s) return {};
    std::string out;
    {
        Obj o(out);
        o.str("equipo", s->side);
        o.number("numero", static_cast<std::uint64_t>(s->number));
        o.str("nombre", s->name);
    }
    return out;
}

}  // namespace

std::string jsonString(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '<': out += "\\u003c"; break;
                case '>': out += "\\u003e"; break;
                case '&': out += "\\u0026"; break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out += buf;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // A well-formed multi-byte sequence is copied; anything else is one U+FFFD.
        std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        // A sequence cut off by the end of the string fails here and yields one U+FFFD per byte,
        // since i then advances by one.
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) ok = (b[i + k] & 0xC0) == 0x80;
        if (ok && len == 3) {
            // Rejects overlong forms below U+0800 and the surrogates U+D800 to U+DFFF.
            const unsigned cp = ((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F);
            ok = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (ok && len == 4) {
            // Only the bits from the first two bytes are needed to reject values below U+10000 or
            // above U+10FFFF.
            const unsigned cp = ((c & 0x07) << 18) | ((b[i + 1] & 0x3F) << 12);
            ok = cp >= 0x10000 && cp <= 0x10FFFF;
        }
        if (ok) {
            out.append(s, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
    return out;
}

// Replays windowCreated for every window that already exists, so windows made before this object
// are watched too.
PublicState::PublicState(Program& p) : p_(p) {
    p_.addListener(this, Hearing::Show);
    for (Window* w : p_.windows()) windowCreated(*w);
}

PublicState::~PublicState() {
    p_.removeListener(this);
    // Only watched windows were given this listener, so only they need it removed.
    for (Window* w : p_.windows())
        if (watched(w->name())) w->removeListener(this);
}

bool PublicState::watched(const std::string& window) {
    for (const char* n : kWatched)
        if (window == n) return true;
    return false;
}

void PublicState::windowCreated(Window& w) {
    if (!watched(w.name())) return;
    w.addListener(this);
    markStale();
}

void PublicState::windowDestroyed(Window& w) {
    if (!watched(w.name())) return;
    w.removeListener(this);
    markStale();
}

// The scorer comes and goes with the program's own state, not a window's.
void PublicState::settled(const std::string&) {
    // Compares against the scorer text as last built, so actions that leave the scorer unchanged
    // cause no push.
    if (scorerPart(p_) != scorer_) markStale();
}

void PublicState::elementChanged(Element&, Property) { markStale(); }
void PublicState::windowChanged(Window&) { markStale(); }

// The callback runs only on the change from fresh to stale. Since stale_ starts true, no callback
// comes before the first json() call.
void PublicState::markStale() {
    if (stale_) return;
    stale_ = true;
    if (onStale_) onStale_();
}

std::string PublicState::json() {
    // While nothing changed, every call returns the same text with the same version.
    if (!stale_) return cache_;
    stale_ = false;
    // The first build has version 1; the version rises only on a rebuild, never on a cached
    // return.
    ++version_;
    std::string out;
    out.reserve(2048);
    Window* f = p_.existing("Form1");
    {
        Obj o(out);
        o.number("version", version_);
        // Without the operator window the clock, periodo, teams, posesion and penales_disponibles
        // keys are omitted, but minuto, penales and final are still written.
        if (!f) {
            // Before the operator window exists there is nothing to show yet.
            o.boolean("listo", false);
        } else {
            Window& w = *f;
            o.boolean("listo", true);
            std::string& clock = o.key("reloj");
            {
                Obj c(clock);
                c.str("minutos", w["a"].text());
                c.str("segundos", w["b"].text());
                c.color("color", w["a"].color());
            }
            o.str("periodo", w["periodo"].text());
            o.color("colorperiodo", w["periodo"].color());
            team(o.key("local"), w, homeSide());
            team(o.key("visita"), w, awaySide());
            std::string& pos = o.key("posesion");
            {
                Obj c(pos);
                c.boolean("visible", w["posesion"].visible());
                c.str("segundos", w["posesion"].text());
                c.color("color", w["posesion"].color());
            }
            o.boolean("penales_disponibles", w["leyendapenal"].visible());
        }
        shownOrNull(o.key("minuto"), p_, "minuto", timeout);
        shownOrNull(o.key("penales"), p_, "penales", shootout);
        shownOrNull(o.key("final"), p_, "finpartido", matchEnd);
        // Only while it is shown: otherwise the state is as it always was.
        scorer_ = scorerPart(p_);
        if (!scorer_.empty()) o.key("goleador") += scorer_;
    }
    cache_ = std::move(out);
    return cache_;
}

}  // namespace tabrino
