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

// Qt centres a dialog on its window guessing a frame ten pixels wide where a
// window manager draws none at the sides (GNOME's, and none at all), so its
// message boxes stood ten pixels left of the middle. This one stands in the
// middle of its window, frame and all.
class CentredMessageBox : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace morvath
