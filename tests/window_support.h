// What the window tests share: finding controls, typing as a user would, and
// answering modal boxes so that no test can hang on one.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The offscreen platform warns each time a dialog is sized; that says
// nothing about the program, and a thousand of them would drown what does.
inline void QuietOffscreenSizeHints() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
                previous(type, context, message);
        });
}

template <typename T = QWidget> T* Control(QWidget* form, const QString& name) {
    auto* w = form->findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

inline QLineEdit* BoxOf(QWidget* form, int number) {
    return Control<QLineEdit>(form, QStringLiteral("Text%1").arg(number));
}

// The texts of seven boxes from `first` down.
inline QStringList ColumnOf(QWidget* form, int first) {
    QStringList out;
    for (int i = first; i < first + 7; ++i)
        out << BoxOf(form, i)->text();
    return out;
}

inline QStringList AllBoxesOf(QWidget* form) {
    QStringList out;
    for (int i = 1; i <= 16; ++i)
        out << BoxOf(form, i)->text();
    return out;
}

// Replaces a box's text as the user would: keys for plain text, an input
// method's commit for the rest (full-width forms come that way).
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    bool plain = true;
    for (QChar c : text)
        plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (plain) {
        QTest::keyClicks(edit, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
}

// Closes every dialog the moment it shows. Those a test announced with
// Expect() are recorded; any other is recorded as unexpected, which the
// test's cleanup turns into a failure.
class ModalWatch : public QObject {
public:
    ModalWatch() { qApp->installEventFilter(this); }
    ~ModalWatch() override { qApp->removeEventFilter(this); }
    void Expect(int count) { expected_ += count; }

    QStringList seen, unexpected;
    QList<QMessageBox::Icon> icons;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            const QString text = box ? box->text() : dialog->windowTitle();
            if (expected_ > 0) {
                --expected_;
                seen << text;
                icons << (box ? box->icon() : QMessageBox::NoIcon);
            } else {
                unexpected << text;
            }
            QTimer::singleShot(0, dialog, [d = QPointer<QDialog>(dialog)] {
                if (d)
                    d->reject();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int expected_ = 0;
};
