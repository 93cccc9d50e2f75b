#pragma once

// The toolkit's own texts (the edits' context menus, key names such as
// "Strg", standard buttons) in German, whatever the locale: the program's
// window is German throughout.

class QCoreApplication;

namespace brennola {

// Loads Qt's German translation, qtbase_de.qm, from the directory Qt keeps
// its translations in, into `application`. Without that file the toolkit's
// texts stay English; the program runs as before.
void InstallToolkitTranslation(QCoreApplication& application);

}  // namespace brennola
