// Hostile input through the real window: huge pastes, broken text and
// thousands of clicks (overflow after overflow is the window test's). The
// calculator must answer every time and lose nothing.
#include "morvath/form1.h"
#include "window_support.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace {

// Kilobytes from /proc/self/status ("VmRSS", "VmHWM").
qint64 StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression line(QStringLiteral("^(\\w+):\\s+(\\d+) kB$"),
                                         QRegularExpression::MultilineOption);
    for (const auto& match : line.globalMatch(QString::fromLatin1(status.readAll())))
        if (match.captured(1) == QLatin1String(field))
            return match.captured(2).toLongLong();
    return -1;
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

} // namespace

class HostileTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { QuietOffscreenSizeHints(); }
    void init();
    void cleanup();

    void hugePaste_data();
    void hugePaste();
    void hugeTextIdlesQuietly();
    void brokenText_data();
    void brokenText();
    void invalidUtf8FromClipboard();
    void manyClicksKeepMemoryFlat();

private:
    // Puts `text` on the clipboard and pastes it over the box's contents.
    void paste(int box, const QString& text) {
        QApplication::clipboard()->setText(text);
        textBox(box)->selectAll();
        textBox(box)->paste();
    }
};

void HostileTest::init() {
    openWindow();
}

void HostileTest::cleanup() {
    closeWindow();
}

void HostileTest::hugePaste_data() {
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QStringList>("column");
    const QString junk = QStringLiteral("元 abc,;\t").repeated(1024 * 1024 / 9 + 1);
    QTest::newRow("1 MB after the number") << "15" + junk << "12.3" + junk << k15Over12_3;
    QTest::newRow("1 MB of blanks inside the number")
        << "1" + QString(1024 * 1024, ' ') + "5" << QString(1024 * 1024, '\t') + "12.3"
        << k15Over12_3;
    QTest::newRow("100,000 digits")
        << "15." + QString(100000, '0') << "12.3" + QString(100000, '0') << k15Over12_3;
    const QString longHigh = "1" + QString(100000, '0') + "e-99999";
    const QString longLow = "8" + QString(100000, '0') + "E-100000";
    QTest::newRow("100,000 digit mantissa, exponent back") << longHigh << longLow << k10Over8;
    QTest::newRow("1 MB number rounding up")
        << "9." + QString(1024 * 1024, '9') << "7.9" + QString(1024 * 1024, '9') << k10Over8;
}

