#pragma once
// Qt's own texts (file and input dialogs, standard buttons) in Japanese, as the system's users read everything else.
namespace Ui {

// Loads Qt's Japanese translations into the running application; programs with a screen call it once, right after
// making their QApplication. Without the translation files Qt's dialogs stay in English, and a warning says so.
void installQtTranslations();

}  // namespace Ui
