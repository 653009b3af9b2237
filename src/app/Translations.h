#pragma once
// Qt's own texts (standard buttons, file dialogs, print dialogs) in Portuguese (Brazil).

class QCoreApplication;

namespace manad::app {

// Loads Qt's Portuguese (Brazil) translations into app, whatever the user's locale says: the
// product is Portuguese. False when the translation files are not installed (Qt's texts then
// stay in English); never throws.
bool installPortugueseTranslations(QCoreApplication& app);

}  // namespace manad::app
