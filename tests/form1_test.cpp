// The window through its controls, as a user meets it.
#include "layout.h"
#include "line.h"
#include "morvath/form1.h"
#include "morvath/language.h"
#include "morvath/site.h"
#include "window_support.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>

using morvath::Line;

namespace {

const QString kAddress = QLatin1String(morvath::site::HomePageAddress);

// Stands in for the web browser.
class Browser : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

// The Song faces the window may be drawn in, by their English and their
// Chinese names (fontconfig lists a face by the desktop language's name).
bool IsSongFace(const QString& family) {
    static const QStringList song{"宋体",
                                  "SimSun",
                                  "新宋体",
                                  "NSimSun",
                                  "AR PL SungtiL GB",
                                  "文鼎ＰＬ简报宋",
                                  "Noto Serif CJK SC",
                                  "AR PL UMing CN",
                                  "文鼎PL简中明"};
    return song.contains(family);
}

// GB2312 Song faces with SimSun's metrics, in which the layout was drawn.
bool IsGbSongFace(const QString& family) {
    static const QStringList gbSong{"宋体",    "SimSun",           "新宋体",
                                    "NSimSun", "AR PL SungtiL GB", "文鼎ＰＬ简报宋"};
    return gbSong.contains(family);
}

// The text a tooltip shows, its markup read.
QString ShownText(const QString& tip) {
    return QTextDocumentFragment::fromHtml(tip).toPlainText();
}

// Relative luminance of a colour, as the web's accessibility guidelines
// reckon it.
double Luminance(QColor c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The contrast of drawn text against its background: the commonest colour
// inside the frame is the background, the pixel furthest from it the text's
// own colour (glyph edges are blends of the two).
double TextContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    const int inset = 3; // clear of the frame
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    const double lb = Luminance(QColor(background));
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double lt = Luminance(QColor(it.key()));
        best = std::max(best, (std::max(lb, lt) + 0.05) / (std::min(lb, lt) + 0.05));
    }
    return best;
}

// Whether each box the watch saw is titled with the program's name alone
// (not as the window, which a desktop would number as a second copy of it)
// and offers only its close button.
bool BoxesAsTheyShouldBe(const ModalWatch& watch, const QWidget* window) {
    for (qsizetype i = 0; i < watch.titles.size(); ++i) {
        const Qt::WindowFlags f = watch.flags.at(i);
        if (watch.titles.at(i) != QStringLiteral("Morvath") ||
            watch.titles.at(i) == window->windowTitle() || !f.testFlag(Qt::CustomizeWindowHint) ||
            !f.testFlag(Qt::WindowCloseButtonHint) || f.testFlag(Qt::WindowMinimizeButtonHint) ||
            f.testFlag(Qt::WindowMaximizeButtonHint)) {
            qWarning("box %lld: title '%s', flags 0x%x", static_cast<long long>(i),
                     qPrintable(watch.titles.at(i)), static_cast<unsigned>(f.toInt()));
            return false;
        }
    }
    return !watch.titles.isEmpty();
}

// Routes web addresses to `browser` while it lives.
struct RouteWebTo {
    RouteWebTo(Browser* browser, const char* method) {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), browser, method);
    }
    ~RouteWebTo() {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
};

} // namespace

class Form1Test : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void desktop();
    void layout_data();
    void layout();
    void lines_data();
    void lines();
    void window();

    void startsWithFocusOnCommand1();
    void tabGoesRoundTheChain();
    void spaceOnFreshWindowCalculatesSupport();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();

    void calculate_data();
    void calculate();
    void writesTheLocalesDecimalSeparator();
    void writtenBoxShowsTheStart();
    void clearThenSupport();
    void typedOutputIsReplaced();
    void overflowIsReportedAndNothingWritten_data();
    void overflowIsReportedAndNothingWritten();
    void boxStaysOnTheScreen();
    void homePageOpensInTheBrowser();
    void browserFailureIsReported();
    void doubleClickOnTheLinkOpensOnce();
    void qtTextsInSimplifiedChinese();
    void contextMenuCopiesTheSelection();
    void boxShowsItsStartWhenLeft_data();
    void boxShowsItsStartWhenLeft();
    void windowSwitchLeavesTheBoxAsItWas();
    void tooltipShowsTheWholeText_data();
    void tooltipShowsTheWholeText();
    void priceBoxSaysWhatItRead_data();
    void priceBoxSaysWhatItRead();
    void boxShowsCharactersBeyondItsFace();
    void doubleClickSelectsTheNumber_data();
    void doubleClickSelectsTheNumber();
    void frameCornersAreClosed_data();
    void frameCornersAreClosed();
    void accessibleNames();
    // Last: these end an event loop.
    void closingTheWindowEndsTheEventLoop();
    void exitEndsTheEventLoop();

