// Preloaded into a Qt program under measurement: ends the process as soon as
// the first frame of a top-level window has been painted and flushed, so
// that the process's run time is its time to first frame.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) {
                done_ = true;
                // Runs once this paint has been flushed to the screen.
                QTimer::singleShot(0, [] { _exit(0); });
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

void Install() {
    QCoreApplication::instance()->installEventFilter(new FirstFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
