#include "morvath/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace morvath {

void InstallQtTranslations(QCoreApplication& app) {
    // The window's texts are Simplified Chinese under every locale; Qt's on
    // it are too, rather than English beside them, or Traditional
    // characters (確定) under zh_TW and zh_HK.
    auto* translator = new QTranslator(&app);
    // Qt's own folder on Linux; beside the program where it is shipped in a
    // folder of its own, as on Windows.
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

} // namespace morvath