private:
    void click(const QString& name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // Through the window, as the windowing system sends it: two presses and
    // releases in quick succession, which Qt turns into a double click.
    void doubleClick(QWidget* w, QPoint at) {
        QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, w->mapTo(form_.get(), at));
    }

    // Runs the event loop with `action` as its first event; what exec()
    // returned, or 99 if the loop was still running after five seconds.
    static int runLoopWith(const std::function<void()>& action) {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        QTimer::singleShot(0, qApp, action);
        return QApplication::exec();
    }
};

void Form1Test::initTestCase() {
    QuietOffscreenSizeHints();
    morvath::InstallQtTranslations(*qApp);
}

void Form1Test::init() {
    openWindow();
}

// The desktop the run was meant for (MORVATH_TEST_DESKTOP): a Chinese one
// has its locale and more Chinese faces than the Song face, so that choosing
// among them is put to the test.
void Form1Test::desktop() {
    const QString wanted = qEnvironmentVariable("MORVATH_TEST_DESKTOP");
    if (wanted.isEmpty())
        QSKIP("no particular desktop asked for");
    QCOMPARE(QLocale::system().name(), wanted);
    if (wanted.startsWith(QStringLiteral("zh"))) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        QVERIFY2(chinese.size() >= 2, qPrintable(chinese.join(", ")));
    }
    QVERIFY2(IsGbSongFace(QFontInfo(textBox(1)->font()).family()),
             qPrintable(QFontInfo(textBox(1)->font()).family()));
}

void Form1Test::cleanup() {
    closeWindow();
}

// Kind, place and size in pixels (a label's size is its text's), initial
// text, font, and text colour (invalid: the platform's own).
void Form1Test::layout_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    const QColor plain;
    const QColor red(255, 0, 0);

    struct BoxAt {
        int left, top;
        bool red;
    };
    const BoxAt boxes[16] = {
        {88, 48, false},   {240, 48, false},  {80, 152, false},  {80, 184, false},
        {80, 216, true},   {80, 248, false},  {80, 280, false},  {80, 312, false},
        {80, 344, false},  {234, 152, false}, {234, 184, false}, {234, 216, false},
        {234, 248, false}, {234, 280, true},  {234, 312, false}, {234, 344, false}};
    for (int i = 0; i < 16; ++i) {
        const bool input = i < 2;
        QTest::newRow(qPrintable(QStringLiteral("Text%1").arg(i + 1)))
            << "morvath::PriceBox" << QRect(boxes[i].left, boxes[i].top, input ? 57 : 71, 25)
            << (input ? QString() : QStringLiteral("0")) << 14.25 << true
            << (boxes[i].red ? red : plain);
    }
    QTest::newRow("Command1") << "morvath::CommandButton" << QRect(80, 96, 73, 33) << "计算支撑"
                              << 9.0 << true << plain;
    QTest::newRow("Command2") << "morvath::CommandButton" << QRect(232, 96, 73, 33) << "计算压力"
                              << 9.0 << true << plain;
    QTest::newRow("Command3") << "morvath::CommandButton" << QRect(56, 384, 81, 33) << "清零"
                              << 12.0 << true << plain;
    QTest::newRow("Command4") << "morvath::CommandButton" << QRect(168, 384, 89, 33) << "退出"
                              << 14.25 << true << plain;

    // Sizes as the layout was drawn, in the GB2312 Song face; -1 where the
    // text holds the maker's constants.
    struct Label {
        const char* name;
        int left, top, width, height;
        const char* text;
        qreal points;
        bool bold;
    };
    const Label labels[] = {
        {"Label1", 24, 48, 60, 19, "最高价", 14.25, true},
        {"Label2", 176, 48, 60, 19, "最低价", 14.25, true},
        {"Label3", 16, 152, 48, 12, "回调起点", 9, false},
        {"Label4", 16, 184, 54, 12, "0.191支撑", 9, false},
        {"Label5", 16, 216, 54, 12, "0.382支撑", 9, false},
        {"Label6", 16, 248, 54, 12, "0.500支撑", 9, false},
        {"Label7", 16, 280, 54, 12, "0.618支撑", 9, false},
        {"Label8", 16, 312, 54, 12, "0.809支撑", 9, false},
        {"Label9", 16, 344, 54, 12, "1.0强支撑", 9, false},
        {"Label10", 168, 344, 48, 12, "上涨起点", 9, false},
        {"Label11", 168, 312, 54, 12, "0.191压力", 9, false},
        {"Label12", 168, 280, 54, 12, "0.382压力", 9, false},
        {"Label13", 168, 248, 54, 12, "0.500压力", 9, false},
        {"Label14", 168, 216, 54, 12, "0.618压力", 9, false},
        {"Label15", 168, 184, 54, 12, "0.809压力", 9, false},
        {"Label16", 168, 152, 54, 12, "1.0强压力", 9, false},
        {"Label17", 0, 16, 323, 16, "输入近期最高价最低价（最近波峰与波谷）", 12, true},
        {"Label18", 8, 104, 64, 16, "高位回跌", 12, false},
        {"Label19", 160, 104, 64, 16, "低位反涨", 12, false},
        {"Label20", 8, 424, -1, -1, "更多内容  %1 ", 12, true},
        {"Label21", 16, 448, -1, -1, " 客服    QQ：%2", 12, true},
    };
    for (const Label& l : labels)
        QTest::newRow(l.name) << "QLabel" << QRect(l.left, l.top, l.width, l.height)
                              << QString::fromUtf8(l.text)
                                     .replace("%1", kAddress)
                                     .replace("%2", QLatin1String(morvath::site::ContactNumber))
                              << l.points << l.bold
                              << (QByteArray(l.name) == "Label17" ? red : plain);
}

