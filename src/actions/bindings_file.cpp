/*
 * Reads and writes the operator's key file, falling back to the default keys whenever the file
 * cannot be used. load records in unusable_ whether a file was present but broken. The next save
 * reads that flag, renames such a file aside first, and only then writes the new keys through a
 * temporary file renamed over the old one.
 */
#include "actions/bindings_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tabrino::actions {

namespace fs = std::filesystem;

namespace {

// Builds the Spanish message for a file that exists but cannot be used; why names the cause.
std::string unusable(const fs::path& path, const std::string& why) {
    return "No se pudo usar el archivo de teclas " + path.string() + " (" + why +
           "). Se usan las teclas predeterminadas; el archivo queda intacto hasta que guarde teclas nuevas.";
}

}  // namespace

BindingsFile::Loaded BindingsFile::load() {
    std::error_code ec;
    const auto status = fs::status(path_, ec);
    // A missing file is the normal first start: defaults with no message, and unusable_ stays
    // false, so save writes without moving anything.
    if (status.type() == fs::file_type::not_found) return {KeyMap::defaults(), ""};
    // Set before any check so that every early return below leaves the file marked for setting
    // aside; only a successful parse clears it.
    unusable_ = true;
    if (ec || status.type() != fs::file_type::regular) return {KeyMap::defaults(), unusable(path_, "no es un archivo")};
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()) || in.bad()) return {KeyMap::defaults(), unusable(path_, "no se puede leer")};
    auto parsed = KeyMap::read(text.str());
    if (!parsed.map) return {KeyMap::defaults(), unusable(path_, parsed.error)};
    unusable_ = false;
    return {*parsed.map, ""};
}

std::string BindingsFile::save(const KeyMap& map) {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    if (unusable_) {
        // The unusable file goes aside under a name of its own, never over
        // another one kept before.
        fs::path aside;
        for (int n = 1;; ++n) {
            aside = path_;
            // Tries path_ plus ".roto" first, then ".roto.2", ".roto.3" and so on, until a name no
            // file has yet.
            aside += ".roto" + (n > 1 ? "." + std::to_string(n) : std::string());
            if (!fs::exists(aside, ec)) break;
        }
        fs::rename(path_, aside, ec);
        // A failed rename stops the save only while the old file is still there to be lost.
        if (ec && fs::exists(path_))
            return "No se pudo apartar el archivo de teclas anterior (" + ec.message() +
                   "); las teclas nuevas se usan, pero no se guardaron.";
        setAside_ = aside;
        unusable_ = false;
    }
    // Written whole beside the old file and put in its place in one step,
    // so a power cut leaves the old keys or the new ones, never half.
    fs::path temp = path_;
    temp += ".nuevo";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << map.write();
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return "No se pudieron guardar las teclas en " + path_.string() +
                   "; las teclas nuevas se usan hasta cerrar el programa.";
        }
    }
    // Puts the fully written file in place of the old one; on failure the temporary copy is
    // removed and path_ keeps what it had.
    fs::rename(temp, path_, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "No se pudieron guardar las teclas en " + path_.string() +
               "; las teclas nuevas se usan hasta cerrar el programa.";
    }
    return "";
}

}  // namespace tabrino::actions
