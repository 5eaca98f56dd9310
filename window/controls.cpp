#include "controls.h"

#include "layout.h"

#include "morvath/levels.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyleHints>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace morvath {

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // Windows users press Enter on a focused button; Qt only clicks with Space.
    if (!event->isAutoRepeat() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
    } else {
        QLabel::mousePressEvent(event);
    }
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click arrives as press, release, double click, release: the
    // first pair was the click, the second must not be another. (QWidget
    // would take the double click for a press.)
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        event->accept();
    } else {
        QLabel::mouseDoubleClickEvent(event);
    }
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release over the label.
    if (event->button() == Qt::LeftButton) {
        if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint()))
            emit clicked();
    } else {
        QLabel::mouseReleaseEvent(event);
    }
}

namespace {

// What a written price is made of, in ASCII or typed full width: digits,
// signs, the period and the exponent's letter.
bool InPrice(QChar c) {
    const char ascii = c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : AsciiForm(c.unicode());
    return c.isDigit() || (ascii >= '0' && ascii <= '9') ||
           (ascii != 0 && kNumberMarks.find(ascii) != std::string_view::npos);
}

// The longest run of price characters touching `pos`, if it holds a digit.
std::pair<qsizetype, qsizetype> PriceAround(const QString& text, qsizetype pos) {
    qsizetype start = pos, end = pos;
    while (start > 0 && InPrice(text[start - 1]))
        --start;
    while (end < text.size() && InPrice(text[end]))
        ++end;
    for (qsizetype i = start; i < end; ++i)
        if (text[i].isDigit())
            return {start, end - start};
    return {pos, 0};
}

// Past this a tooltip shows the start of the text and an ellipsis: a pasted
// megabyte would only cost time to lay out and fill the screen.
constexpr qsizetype kTipLength = 200;

// A part of a text quoted in a tip, shortened as the tip itself is.
QString Quoted(const QString& text) {
    constexpr qsizetype kLength = 40;
    const QString trimmed = text.trimmed();
    return trimmed.size() <= kLength ? trimmed : trimmed.left(kLength) + QChar(0x2026);
}

// What a trader is told of a price box's text that is not read in full:
// that it reads as 0, or which part is read and which is not; empty where
// the whole text is read (blanks are never read, nor need to be).
QString Reading(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const NumberExtent extent =
        LeadingNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    const auto length = static_cast<qsizetype>(extent.length);
    if (length == utf8.size())
        return {};
    if (!extent.found)
        return QStringLiteral("开头不是数字，按 0 计算。");
    return QStringLiteral("只读入了“%1”，其后的“%2”没有读入。")
        .arg(Quoted(QString::fromUtf8(utf8.left(length))),
             Quoted(QString::fromUtf8(utf8.mid(length))));
}

// Far longer than any price: Qt draws the whole line anew for each blink of
// the cursor, so a box holding such a text would keep a core busy while
// nothing happens (a pasted megabyte: a third of a second, twice a second).
constexpr qsizetype kSteadyCursorLength = 10'000;

} // namespace

PriceBox::PriceBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        showTextAsTip(text);
        setSteadyCursor(hasFocus() && text.size() > kSteadyCursorLength);
    });
}

PriceBox::~PriceBox() {
    setSteadyCursor(false);
}

void PriceBox::setRead(bool read) {
    read_ = read;
    showTextAsTip(text());
}

void PriceBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    setSteadyCursor(text().size() > kSteadyCursorLength);
}

void PriceBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu of the box's own leaves it as it is, or Copy would lose
    // its selection; so does a switch to another window (Alt+Tab, a message
    // box), after which the trader comes back to the box as it was left,
    // part of a price selected to copy or the cursor where the typing was.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    setSteadyCursor(false);
    // A trader reads a price from its first digits: once the box is left,
    // show them, not the end the cursor scrolled to.
    setCursorPosition(0);
}

void PriceBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt selects a word (the digits before the period) and arms the triple
    // click that selects the line; the whole number is selected instead.
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, length] = PriceAround(text(), cursorPositionAt(event->position().toPoint()));
    if (length > 0)
        setSelection(static_cast<int>(start), static_cast<int>(length));
}

// The blink period is the application's, but only the box with the focus
// blinks, so this box alone stops; -1 hands the period back to the desktop.
void PriceBox::setSteadyCursor(bool steady) {
    if (steady == steadyCursor_)
        return;
    steadyCursor_ = steady;
    QGuiApplication::styleHints()->setCursorFlashTime(steady ? 0 : -1);
}

void PriceBox::showTextAsTip(const QString& text) {
    if (text.isEmpty()) {
        setToolTip(QString());
        setAccessibleDescription(QString());
        return;
    }
    QString shown = text.left(kTipLength);
    if (text.size() > kTipLength)
        shown += QChar(0x2026);
    if (read_) {
        if (const QString reading = Reading(text); !reading.isEmpty())
            shown += QLatin1Char('\n') + reading;
    }
    // A screen reader is told what the tip shows, as plain text: it would
    // otherwise take the tip's markup for its description.
    setAccessibleDescription(shown);
    // As plain text, whatever it looks like: a tooltip would read "<b>" as
    // markup. In the platform's tooltip text colour: Windows' style takes
    // the colour from the visual style instead, which under Wine is a pale
    // grey on white that makes an 8 read as a 3.
    setToolTip(QStringLiteral("<div style=\"color:%1\">%2</div>")
                   .arg(QToolTip::palette().color(QPalette::ToolTipText).name(),
                        Qt::convertFromPlainText(shown, Qt::WhiteSpacePre)));
}

CentredMessageBox::CentredMessageBox(Icon icon, const QString& text, QWidget* parent)
    : QMessageBox(icon, QString::fromUtf8(layout::kBoxTitle), text, Ok, parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint) {}

void CentredMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event); // takes its size, then a place
    if (event->spontaneous() || parentWidget() == nullptr)
        return;
    // Its frame is taken to be as its window's, drawn by the same desktop;
    // and it is kept on the screen, as Qt keeps it.
    const QWidget* window = parentWidget()->window();
    const QRect outer = window->frameGeometry();
    const QSize size = this->size() + (outer.size() - window->size());
    const QRect screen = window->screen()->availableGeometry();
    const auto place = [](int outerStart, int outerLength, int length, int screenStart,
                          int screenLength) {
        return std::clamp(outerStart + (outerLength - length) / 2, screenStart,
                          std::max(screenStart, screenStart + screenLength - length));
    };
    // Placed by its client area: a window not shown yet has no frame, and
    // its position would be taken for the client area's.
    const QPoint frameTopLeft(
        place(outer.x(), outer.width(), size.width(), screen.x(), screen.width()),
        place(outer.y(), outer.height(), size.height(), screen.y(), screen.height()));
    setGeometry(
        QRect(frameTopLeft + (window->geometry().topLeft() - outer.topLeft()), this->size()));
}

} // namespace morvath
