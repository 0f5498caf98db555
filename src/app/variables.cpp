/*
 * Gives each program variable a name and a pair of text conversions, so that variables can be read
 * and set by name. readers() is the one ordered list of names and accessors. table() indexes it by
 * name for variableText and setVariableText, variableNames copies its names in order, and nameOf
 * scans it for a member pointer. Texts pass through unchanged; 16-bit counters and doubles are
 * written with numberText and parsed with strtod; booleans use "true" and "false". The series
 * table is read by index through variableText alone and has no writer.
 */
#include "app/variables.h"

#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <utility>

#include "app/text.h"

namespace tabrino {

namespace {
using Reader = std::function<std::string(const Variables&)>;
using Writer = std::function<void(Variables&, const std::string&)>;

// How a variable reads as text and is set back from that text.
struct Access {
    // Turns the member's current value into the text that variableText returns.
    Reader read;
    // Parses text of the form read produces and stores it in the member.
    Writer write;
    // The member itself, for nameOf.
    std::string Variables::*textMember = nullptr;
    // Only number() fills this and only text() fills textMember; real and boolean entries leave
    // both null, so nameOf can name text and counter variables only.
    std::int16_t Variables::*numberMember = nullptr;
};

Access text(std::string Variables::*m) {
    return {[m](const Variables& v) { return v.*m; }, [m](Variables& v, const std::string& t) { v.*m = t; }, m};
}
Access number(std::int16_t Variables::*m) {
    // strtod reads the leading number and the cast truncates it, so "12.7" stores 12, "-3" stores
    // -3, and text with no leading number stores 0.
    return {
        [m](const Variables& v) { return numberText(v.*m); },
        [m](Variables& v, const std::string& t) { v.*m = static_cast<std::int16_t>(std::strtod(t.c_str(), nullptr)); },
        nullptr, m};
}
Access real(double Variables::*m) {
    // "2.5" stores 2.5 and unparsable text stores 0; neither member pointer used by nameOf is set.
    return {[m](const Variables& v) { return numberText(v.*m); },
            [m](Variables& v, const std::string& t) { v.*m = std::strtod(t.c_str(), nullptr); }};
}
Access boolean(bool Variables::*m) {
    // Only the exact text "true" sets the flag; "True", "1" or empty text clear it.
    return {[m](const Variables& v) { return std::string(v.*m ? "true" : "false"); },
            [m](Variables& v, const std::string& t) { v.*m = t == "true"; }};
}

// Every variable but the series table, in declaration order: the one list of
// their names (a misspelt member does not compile).
const std::vector<std::pair<std::string, Access>>& readers() {
    // Built once, on the first call; its order is the order variableNames reports.
    static const std::vector<std::pair<std::string, Access>> t = {
        {"estadoinicio", text(&Variables::estadoinicio)},
        {"relojperiodo", text(&Variables::relojperiodo)},
        {"cambioperiodo", boolean(&Variables::cambioperiodo)},
        {"mitadjuego", text(&Variables::mitadjuego)},
        {"contadorfin", number(&Variables::contadorfin)},
        {"cambiolado", text(&Variables::cambiolado)},
        {"minutosinicio", text(&Variables::minutosinicio)},
        {"segundosinicio", text(&Variables::segundosinicio)},
        {"seriejugada", text(&Variables::seriejugada)},
        {"enultimos10", text(&Variables::enultimos10)},
        {"sonarbip", text(&Variables::sonarbip)},
        {"avisocinco", text(&Variables::avisocinco)},
        {"avisocero", text(&Variables::avisocero)},
        {"conalargue", text(&Variables::conalargue)},
        {"conpenales", text(&Variables::conpenales)},
        {"contadortimer2", number(&Variables::contadortimer2)},
        {"castigadoslocal", number(&Variables::castigadoslocal)},
        {"castigadosvisita", number(&Variables::castigadosvisita)},
        {"castigolocal1", text(&Variables::castigolocal1)},
        {"castigolocal2", text(&Variables::castigolocal2)},
        {"castigovisita1", text(&Variables::castigovisita1)},
        {"castigovisita2", text(&Variables::castigovisita2)},
        {"relojlocal1", text(&Variables::relojlocal1)},
        {"relojlocal2", text(&Variables::relojlocal2)},
        {"relojvisita1", text(&Variables::relojvisita1)},
        {"relojvisita2", text(&Variables::relojvisita2)},
        {"minutopedido", text(&Variables::minutopedido)},
        {"conposesion", text(&Variables::conposesion)},
        {"ceroavisado", text(&Variables::ceroavisado)},
        {"tenenciaauxiliar", text(&Variables::tenenciaauxiliar)},
        {"clonactivo", text(&Variables::clonactivo)},
        {"pantallaauxiliar", text(&Variables::pantallaauxiliar)},
        {"cantidadmonitores", number(&Variables::cantidadmonitores)},
        {"reintentosmonitor", number(&Variables::reintentosmonitor)},
        {"anchopantalla", number(&Variables::anchopantalla)},
        {"altopantalla", number(&Variables::altopantalla)},
        {"resolucion", text(&Variables::resolucion)},
        {"izquierdapantalla2", real(&Variables::izquierdapantalla2)},
        {"izquierdapantalla3", real(&Variables::izquierdapantalla3)},
        {"colorreloj", text(&Variables::colorreloj)},
        {"golespenallocal", number(&Variables::golespenallocal)},
        {"golespenalvisita", number(&Variables::golespenalvisita)},
        {"homeList", text(&Variables::homeList)},
        {"awayList", text(&Variables::awayList)},
        {"playerMarks", text(&Variables::playerMarks)},
        {"registerPlayers", text(&Variables::registerPlayers)},
        {"rules2025", text(&Variables::rules2025)},
        {"sheetDetails", text(&Variables::sheetDetails)},
    };
    return t;
}

const std::unordered_map<std::string, Access>& table() {
    // Built from the list on first use. If a name appeared twice, the range constructor would keep
    // the first entry's access.
    static const std::unordered_map<std::string, Access> t(readers().begin(), readers().end());
    return t;
}
}  // namespace

const std::vector<std::string>& Variables::variableNames() {
    // Copied once from the list, so every later call returns the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& r : readers()) n.push_back(r.first);
        return n;
    }();
    return names;
}