void Form1Test::layout() {
    QFETCH(QString, kind);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QWidget* w = find(QString::fromLatin1(QTest::currentDataTag()));

    if (kind == "QLabel") {
        auto* label = qobject_cast<QLabel*>(w);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(w->pos(), rect.topLeft());
        QCOMPARE(w->size(), label->sizeHint()); // sized to its text
        // In a GB2312 Song face, to the pixel the size the layout was drawn
        // with: bold characters one pixel wider, as emboldened there.
        if (rect.width() > 0 && IsGbSongFace(QFontInfo(w->font()).family()))
            QCOMPARE(w->size(), rect.size());
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        QVERIFY(!text.contains('&'));
    } else {
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
        QCOMPARE(w->geometry(), rect);
        QCOMPARE(w->property("text").toString(), text);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QVERIFY(edit->maxLength() >= std::numeric_limits<int>::max());
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    QCOMPARE(w->font().pointSizeF(), points);
    QCOMPARE(w->font().bold(), bold);
    QVERIFY2(IsSongFace(QFontInfo(w->font()).family()), qPrintable(QFontInfo(w->font()).family()));

    const QPalette::ColorRole role =
        qobject_cast<QLineEdit*>(w) ? QPalette::Text : QPalette::WindowText;
    const QColor expected = color.isValid() ? color : QApplication::palette(w).color(role);
    QCOMPARE(w->palette().color(role), expected);
}

void Form1Test::lines_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("scale");
    struct Row {
        const char* name;
        QPoint from, to;
        bool red;
    };
    const Row rows[] = {
        {"Line1", {8, 376}, {312, 376}, false}, {"Line2", {8, 376}, {8, 144}, false},
        {"Line3", {8, 144}, {312, 144}, false}, {"Line4", {312, 376}, {312, 144}, false},
        {"Line5", {96, 440}, {272, 440}, true}, {"Line6", {96, 464}, {216, 464}, true},
        {"Line7", {8, 120}, {72, 120}, false},  {"Line8", {160, 120}, {224, 120}, false},
    };
    for (int scale : {1, 2})
        for (const Row& row : rows)
            QTest::addRow("%s@%d", row.name, scale) << row.from << row.to << row.red << scale;
}

// Each line on its own, drawn at the scale: one device pixel across per
// scale unit, from one end point to the other, both included, nothing beyond.
void Form1Test::lines() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, red);
    QFETCH(int, scale);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).section('@', 0, 0);
    auto* line = find<Line>(name);
    QCOMPARE(line->from(), from);
    QCOMPARE(line->to(), to);
    QCOMPARE(line->color(), red ? QColor(255, 0, 0) : form_->palette().color(QPalette::WindowText));
    QCOMPARE(std::min(line->width(), line->height()), 1);

    QPixmap pixmap(form_->size() * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::white);
    line->render(&pixmap, line->pos());
    const QImage image = pixmap.toImage();
    const auto painted = [&](QPoint p) { // a logical pixel, all its device pixels
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                if (image.pixelColor(p.x() * scale + dx, p.y() * scale + dy) != line->color())
                    return false;
        return true;
    };
    const QPoint step(from.x() == to.x() ? 0 : (to.x() > from.x() ? 1 : -1),
                      from.y() == to.y() ? 0 : (to.y() > from.y() ? 1 : -1));
    const QPoint across(step.y(), step.x());
    QVERIFY2(painted(from) && painted(to), "an end point is not covered");
    QVERIFY(painted((from + to) / 2));
    QVERIFY2(!painted(from - step) && !painted(to + step), "the line runs past an end point");
    QVERIFY(!painted((from + to) / 2 + across) && !painted((from + to) / 2 - across));
}

void Form1Test::window() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(),
             QStringLiteral("Morvath— ") + QLatin1String(morvath::site::HomePageHost));
    using namespace morvath::layout;
    QCOMPARE(form_->size(), QSize(kWidth / kTwipsPerPixel, kHeight / kTwipsPerPixel));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QCOMPARE(find(QStringLiteral("Label20"))->cursor().shape(), Qt::SizeAllCursor);
    const QList<QLabel*> labels = form_->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        if (label->objectName() != QStringLiteral("Label20"))
            QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(form_->findChildren<QLineEdit*>().size(), 16);
    QCOMPARE(form_->findChildren<QPushButton*>().size(), 4);
    QCOMPARE(form_->findChildren<QLabel*>().size(), 21);
    QCOMPARE(form_->findChildren<Line*>().size(), 8);
}

