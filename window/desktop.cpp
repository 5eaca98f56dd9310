#include "morvath/desktop.h"

#include "morvath/form1.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcessEnvironment>
#include <QScreen>

#include <algorithm>

namespace morvath {
namespace {

// Qt takes the frame from the first plugin it finds, and a folder added
// here is searched before its own.
void UseOwnFrames() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/" MORVATH_PLUGIN_DIR));
}

// FreeType widens a made-up bold by a share of the font's unscaled size, yet
// on a scaled screen Qt hands it glyphs already scaled: at 200% the bold
// captions came out half as bold. Text drawn from outlines is emboldened at
// the font's own size and scaled after. Qt reads its limit on the size of
// cached glyphs once, the first time it draws text, and never again; so the
// limit is set for that first drawing alone, and what the program starts
// later (the browser) does not inherit it. At 100% the glyph cache stays,
// and the window is drawn as it always was. (Windows emboldens by its own
// rules, which scale.)
void KeepBoldWhenScaled() {
#ifndef Q_OS_WIN
    const char* limit = "QT_MAX_CACHED_GLYPH_SIZE";
    if (qEnvironmentVariableIsSet(limit))
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (std::all_of(screens.cbegin(), screens.cend(),
                    [](const QScreen* screen) { return screen->devicePixelRatio() == 1.0; }))
        return;
    qputenv(limit, "1");
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(Form1::defaultFont());
    painter.drawText(0, 0, QStringLiteral("0"));
    painter.end();
    qunsetenv(limit);
#endif
}

} // namespace

QString PlatformFor(const QProcessEnvironment& environment) {
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty() ||
        environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
        environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return {};
    // A list, most specific first: "ubuntu:GNOME", "GNOME-Classic:GNOME".
    const QStringList desktops =
        environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'));
    if (desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive))
        return QStringLiteral("xcb");
    return {};
}

void FitTheDesktop() {
    UseOwnFrames();
    KeepBoldWhenScaled();
}

} // namespace morvath
