// The least Qt Widgets program of Morvath's kind: a fixed 320 x 475 window
// with one line edit. Morvath's start-up is measured against it, on Linux
// and, built with the same kit, under Wine.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(320, 475);
    QLineEdit edit(&window);
    edit.setGeometry(88, 48, 57, 25);
    window.show();
    return app.exec();
}
