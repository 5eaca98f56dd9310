#include "morvath/frames.h"

#include <QGuiApplication>

namespace morvath {

void UseOwnFrames() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // Qt takes the frame from the first plugin it finds, and a folder added
    // here is searched before its own.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/" MORVATH_PLUGIN_DIR));
}

} // namespace morvath
