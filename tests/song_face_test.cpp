// Which face the window is drawn in, for the face lists desktops give.
#include "song_face.h"

#include <QTest>

using morvath::ChooseSongFace;
using morvath::InstalledFaces;

class SongFaceTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void SongFaceTest::choice_data() {
    QTest::addColumn<QStringList>("families");          // as the desktop lists them
    QTest::addColumn<QStringList>("otherNames");        // names Qt resolves to a listed face
    QTest::addColumn<QStringList>("simplifiedChinese"); // faces that cover it
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("asksFurther"); // whether the list alone could not tell

    const QStringList linuxChinese{"AR PL SungtiL GB", "WenQuanYi Zen Hei", "Droid Sans Fallback"};
    QTest::newRow("Windows") << QStringList{"Arial", "NSimSun", "SimSun", "宋体", "微软雅黑"}
                             << QStringList{} << QStringList{} << "宋体" << false;
    QTest::newRow("Linux under C")
        << QStringList{"DejaVu Sans", "AR PL SungtiL GB", "WenQuanYi Zen Hei"} << QStringList{}
        << linuxChinese << "AR PL SungtiL GB" << false;
    QTest::newRow("best of several")
        << QStringList{"AR PL UMing CN", "Noto Serif CJK SC", "NSimSun"} << QStringList{}
        << QStringList{} << "NSimSun" << false;
    // fontconfig names a face in the desktop's language.
    QTest::newRow("Linux under zh_CN")
        << QStringList{"DejaVu Sans", "文鼎ＰＬ简报宋", "文泉驿正黑", "Droid Sans Fallback"}
        << QStringList{"AR PL SungtiL GB", "WenQuanYi Zen Hei"} << linuxChinese << "文鼎ＰＬ简报宋"
        << false;
    // A name we do not know for a face we do: Qt knows its others.
    QTest::newRow("listed under another name")
        << QStringList{"DejaVu Sans", "宋體-簡", "文泉驛正黑"} << QStringList{"SimSun"}
        << QStringList{"宋體-簡", "文泉驛正黑"} << "SimSun" << true;
    QTest::newRow("another Song face")
        << QStringList{"WenQuanYi Zen Hei", "AR PL New Sung"} << QStringList{}
        << QStringList{"WenQuanYi Zen Hei", "AR PL New Sung"} << "AR PL New Sung" << true;
    QTest::newRow("a Ming face by its Chinese name")
        << QStringList{"文泉驿正黑", "文鼎PL新中明"} << QStringList{}
        << QStringList{"文泉驿正黑", "文鼎PL新中明"} << "文鼎PL新中明" << true;
    QTest::newRow("no Song face: the first Chinese one")
        << QStringList{"DejaVu Sans", "WenQuanYi Zen Hei", "Droid Sans Fallback"} << QStringList{}
        << QStringList{"WenQuanYi Zen Hei", "Droid Sans Fallback"} << "WenQuanYi Zen Hei" << true;
    QTest::newRow("no Chinese face: Qt's default") << QStringList{"DejaVu Sans", "DejaVu Serif"}
                                                   << QStringList{} << QStringList{} << "" << true;
}

void SongFaceTest::choice() {
    QFETCH(QStringList, families);
    QFETCH(QStringList, otherNames);
    QFETCH(QStringList, simplifiedChinese);
    QFETCH(QString, chosen);
    QFETCH(bool, asksFurther);
    int questions = 0; // each one a trip through fontconfig
    const InstalledFaces faces{families,
                               [&](const QString& name) {
                                   ++questions;
                                   return otherNames.contains(name);
                               },
                               [&] {
                                   ++questions;
                                   return simplifiedChinese;
                               }};
    QCOMPARE(ChooseSongFace(faces), chosen);
    QCOMPARE(questions > 0, asksFurther);
}

QTEST_APPLESS_MAIN(SongFaceTest)
#include "song_face_test.moc"
