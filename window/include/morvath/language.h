// Qt's own texts in the desktop's language.
#pragma once

class QCoreApplication;

namespace morvath {

// Loads Qt's translation for the user's locale, so that standard buttons
// ("确定") and the edit boxes' menu speak it; English where there is none.
void InstallQtTranslations(QCoreApplication& app);

} // namespace morvath
