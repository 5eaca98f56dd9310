// Morvath: create the window, show it, and leave the rest to the event loop.
#include "morvath/form1.h"
#include "morvath/language.h"
#include "morvath/site.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>

namespace {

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
    QApplication app(argc, argv);
    KeepBoldWhenScaled();
    morvath::InstallQtTranslations(app);
    QGuiApplication::setDesktopFileName(QLatin1String(morvath::site::AppId));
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
