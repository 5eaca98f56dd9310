// Qt's own texts in the window's language.
#pragma once

class QCoreApplication;

namespace morvath {

// Loads Qt's Simplified Chinese translation, so that standard buttons
// ("确定") and the edit boxes' menu speak the window's language whatever
// the desktop's is.
void InstallQtTranslations(QCoreApplication& app);

} // namespace morvath
