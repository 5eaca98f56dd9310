// Morvath: create the window, show it, and leave the rest to the event loop.
#include "morvath/form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVATH_APP_ID));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/morvath-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    Form1 form;
    form.show();
    return app.exec();
}
