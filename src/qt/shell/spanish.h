#pragma once
// The toolkit's own texts (file dialogs, standard buttons, the text fields'
// context menus) in Spanish, and the sound back end kept quiet on the
// terminal: what matters of it the program says itself, once, in Spanish.
#include <QString>

namespace tabrino::qt {

// Loads Qt's Spanish translations into the running application. False when
// they are not installed (Debian's qt6-translations-l10n holds them).
bool installSpanishTranslations();

// Where Qt's translations are looked for.
QString qtTranslationsFolder();

// Silences the multimedia back end's English warnings (one per sound player
// when there is no sound device).
void quietSoundBackEnd();

}  // namespace tabrino::qt