const std::string& Variables::nameOf(std::string Variables::*member) {
    // When no entry holds the member, a reference to this static empty string is returned, and it
    // stays valid for the whole run.
    static const std::string none;
    // Linear scan of the list; the first entry holding the member wins.
    for (const auto& [name, access] : readers())
        if (access.textMember == member) return name;
    return none;
}

const std::string& Variables::nameOf(std::int16_t Variables::*member) {
    static const std::string none;
    for (const auto& [name, access] : readers())
        if (access.numberMember == member) return name;
    return none;
}

std::optional<std::string> Variables::variableText(const std::string& name) const {
    const std::string prefix = "tablaseries(";
    // Takes the series path only for a name that starts with the prefix and has at least one
    // character before a final ')'. For "tablaseries(7)" the prefix is 12 characters and the name
    // 14, so digits = substr(12, 1) = "7". "tablaseries()" fails the size test and falls through
    // to the table lookup, which has no such name.
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() + 1 && name.back() == ')') {
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
        // Allowing at most two decimal digits keeps stoi in range. "tablaseries(123)" and
        // "tablaseries(1a)" give nullopt without consulting the table.
        if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        int i = std::stoi(digits);
        // Only indices 0..31 of the 32-entry table are accepted, so "tablaseries(40)" gives
        // nullopt.
        if (i < 0 || i >= static_cast<int>(tablaseries.size())) return std::nullopt;
        return tablaseries[static_cast<std::size_t>(i)];
    }
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second.read(*this);
}

bool Variables::setVariableText(const std::string& name, const std::string& value) {
    auto it = table().find(name);
    // Series entries are not in the table, so setting "tablaseries(N)" returns false and changes
    // nothing.
    if (it == table().end()) return false;
    it->second.write(*this, value);
    return true;
}

}  // namespace tabrino
