// Morvath: create the window, show it, and leave the rest to the event loop.
#include "morvath/form1.h"
#include "morvath/frames.h"
#include "morvath/language.h"
#include "morvath/site.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>

namespace {

// GNOME draws no frames for Wayland windows; in its Wayland session the
// window goes through XWayland, where GNOME frames it as every other
// program's: its title font, no maximize for a window of fixed size, message
// boxes centred on the window. Natively, the frame Qt draws in its place
// offers to maximize, and the message boxes stand apart. Desktops that frame
// Wayland windows themselves (KDE Plasma, sway) get the window natively.
// A platform named outright is left as it is.
void ChoosePlatform() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    if (desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The Song face has no bold, so FreeType makes one up, widening each glyph
// by a share of the font's size. On a scaled screen Qt hands it glyphs
// already scaled, yet the widening is still reckoned from the unscaled size:
// at 200% the bold captions came out half as bold as at 100%, all but
// regular. Text drawn from outlines is emboldened at the font's own size and
// scaled after, so every caption keeps its weight at every scale. Qt reads
// this limit on the size of cached glyphs once, before it first draws text;
// at 100% the glyph cache stays, and the window is drawn as it always was.
// (Windows emboldens by its own rules, which scale.)
void KeepBoldWhenScaled() {
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE"))
        return;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != 1.0) {
            qputenv("QT_MAX_CACHED_GLYPH_SIZE", "1");
            return;
        }
    }
#endif
}

} // namespace

int main(int argc, char** argv) {
    ChoosePlatform();
    QApplication app(argc, argv);
    KeepBoldWhenScaled();
    morvath::UseOwnFrames();
    morvath::InstallQtTranslations(app);
    QGuiApplication::setDesktopFileName(QLatin1String(morvath::site::kAppId));
    // One small image, decoded at start-up; the desktop takes the larger
    // sizes from the installed icon theme. Read as the PNG it is: an icon
    // made from the file's name would first load every image plugin to ask
    // each whether the file is of its kind.
    QImageReader reader(QStringLiteral(":/icons/morvath-48.png"), "png");
    reader.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImageReader(&reader)));

    // As on a Chinese desktop, where every window's texts default to it; it
    // also spares loading a second face just for the defaults.
    QApplication::setFont(morvath::Form1::defaultFont());

    morvath::Form1 form;
    form.show();
    return app.exec();
}