void Form1Test::startsWithFocusOnCommand1() {
    QCOMPARE(QApplication::focusWidget(), find(QStringLiteral("Command1")));
}

void Form1Test::tabGoesRoundTheChain() {
    const QStringList chain{"Command2", "Text1",    "Text2",   "Text10", "Text11",   "Text12",
                            "Text13",   "Text14",   "Text15",  "Text16", "Command3", "Command4",
                            "Text3",    "Text4",    "Text5",   "Text6",  "Text7",    "Text8",
                            "Text9",    "Command1", "Command2"};
    for (const QString& next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
}

void Form1Test::spaceOnFreshWindowCalculatesSupport() {
    type(3, QStringLiteral("x")); // so that the column visibly changes
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(columnTexts(3), QStringList(7, QStringLiteral("0")));
}

void Form1Test::enterClicksTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void Form1Test::enterClicksTheFocusedButton() {
    QFETCH(int, key);
    type(1, QStringLiteral("10"));
    type(2, QStringLiteral("8"));
    auto* button = commandButton(2);
    button->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(columnTexts(10).at(1), QStringLiteral("9.618"));
    QCOMPARE(columnTexts(3).at(1), QStringLiteral("0")); // the other column untouched

    // Held down, the key repeats: still one click.
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyPress(button, Qt::Key(key));
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(button, &repeat);
    }
    QTest::keyRelease(button, Qt::Key(key));
    QCOMPARE(clicks.size(), 1);
}

void Form1Test::calculate_data() {
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QStringList>("support");
    QTest::addColumn<QStringList>("resistance");
    QTest::newRow("15/12.3") << "15"
                             << "12.3" << k15Over12_3 << k15Over12_3;
    QTest::newRow("full width") << "１５"
                                << "１２．３" << k15Over12_3 << k15Over12_3;
    // As an input method in its Chinese punctuation mode types the period.
    QTest::newRow("Chinese full stop") << "15"
                                       << "12。3" << k15Over12_3 << k15Over12_3;
    QTest::newRow("empty") << ""
                           << "" << QStringList(7, "0") << QStringList(7, "0");
    const QStringList rising{"8", "8.382", "8.764", "9", "9.236", "9.618", "10"};
    QTest::newRow("8/10") << "8"
                          << "10" << rising << rising;
    // The low's single-precision rounding shows, and each column's own
    // formula parts from the other's in the last digit.
    QTest::newRow("1/6.22") << "1"
                            << "6.22"
                            << QStringList{"1",
                                           "1.99701995992661",
                                           "2.99403991985321",
                                           "3.60999989509583",
                                           "4.22595987033844",
                                           "5.22297983026505",
                                           "6.22"}
                            << QStringList{"1",
                                           "1.9970199599266",
                                           "2.99403991985321",
                                           "3.60999989509583",
                                           "4.22595987033844",
                                           "5.22297983026504",
                                           "6.22"};
    QTest::newRow("1234.5/-3.3") << "1234.5"
                                 << "-3.3"
                                 << QStringList{"1234.5",
                                                "998.080200009108",
                                                "761.660400018215",
                                                "615.600000023842",
                                                "469.539600029468",
                                                "233.119800038576",
                                                "-3.3"}
                                 << QStringList{"1234.5",
                                                "998.080200009108",
                                                "761.660400018215",
                                                "615.600000023842",
                                                "469.539600029469",
                                                "233.119800038576",
                                                "-3.3"};
}

// Support, then resistance: each fills its own
// column by its own formula and touches nothing else; the inputs and the
// focus are left alone.
void Form1Test::calculate() {
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(QStringList, support);
    QFETCH(QStringList, resistance);
    type(1, high);
    type(2, low);
    // click() rather than the mouse: a mouse click would itself move the focus.
    commandButton(1)->click();
    QCOMPARE(columnTexts(3), support);
    QCOMPARE(columnTexts(10), QStringList(7, QStringLiteral("0")));
    commandButton(2)->click();
    QCOMPARE(columnTexts(10), resistance);
    QCOMPARE(columnTexts(3), support);
    QCOMPARE(textBox(1)->text(), high);
    QCOMPARE(textBox(2)->text(), low);
    QCOMPARE(QApplication::focusWidget(), commandButton(1));
}

// Prices are written with the separator of the user's locale, and read
// with the period whatever the locale.
void Form1Test::writesTheLocalesDecimalSeparator() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    type(1, QStringLiteral("10"));
    type(2, QStringLiteral("8.5"));
    commandButton(1)->click();
    commandButton(2)->click();
    QLocale::setDefault(before);
    const QStringList column{"10", "9,7135", "9,427", "9,25", "9,073", "8,7865", "8,5"};
    QCOMPARE(columnTexts(3), column);
    QCOMPARE(columnTexts(10), column);
}

void Form1Test::writtenBoxShowsTheStart() {
    type(1, QStringLiteral("15"));
    type(2, QStringLiteral("12.3"));
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command2"));
    for (int i = 3; i <= 16; ++i) {
        auto* box = textBox(i);
        QCOMPARE(box->cursorPosition(), 0);
    }
    // The long price does not fit its box; its first digits must be the ones shown.
    auto* box = textBox(4);
    QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
    QVERIFY(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < box->width() / 4);
}

