// The frame Qt draws around a window where the Wayland compositor draws
// none (weston, GNOME without XWayland, and others that leave frames to
// their programs). Qt's own offers maximize and minimize whatever the
// window: maximizing a window of fixed size broke weston's protocol, which
// then dropped the program, and threw the window into a corner on GNOME; a
// message box offered to be minimized. This frame offers the buttons the
// window's flags ask for, maximize only to a window that can change its
// size, and nothing else differs: a title bar to move the window by, its
// menu on a right click, a thin border.
#include "qt_decoration.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QWindow>

namespace morvath {
namespace {

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

constexpr int kTitleHeight = 28;
constexpr int kBorder = 1;
constexpr int kButtonSize = 20;
constexpr int kButtonSpacing = 4;

enum class Button { None, Close, Maximize, Minimize };

class Frame : public QWaylandAbstractDecoration {
    Q_OBJECT

public:
    QMargins margins(MarginsType type) const override {
        if (type == ShadowsOnly)
            return {};
        return {kBorder, kTitleHeight, kBorder, kBorder};
    }

    bool handleMouse(QWaylandInputDevice* device, const QPointF& local, const QPointF&,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers) override {
        const QRectF content = contentRect();
        if (content.contains(local)) {
            setMouseButtons(buttons);
            return false;
        }
        const Button under = buttonAt(local);
        if (isRightClicked(buttons) && local.y() < kTitleHeight) {
            showWindowMenu(device);
        } else if (isLeftClicked(buttons)) {
            // A button acts when it is let go of over it, as buttons do.
            pressed_ = under;
            if (under == Button::None && local.y() < kTitleHeight)
                startMove(device, buttons);
        } else if (isLeftReleased(buttons)) {
            if (under != Button::None && under == pressed_)
                act(under);
            pressed_ = Button::None;
        }
        setMouseButtons(buttons);
        return true;
    }

    bool handleTouch(QWaylandInputDevice* device, const QPointF& local, const QPointF&,
                     QEventPoint::State state, Qt::KeyboardModifiers) override {
        if (state != QEventPoint::Pressed || contentRect().contains(local))
            return false;
        if (const Button under = buttonAt(local); under != Button::None) {
            act(under);
        } else if (local.y() < kTitleHeight) {
            setMouseButtons(Qt::NoButton);
            startMove(device, Qt::LeftButton);
        }
        return true;
    }

protected:
    void paint(QPaintDevice* device) override {
        const QWindow* w = window();
        const bool active = w->isActive();
        const QPalette palette = QGuiApplication::palette();
        const QRect all(0, 0, w->width() + 2 * kBorder, w->height() + kTitleHeight + kBorder);

        QPainter p(device);
        const QColor bar = palette.color(QPalette::Window).darker(active ? 118 : 106);
        const QColor ink =
            palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::WindowText);
        p.fillRect(QRect(0, 0, all.width(), kTitleHeight), bar);
        p.fillRect(QRect(0, kTitleHeight, kBorder, all.height() - kTitleHeight), bar);
        p.fillRect(QRect(all.width() - kBorder, kTitleHeight, kBorder, all.height() - kTitleHeight),
                   bar);
        p.fillRect(QRect(0, all.height() - kBorder, all.width(), kBorder), bar);

        // The buttons, right to left; the title in what is left of the bar.
        int right = all.width();
        p.setPen(QPen(active ? ink : palette.color(QPalette::Mid), 1.5));
        p.setRenderHint(QPainter::Antialiasing);
        const QList<Button> buttons = shown();
        for (const Button button : buttons) {
            const QRectF r = place(button).adjusted(6, 6, -6, -6);
            switch (button) {
            case Button::Close:
                p.drawLine(r.topLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomLeft());
                break;
            case Button::Maximize:
                p.drawRect(r);
                break;
            case Button::Minimize:
                p.drawLine(r.bottomLeft(), r.bottomRight());
                break;
            case Button::None:
                break;
            }
            right = static_cast<int>(place(button).left());
        }
        QFont font = QGuiApplication::font();
        font.setBold(true);
        p.setFont(font);
        p.setPen(ink);
        const QRect title(8, 0, right - 8 - kButtonSpacing, kTitleHeight);
        p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font).elidedText(w->title(), Qt::ElideRight, title.width()));
    }

private:
    QRectF contentRect() const {
        return {QPointF(kBorder, kTitleHeight), QSizeF(window()->size())};
    }

    // The buttons the window asks for, rightmost first: its flags say which,
    // as they do to an X11 window manager, and a window of fixed size cannot
    // be maximized.
    QList<Button> shown() const {
        const QWindow* w = window();
        const Qt::WindowFlags flags = w->flags();
        const bool custom = flags.testFlag(Qt::CustomizeWindowHint);
        const bool normal = w->type() == Qt::Window;
        QList<Button> buttons;
        if (!custom || flags.testFlag(Qt::WindowCloseButtonHint))
            buttons << Button::Close;
        if ((custom ? flags.testFlag(Qt::WindowMaximizeButtonHint) : normal) &&
            w->minimumSize() != w->maximumSize())
            buttons << Button::Maximize;
        if (custom ? flags.testFlag(Qt::WindowMinimizeButtonHint) : normal)
            buttons << Button::Minimize;
        return buttons;
    }

    QRectF place(Button button) const {
        const qreal right = window()->width() + 2 * kBorder - kButtonSpacing;
        const auto index = shown().indexOf(button);
        return {right - (index + 1) * (kButtonSize + kButtonSpacing) + kButtonSpacing,
                (kTitleHeight - kButtonSize) / 2.0, kButtonSize, kButtonSize};
    }

    Button buttonAt(const QPointF& local) const {
        const QList<Button> buttons = shown();
        for (const Button button : buttons)
            if (place(button).contains(local))
                return button;
        return Button::None;
    }

    void act(Button button) {
        switch (button) {
        case Button::Close:
            window()->close();
            break;
        case Button::Maximize:
            window()->setWindowStates(window()->windowStates() ^ Qt::WindowMaximized);
            break;
        case Button::Minimize:
            window()->setWindowState(Qt::WindowMinimized);
            break;
        case Button::None:
            break;
        }
    }

    Button pressed_ = Button::None;
};

class FramePlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "frame.json")

public:
    QWaylandAbstractDecoration* create(const QString&, const QStringList&) override {
        return new Frame;
    }
};

} // namespace
} // namespace morvath

#include "frame.moc"