void HostileTest::hugePaste() {
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(QStringList, column);
    paste(1, high);
    paste(2, low);
    QCOMPARE(textBox(1)->text().size(), high.size()); // nothing cut off
    QCOMPARE(textBox(2)->text().size(), low.size());
    QElapsedTimer timer;
    timer.start();
    commandButton(1)->click();
    commandButton(2)->click();
    qInfo("both columns from %lld + %lld characters in %lld ms",
          static_cast<long long>(high.size()), static_cast<long long>(low.size()),
          static_cast<long long>(timer.elapsed()));
    QCOMPARE(columnTexts(3), column);
    QCOMPARE(columnTexts(10), column);
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A focused box holding a pasted megabyte is not drawn again while nothing
// happens (Qt would draw its whole line at every blink of the cursor); a
// box holding a price blinks as ever, before and after.
void HostileTest::hugeTextIdlesQuietly() {
    constexpr int kIdle = 1600; // milliseconds: three blinks at the usual period
    const QString huge = QStringLiteral("1234567890").repeated(100 * 1024);
    const auto paintsWhileIdle = [](QWidget* box) {
        QTest::qWait(100); // the paint of whatever just happened
        PaintCount count(box);
        QTest::qWait(kIdle);
        return count.paints;
    };
    textBox(2)->setFocus();
    QVERIFY(paintsWhileIdle(textBox(2)) >= 2);

    textBox(1)->setFocus();
    paste(1, huge);
    QCOMPARE(textBox(1)->text().size(), huge.size());
    QCOMPARE(paintsWhileIdle(textBox(1)), 0);

    textBox(2)->setFocus();
    QVERIFY(paintsWhileIdle(textBox(2)) >= 2);
    textBox(1)->setFocus();
    QCOMPARE(paintsWhileIdle(textBox(1)), 0);
    // Cut down to a price, it blinks again.
    textBox(1)->setText(QStringLiteral("15"));
    QVERIFY(paintsWhileIdle(textBox(1)) >= 2);
    textBox(2)->setText(QStringLiteral("12.3"));
    commandButton(1)->click();
    QCOMPARE(columnTexts(3), k15Over12_3);
}

void HostileTest::brokenText_data() {
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QStringList>("column");
    const QChar nul(0);
    const QChar loneHigh(0xD800), loneLow(0xDC00);
    const QString rtl = QStringLiteral("\u200F");
    const QString emoji = QStringLiteral("📈");
    QTest::newRow("NUL ends the number")
        << QString("15") + nul + "9" << QString("12.3") + nul << k15Over12_3;
    QTest::newRow("NUL first") << QString(nul) + "15" << QString(nul) << QStringList(7, "0");
    QTest::newRow("lone surrogates")
        << QString("15") + loneHigh + "9" << QString("12.3") + loneLow << k15Over12_3;
    const QStringList fromZero{"0", "1.528", "3.056", "4", "4.944", "6.472", "8"};
    const QString eight = QStringLiteral("8");
    QTest::newRow("surrogate before") << QString(loneLow) + "10" << eight << fromZero;
    QTest::newRow("right-to-left mark after") << "15" + rtl << "12.3" + rtl << k15Over12_3;
    QTest::newRow("right-to-left mark before is no number")
        << rtl + "10" << rtl + "8" << QStringList(7, "0");
    QTest::newRow("emoji after") << "15" + emoji << "12.3" + emoji + emoji << k15Over12_3;
    QTest::newRow("emoji only") << emoji << emoji << QStringList(7, "0");
}

void HostileTest::brokenText() {
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(QStringList, column);
    paste(1, high);
    paste(2, low);
    commandButton(1)->click();
    commandButton(2)->click();
    QCOMPARE(columnTexts(3), column);
    QCOMPARE(columnTexts(10), column);
}

void HostileTest::invalidUtf8FromClipboard() {
    // Bytes that are no UTF-8 at all, as another program may offer them.
    const auto offer = [this](int box, const QByteArray& bytes) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
        QApplication::clipboard()->setMimeData(data);
        textBox(box)->selectAll();
        textBox(box)->paste();
    };
    offer(1, QByteArray("15\xff\xfe\xc0\xb1"
                        "99",
                        8));
    offer(2, QByteArray("12.3\xed\xa0\x80"
                        "7",
                        8)); // an encoded surrogate
    commandButton(1)->click();
    QCOMPARE(columnTexts(3), k15Over12_3);
    offer(1, QByteArray("\xff"
                        "15",
                        3));
    commandButton(2)->click();
    const QStringList resistance = columnTexts(10);
    QCOMPARE(resistance.first(), QStringLiteral("0"));
    QCOMPARE(resistance.last(), QStringLiteral("12.3"));
}

// 10,000 rounds of support, resistance and clear. Resident memory must not
// grow with the rounds; a leak check proper is the sanitizer build's.
void HostileTest::manyClicksKeepMemoryFlat() {
    // The prices are set, not typed: typing grows each box's undo history,
    // which is the user's to keep, not a leak.
    const auto round = [this] {
        textBox(1)->setText(QStringLiteral("15"));
        textBox(2)->setText(QStringLiteral("12.3"));
        commandButton(1)->click();
        commandButton(2)->click();
        commandButton(3)->click();
    };
    for (int i = 0; i < 1000; ++i) // warm up caches and allocator pools
        round();
    QCoreApplication::processEvents();
    const qint64 rssBefore = StatusKb("VmRSS");
    for (int i = 0; i < 10000; ++i)
        round();
    QCoreApplication::processEvents();
    const qint64 rssAfter = StatusKb("VmRSS");
    qInfo("resident memory over 10000 rounds: %lld kB -> %lld kB (peak %lld kB)",
          static_cast<long long>(rssBefore), static_cast<long long>(rssAfter),
          static_cast<long long>(StatusKb("VmHWM")));
    round();
    QCOMPARE(columnTexts(3), QStringList(7, QString()));
    textBox(1)->setText(QStringLiteral("15"));
    textBox(2)->setText(QStringLiteral("12.3"));
    commandButton(1)->click();
    QCOMPARE(columnTexts(3), k15Over12_3);
    if (UnderAddressSanitizer())
        QSKIP("resident memory is the sanitizer's own here; its leak check stands instead");
    if (rssBefore < 0)
        QSKIP("no /proc/self/status to read resident memory from");
    // A leak of even 200 bytes a round would add 2 MB.
    QVERIFY2(rssAfter - rssBefore < 2048, qPrintable(QString::number(rssAfter - rssBefore)));
}

QTEST_MAIN(HostileTest)
#include "hostile_test.moc"