void Form1Test::clearThenSupport() {
    type(1, QStringLiteral("15"));
    type(2, QStringLiteral("12.3"));
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command3"));
    QCOMPARE(allBoxes(), QStringList(16, QString()));
    click(QStringLiteral("Command1"));
    QCOMPARE(columnTexts(3), QStringList(7, QStringLiteral("0")));
    QCOMPARE(columnTexts(10), QStringList(7, QString()));
}

void Form1Test::typedOutputIsReplaced() {
    type(1, QStringLiteral("10"));
    type(2, QStringLiteral("8"));
    type(13, QStringLiteral("typed"));
    QCOMPARE(textBox(13)->text(), QStringLiteral("typed"));
    click(QStringLiteral("Command2"));
    QCOMPARE(textBox(13)->text(), QStringLiteral("9"));
}

void Form1Test::overflowIsReportedAndNothingWritten_data() {
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::newRow("low beyond single") << "10"
                                       << "3.5E+38";
    QTest::newRow("low below single") << "10"
                                      << "-3.5E+38";
    QTest::newRow("high beyond double") << "1e309"
                                        << "8";
    QTest::newRow("high below double, by digits") << "-1" + QString(400, '0') << "8";
    QTest::newRow("low just beyond double") << "10"
                                            << "1e309";
    QTest::newRow("low far beyond double") << "10"
                                           << "1e400";
    QTest::newRow("radix beyond 32 bits") << "&H100000000"
                                          << "8";
}

// Every overflow path, again and again through both commands: a critical
// message in the desktop's language each time, no box written, and the
// calculator still right afterwards.
void Form1Test::overflowIsReportedAndNothingWritten() {
    QFETCH(QString, high);
    QFETCH(QString, low);
#ifdef Q_OS_WIN
    constexpr int kTimes = 2; // each box a real window: over a second under Wine
#else
    constexpr int kTimes = 1000;
#endif
    type(5, QStringLiteral("mine"));
    type(14, QStringLiteral("mine too"));
    type(1, high);
    type(2, low);
    const QStringList before = allBoxes();
    moveToTheMiddle();
    watch_->expect(kTimes);
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command2"));
    for (int i = 2; i < kTimes; ++i)
        commandButton(1 + i % 2)->click();
    QCOMPARE(watch_->seen.size(), kTimes);
    QCOMPARE(watch_->seen.filter(QStringLiteral("溢出")).size(), kTimes);
    QCOMPARE(watch_->icons, QList<QMessageBox::Icon>(kTimes, QMessageBox::Critical));
    QCOMPARE(watch_->buttons, QList<QStringList>(kTimes, QStringList{"确定"}));
    QVERIFY(BoxesAsTheyShouldBe(*watch_, form_.get()));
    QVERIFY(CentredOnTheWindow(watch_->offsets, kTimes));
    QCOMPARE(allBoxes(), before);
    QVERIFY(form_->isVisible());

    type(1, QStringLiteral("10"));
    type(2, QStringLiteral("8"));
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command2"));
    QCOMPARE(columnTexts(3), k10Over8);
    QCOMPARE(columnTexts(10), k10Over8);
}

void Form1Test::homePageOpensInTheBrowser() {
    Browser browser;
    const RouteWebTo route(&browser, "open");
    click(QStringLiteral("Label20"));
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(kAddress)});
    QCOMPARE(browser.opened.first().toString(), kAddress);
    QVERIFY(form_->isVisible());

    // No other label answers a click, nor the link another button, nor a
    // press on the link that is let go of elsewhere.
    click(QStringLiteral("Label21"));
    click(QStringLiteral("Label17"));
    QWidget* link = find(QStringLiteral("Label20"));
    const QPoint on = link->mapTo(form_.get(), link->rect().center());
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(form_->windowHandle(), button, {}, on);
    QTest::mousePress(form_->windowHandle(), Qt::LeftButton, {}, on);
    QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, {},
                        link->mapTo(form_.get(), QPoint(link->width() + 5, link->height() / 2)));
    QCOMPARE(browser.opened.size(), 1);
    // And the calculator goes on.
    type(1, QStringLiteral("10"));
    type(2, QStringLiteral("8"));
    click(QStringLiteral("Command1"));
    QCOMPARE(columnTexts(3).at(6), QStringLiteral("8"));
}

