// The controls that need more than Qt's own: a button that Enter clicks as
// well as Space, a label that can be clicked, a box for a price, and a
// message box centred on its window.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace morvath {

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A line edit that reads like a price: it shows the start of its text when
// it is not being edited, its text as a tooltip (the first 200 characters
// and an ellipsis, when longer), and a double click selects the whole
// number. Holding a text far longer than any price, its cursor does not
// blink. A box whose price is read says, in its tooltip and to a screen
// reader, when its text is not read in full.
class PriceBox : public QLineEdit {
    Q_OBJECT

public:
    explicit PriceBox(QWidget* parent);
    ~PriceBox() override;

    void setRead(bool read);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showTextAsTip(const QString& text);
    void setSteadyCursor(bool steady);

    bool steadyCursor_ = false;
    bool read_ = false;
};

// The program's message box: in the middle of its window, frame and all (Qt
// centres a dialog guessing a frame ten pixels wide where a window manager
// draws none at the sides, GNOME's among them); titled with the program's
// name alone, so that no desktop takes it for a second copy of the window
// and numbers it; no minimize or maximize, only its close button.
class CentredMessageBox : public QMessageBox {
    Q_OBJECT

public:
    CentredMessageBox(Icon icon, const QString& text, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace morvath
