// Morvath: create the window, show it, and leave the rest to the event loop.
#include "morvath/form1.h"
#include "morvath/language.h"
#include "morvath/site.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