void Form1Test::browserFailureIsReported() {
    Browser browser;
    // A handler that cannot be called: opening the page fails.
    const RouteWebTo route(&browser, "noSuchSlot");
    moveToTheMiddle();
    watch_->expect(1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*noSuchSlot.*"));
    click(QStringLiteral("Label20"));
    QCOMPARE(watch_->seen.size(), 1);
    QVERIFY(watch_->seen.first().contains(kAddress));
    // The address can be selected and copied, by mouse and by keyboard.
    QVERIFY(watch_->interactions.first().testFlag(Qt::TextSelectableByMouse));
    QVERIFY(watch_->interactions.first().testFlag(Qt::TextSelectableByKeyboard));
    QVERIFY(BoxesAsTheyShouldBe(*watch_, form_.get()));
    QVERIFY(CentredOnTheWindow(watch_->offsets, 1));
    QVERIFY(form_->isVisible());
}

// With the window in the screen's bottom right corner, the overflow box,
// wider than the window, stays on the screen rather than centred past its
// edge.
void Form1Test::boxStaysOnTheScreen() {
    const QRect screen = form_->screen()->availableGeometry();
    form_->move(screen.bottomRight() - form_->rect().bottomRight());
    type(2, QStringLiteral("1e400"));
    watch_->expect(1);
    click(QStringLiteral("Command1"));
    QCOMPARE(watch_->offsets.size(), 1);
    QVERIFY2(watch_->offsets.first().x() < 0, "the box was not kept on the screen");
}

void Form1Test::doubleClickOnTheLinkOpensOnce() {
    Browser browser;
    const RouteWebTo route(&browser, "open");
    QWidget* link = find(QStringLiteral("Label20"));
    doubleClick(link, link->rect().center());
    QCOMPARE(browser.opened.size(), 1);
    // A click after it is a click again.
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      link->mapTo(form_.get(), link->rect().center()));
    QCOMPARE(browser.opened.size(), 2);
}

// The edit boxes' menu in the window's language, Simplified Chinese, under
// every locale (the message boxes' buttons: the overflow test): each text
// as Qt's simplified translation has it, where the traditional one differs.
void Form1Test::qtTextsInSimplifiedChinese() {
    const std::unique_ptr<QMenu> menu(textBox(1)->createStandardContextMenu());
    QStringList texts;
    const QList<QAction*> actions = menu->actions();
    for (const QAction* action : actions)
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    const auto translation = [](const QString& name) {
        auto translator = std::make_unique<QTranslator>();
        for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                      QCoreApplication::applicationDirPath() + "/translations"})
            if (translator->load(name, folder))
                return translator;
        return std::unique_ptr<QTranslator>();
    };
    const auto simplified = translation(QStringLiteral("qtbase_zh_CN"));
    QVERIFY(simplified);
    const QStringList sources{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    QStringList expected;
    for (const QString& source : sources)
        expected << simplified->translate("QLineEdit", qPrintable(source));
    QCOMPARE(texts, expected);
    // Where the traditional translation is at hand, it is another.
    if (const auto traditional = translation(QStringLiteral("qtbase_zh_TW"))) {
        QStringList other;
        for (const QString& source : sources)
            other << traditional->translate("QLineEdit", qPrintable(source));
        QVERIFY(other != expected);
    }
}

// Right-click, Copy: the box's menu takes the focus from it, and the
// selection must still be there for Copy to copy.
void Form1Test::contextMenuCopiesTheSelection() {
    QLineEdit* edit = textBox(4);
    edit->setText(QStringLiteral("3220.66044134766"));
    edit->setFocus();
    edit->setSelection(5, 5);
    QApplication::clipboard()->setText(QStringLiteral("stale"));
    const QPoint at = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(edit->selectedText(), QStringLiteral("66044"));
    // Copy, in any language: the action that shows Copy's shortcut.
    const QString shortcut = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
    QAction* copy = nullptr;
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions)
        if (action->text().endsWith(QLatin1Char('\t') + shortcut))
            copy = action;
    QVERIFY(copy && copy->isEnabled());
    copy->trigger();
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("66044"));
}

// However a box was left, it shows where its text begins; while it has the
// focus, it behaves as any edit box.
void Form1Test::boxShowsItsStartWhenLeft_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("how");
    QTest::newRow("typed, then Tab") << 1 << "type";
    QTest::newRow("typed, then a click elsewhere") << 2 << "click";
    QTest::newRow("tabbed through") << 12 << "tab";
    QTest::newRow("Select All, Copy, then Tab") << 5 << "select";
    QTest::newRow("End, then Shift+Tab") << 16 << "end";
}

void Form1Test::boxShowsItsStartWhenLeft() {
    QFETCH(int, box);
    QFETCH(QString, how);
    type(1, QStringLiteral("3245.67"));
    type(2, QStringLiteral("3220.66044134766"));
    find<QPushButton>(QStringLiteral("Command1"))->click();
    find<QPushButton>(QStringLiteral("Command2"))->click();
    QLineEdit* edit = textBox(box);
    // None of these fit their boxes: the end would hide the start.
    QVERIFY(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width());

    edit->setFocus();
    if (how == "type") {
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("3245.67"));
    } else if (how == "click") {
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("3220.66044134766"));
    } else if (how == "tab") {
        textBox(11)->setFocus();
        QTest::keyClick(textBox(11), Qt::Key_Tab); // Tab selects the whole text
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(edit->hasSelectedText());
    } else if (how == "select") {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), edit->text());
    } else {
        QTest::keyClick(edit, Qt::Key_End);
    }
    // Focused, the box shows the end, where the cursor is.
    QCOMPARE(edit->cursorPosition(), edit->text().size());
    QVERIFY(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() > edit->width() / 2);

    if (how == "click")
        QTest::mouseClick(find(QStringLiteral("Command3"))->window()->windowHandle(),
                          Qt::LeftButton, {}, textBox(9)->geometry().center());
    else if (how == "end")
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != edit);
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(!edit->hasSelectedText());
    QVERIFY(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < edit->width() / 4);
}

