// What the window tests share: finding controls, typing as a user would, and
// answering modal boxes so that no test can hang on one.
#pragma once

#include "morvath/form1.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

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

// Closes every dialog the moment it shows. Those a test announced with
// expect() are recorded; any other is recorded as unexpected, which the
// test's cleanup turns into a failure.
class ModalWatch : public QObject {
public:
    ModalWatch() { qApp->installEventFilter(this); }
    ~ModalWatch() override { qApp->removeEventFilter(this); }
    void expect(int count) { expected_ += count; }

    QStringList seen, unexpected;
    QList<QMessageBox::Icon> icons;
    QList<QStringList> buttons;                   // each box's button texts
    QList<Qt::TextInteractionFlags> interactions; // and how its text can be used
    QStringList titles;
    QList<Qt::WindowFlags> flags;
    // Where each box stood once shown: the middle of its frame less the
    // middle of its window's.
    QList<QPoint> offsets;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            const QString text = box ? box->text() : dialog->windowTitle();
            const bool expected = expected_ > 0;
            if (expected) {
                --expected_;
                seen << text;
                icons << (box ? box->icon() : QMessageBox::NoIcon);
                QStringList names;
                const QList<QAbstractButton*> boxButtons =
                    box ? box->buttons() : QList<QAbstractButton*>();
                for (const QAbstractButton* button : boxButtons)
                    names << button->text();
                buttons << names;
                interactions << (box ? box->textInteractionFlags() : Qt::NoTextInteraction);
                titles << dialog->windowTitle();
                flags << dialog->windowFlags();
            } else {
                unexpected << text;
            }
            // Once the dialog has placed itself, which it does after this.
            QTimer::singleShot(0, dialog, [this, expected, d = QPointer<QDialog>(dialog)] {
                if (!d)
                    return;
                if (expected && d->parentWidget() != nullptr)
                    offsets << d->frameGeometry().center() -
                                   d->parentWidget()->window()->frameGeometry().center();
                d->reject();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int expected_ = 0;
};

// Whether `count` boxes showed, each in the middle of its window (to the
// pixel that halving an odd size leaves over).
inline bool CentredOnTheWindow(const QList<QPoint>& offsets, int count) {
    if (offsets.size() != count) {
        qWarning("%lld boxes were placed, not %d", static_cast<long long>(offsets.size()), count);
        return false;
    }
    for (const QPoint& offset : offsets) {
        if (std::abs(offset.x()) > 1 || std::abs(offset.y()) > 1) {
            qWarning("a box stood %d, %d pixels from the middle of its window", offset.x(),
                     offset.y());
            return false;
        }
    }
    return true;
}

// The column the window shows for 15 / 12.3 and for 10 / 8, top row first.
inline const QStringList k15Over12_3{"15",
                                     "14.4843000364304",
                                     "13.9686000728607",
                                     "13.6500000953674",
                                     "13.3314001178741",
                                     "12.8157001543045",
                                     "12.3"};
inline const QStringList k10Over8{"10", "9.618", "9.236", "9", "8.764", "8.382", "8"};

// A fresh window for each test, reached through its controls' names.
class WindowTest : public QObject {
protected:
    void openWindow() {
        watch_ = std::make_unique<ModalWatch>();
        form_ = std::make_unique<morvath::Form1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // The window in the middle of its screen, where a box centred on it has
    // room on every side.
    void moveToTheMiddle() {
        const QRect screen = form_->screen()->availableGeometry();
        form_->move(screen.center() - form_->rect().center());
    }
    void closeWindow() {
        form_.reset();
        QVERIFY2(watch_->unexpected.isEmpty(),
                 qPrintable("unexpected dialog: " + watch_->unexpected.join(" | ")));
        watch_.reset();
    }

    template <typename T = QWidget> T* find(const QString& name) const {
        auto* w = form_->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* textBox(int number) const {
        return find<QLineEdit>(QStringLiteral("Text%1").arg(number));
    }
    QPushButton* commandButton(int number) const {
        return find<QPushButton>(QStringLiteral("Command%1").arg(number));
    }
    // The texts of seven boxes from `first` down.
    QStringList columnTexts(int first) const {
        QStringList out;
        for (int i = first; i < first + 7; ++i)
            out << textBox(i)->text();
        return out;
    }
    QStringList allBoxes() const {
        QStringList out;
        for (int i = 1; i <= 16; ++i)
            out << textBox(i)->text();
        return out;
    }
    // Replaces a box's text as the user would: keys for plain text, an input
    // method's commit for the rest (full-width forms come that way).
    void type(int number, const QString& text) {
        QLineEdit* edit = textBox(number);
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
        QCOMPARE(edit->text(), text);
    }

    std::unique_ptr<morvath::Form1> form_;
    std::unique_ptr<ModalWatch> watch_;
};
