// Morvath: create the window, show it, and leave the rest to the event loop.
#include "morvath/desktop.h"
#include "morvath/form1.h"
#include "morvath/language.h"
#include "morvath/site.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProcessEnvironment>

#include <algorithm>
#include <vector>

int main(int argc, char** argv) {
    // The platform chosen for the desktop goes to Qt as an argument, not
    // through the environment, which the browser that the link starts would
    // inherit. One given on the command line is kept.
    std::vector<char*> args(argv, argv + argc);
    QByteArray platform = morvath::PlatformFor(QProcessEnvironment::systemEnvironment()).toLatin1();
    char platformOption[] = "-platform";
    if (!platform.isEmpty() && std::none_of(args.begin(), args.end(), [](const char* arg) {
            return qstrcmp(arg, "-platform") == 0;
        })) {
        args.push_back(platformOption);
        args.push_back(platform.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    morvath::FitTheDesktop();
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