// Another window activated and this one again, as with Alt+Tab: the box
// keeps its selection and its cursor, at the end of the price, in view.
void Form1Test::windowSwitchLeavesTheBoxAsItWas() {
    QLineEdit* edit = textBox(4);
    edit->setText(QStringLiteral("3220.66044134766"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    edit->setSelection(edit->text().size(), -5); // "34766", the cursor at its start

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->selectedText(), QStringLiteral("34766"));

    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QStringLiteral("34766"));
    QCOMPARE(edit->cursorPosition(), edit->text().size() - 5);
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(cursor.left() > edit->width() / 2 && cursor.left() < edit->width());
}

void Form1Test::tooltipShowsTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("price") << "3220.66044134766"
                           << "3220.66044134766";
    QTest::newRow("markup stays text") << "<b>12</b> & <br>"
                                       << "<b>12</b> & <br>";
    QTest::newRow("blanks kept") << "1  2"
                                 << "1  2";
    const QString huge = QStringLiteral("1234567890").repeated(100 * 1024);
    QTest::newRow("a megabyte, shortened") << huge << huge.left(200) + QChar(0x2026);
}

void Form1Test::tooltipShowsTheWholeText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QLineEdit* edit = textBox(6);
    QCOMPARE(ShownText(edit->toolTip()), QStringLiteral("0"));
    QApplication::clipboard()->setText(text);
    edit->selectAll();
    edit->paste();
    QCOMPARE(edit->text(), text);
    QCOMPARE(ShownText(edit->toolTip()), shown);

    // Resting the pointer on the box shows it.
    const QPoint at = edit->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(ShownText(QToolTip::text()), shown);
    // And legibly: its text as drawn stands out from its background as
    // text must (a contrast of at least 4.5:1).
    QWidget* tip = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    QVERIFY(tip);
    const double contrast = TextContrast(tip->grab().toImage());
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    QToolTip::hideText();

    // It follows the text: a calculation, and an empty box has none.
    type(1, QStringLiteral("15"));
    type(2, QStringLiteral("12.3"));
    find<QPushButton>(QStringLiteral("Command1"))->click();
    QCOMPARE(ShownText(edit->toolTip()), k15Over12_3.at(3));
    find<QPushButton>(QStringLiteral("Command3"))->click();
    QCOMPARE(edit->toolTip(), QString());
}

// A price box whose text is not read in full says so, quietly: in its
// tooltip under the text, and to a screen reader as the box's description.
// Texts read in full, blanks and all, say nothing; nor do the boxes whose
// texts are never read.
void Form1Test::priceBoxSaysWhatItRead_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    const QString zero = QStringLiteral("开头不是数字，按 0 计算。");
    const auto part = [](const QString& read, const QString& rest) {
        return QStringLiteral("只读入了“%1”，其后的“%2”没有读入。").arg(read, rest);
    };
    QTest::newRow("a word before the price") << 1 << "加15.5" << zero;
    QTest::newRow("a committed candidate alone") << 2 << "家" << zero;
    QTest::newRow("a currency sign before") << 1 << "￥12.3" << zero;
    QTest::newRow("a thousands comma") << 1 << "1,234.5" << part("1", ",234.5");
    QTest::newRow("a unit after") << 2 << "12.3元" << part("12.3", "元");
    QTest::newRow("a unit after a blank") << 2 << " 12.3 元 " << part("12.3", "元");
    QTest::newRow("a full-width comma") << 1 << "12，3" << part("12", "，3");
    QTest::newRow("a second period") << 2 << "1.2.3" << part("1.2", ".3");
    QTest::newRow("a long rest, shortened")
        << 1 << "7" + QString(50, 'x') << part("7", QString(40, 'x') + QChar(0x2026));
    QTest::newRow("blanks around and inside") << 1 << " 1 2.5 " << QString();
    QTest::newRow("full width") << 2 << "１２．３" << QString();
    QTest::newRow("Chinese full stop") << 2 << "12。3" << QString();
    QTest::newRow("blanks only") << 1 << "  " << QString();
    QTest::newRow("an output box") << 5 << "12.3元" << QString();
}

void Form1Test::priceBoxSaysWhatItRead() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, said);
    QLineEdit* edit = textBox(box);
    edit->setFocus();
    type(box, text);
    const QString shown = said.isEmpty() ? text : text + QLatin1Char('\n') + said;
    QCOMPARE(ShownText(edit->toolTip()), shown);
    // What a screen reader is told, through the accessibility interface.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Description), shown);

    // And once the text reads in full, the box says nothing more.
    type(box, QStringLiteral("12.5"));
    QCOMPARE(ShownText(edit->toolTip()), QStringLiteral("12.5"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("12.5"));
}

