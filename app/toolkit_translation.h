#pragma once

// The toolkit's own texts (the edits' context menus, key names such as
// "Strg", standard buttons) in German, whatever the locale: the program's
// window is German throughout.

class QCoreApplication;

namespace brennola {

// Installs Qt's German translation, qtbase_de.qm, from the directory Qt keeps
// its translations in, into `application`. The file is read at the first
// lookup of a text in a context that is not the program's own (see
// AddProgramContext): the start looks up only the window's captions, which
// the file cannot hold. Without that file the toolkit's texts stay English;
// the program runs as before.
void InstallToolkitTranslation(QCoreApplication& application);

// Declares `context` (a form's class name, without its namespace) as one of
// the program's own: its texts are looked up without reading the toolkit's
// translation. Has no effect before InstallToolkitTranslation.
void AddProgramContext(const char* context);

}  // namespace brennola