// The Song face is GB2312's: a traditional character or Hangul pasted into
// a box is drawn from another face, not as an empty box.
void Form1Test::boxShowsCharactersBeyondItsFace() {
    QLineEdit* edit = textBox(1);
    const QString text = QStringLiteral("12.5確한");
    QVERIFY(!QRawFont::fromFont(edit->font()).supportsCharacter(text.at(4))); // not the face's
    QTextLayout layout(text, edit->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    int glyphs = 0;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun& run : runs) {
        faces << run.rawFont().familyName();
        const QList<quint32> indexes = run.glyphIndexes();
        for (const quint32 glyph : indexes) {
            QVERIFY2(glyph != 0, qPrintable(run.rawFont().familyName()));
            ++glyphs;
        }
    }
    QCOMPARE(glyphs, text.size());
    QVERIFY2(faces.size() >= 2, qPrintable(faces.join(", ")));
}

void Form1Test::doubleClickSelectsTheNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at"); // the character double-clicked
    QTest::addColumn<QString>("selected");
    QTest::newRow("digits before the period") << "3220.66044134766" << 1 << "3220.66044134766";
    QTest::newRow("digits after it") << "3220.66044134766" << 5 << "3220.66044134766";
    QTest::newRow("sign and exponent") << "-1.5E-07" << 3 << "-1.5E-07";
    QTest::newRow("full width") << "１２．３" << 0 << "１２．３";
    QTest::newRow("Chinese full stop") << "12。3" << 3 << "12。3";
    QTest::newRow("number before words") << "12.3 元" << 1 << "12.3";
    QTest::newRow("a word stays a word") << "12.3 abc" << 6 << "abc";
    QTest::newRow("signs without a digit are no number") << "12 E-" << 3 << "E";
}

void Form1Test::doubleClickSelectsTheNumber() {
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, selected);
    QLineEdit* edit = textBox(3);
    edit->setText(text);
    edit->setCursorPosition(0);
    // The middle of the character, found where its cursor positions lie.
    edit->setCursorPosition(at);
    const int left = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(at + 1);
    const int right = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(0);
    const QPoint point((left + right) / 2, edit->height() / 2);

    doubleClick(edit, point);
    QCOMPARE(edit->selectedText(), selected);
    // A third click selects the whole line, as ever.
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, edit->mapTo(form_.get(), point));
    QCOMPARE(edit->selectedText(), text);
}

// The results frame at scale 1 and 2: every corner painted in the frame's
// colour, and the lines one device pixel thick per scale unit.
void Form1Test::frameCornersAreClosed_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
}

void Form1Test::frameCornersAreClosed() {
    QFETCH(int, scale);
    QPixmap pixmap(form_->size() * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::white);
    form_->render(&pixmap);
    const QImage image = pixmap.toImage();
    const QColor frame = find<Line>(QStringLiteral("Line1"))->color();
    const auto painted = [&](int x, int y) { // a logical pixel, all its device pixels
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                if (image.pixelColor(x * scale + dx, y * scale + dy) != frame)
                    return false;
        return true;
    };
    for (const QPoint corner : {QPoint(8, 144), QPoint(312, 144), QPoint(8, 376), QPoint(312, 376)})
        QVERIFY2(painted(corner.x(), corner.y()),
                 qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
    // Nothing beyond the corners, and each side one pixel thick.
    QVERIFY(!painted(313, 376) && !painted(312, 377) && !painted(7, 144) && !painted(8, 143));
    QVERIFY(painted(160, 144) && !painted(160, 143) && !painted(160, 145));
    QVERIFY(painted(312, 260) && !painted(311, 260) && !painted(313, 260));
}

void Form1Test::accessibleNames() {
    const QStringList names{"最高价",    "最低价",    "回调起点",  "0.191支撑",
                            "0.382支撑", "0.500支撑", "0.618支撑", "0.809支撑",
                            "1.0强支撑", "1.0强压力", "0.809压力", "0.618压力",
                            "0.500压力", "0.382压力", "0.191压力", "上涨起点"};
    // What a screen reader is told, through the accessibility interface.
    const auto spoken = [](QWidget* w) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    };
    for (int i = 1; i <= 16; ++i)
        QCOMPARE(spoken(textBox(i)), names.at(i - 1));
    for (int i = 1; i <= 4; ++i) {
        auto* button = find<QPushButton>(QStringLiteral("Command%1").arg(i));
        QCOMPARE(spoken(button), button->text());
    }
}

void Form1Test::closingTheWindowEndsTheEventLoop() {
    QCOMPARE(runLoopWith([this] { form_->close(); }), 0);
    QCOMPARE(watch_->seen.size(), 0); // no question asked
}

void Form1Test::exitEndsTheEventLoop() {
    QCOMPARE(runLoopWith([this] { click(QStringLiteral("Command4")); }), 0);
    QCOMPARE(watch_->seen.size(), 0);
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
