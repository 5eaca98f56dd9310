#include "song_face.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>

namespace morvath {
namespace {

// The Song faces the layout was drawn in or nearest to it, best first, each
// by the names a desktop lists it under: a Chinese one lists faces by their
// Chinese names, others by their English ones.
constexpr const char* kSongFaces[] = {"宋体",
                                      "SimSun",
                                      "新宋体",
                                      "NSimSun",
                                      "文鼎ＰＬ简报宋",
                                      "AR PL SungtiL GB",
                                      "Noto Serif CJK SC",
                                      "文鼎PL简中明",
                                      "AR PL UMing CN"};

// Whether a face's name says it is a Song (Ming) face, in Chinese or English.
bool NamedLikeSong(const QString& family) {
    for (const char* word : {"宋", "明", "Song", "Sung", "Ming", "Serif"})
        if (family.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// How much wider the engine draws a character it emboldens, in pixels.
// DirectWrite widens by a fraction of a pixel, so it is measured there;
// FreeType's synthetic bold does not widen at all, and finding that out
// would cost two font engines a size.
qreal EmboldenedWidening([[maybe_unused]] const QFont& bold) {
#ifdef Q_OS_WIN
    QFont regular = bold;
    regular.setBold(false);
    const QString han = QStringLiteral("宋");
    return std::clamp<qreal>(QFontMetricsF(bold).horizontalAdvance(han) -
                                 QFontMetricsF(regular).horizontalAdvance(han),
                             0, 1);
#else
    return 0;
#endif
}

QString SongFamily() {
    static const QString family = ChooseSongFace({
        QFontDatabase::families(),
        [](const QString& name) { return QFontDatabase::hasFamily(name); },
        [] { return QFontDatabase::families(QFontDatabase::SimplifiedChinese); },
    });
    return family;
}

} // namespace

QString ChooseSongFace(const InstalledFaces& faces) {
    for (const char* name : kSongFaces)
        if (faces.families.contains(QString::fromUtf8(name)))
            return QString::fromUtf8(name);
    // The list names each face in the desktop's language (文鼎ＰＬ简报宋
    // under zh_CN for AR PL SungtiL GB); its other names are aliases.
    for (const char* name : kSongFaces)
        if (faces.hasOtherName(QString::fromUtf8(name)))
            return QString::fromUtf8(name);
    const QStringList chinese = faces.simplifiedChinese();
    for (const QString& name : chinese)
        if (NamedLikeSong(name))
            return name;
    return chinese.isEmpty() ? QString() : chinese.first();
}

QFont SongFont(qreal points, bool bold) {
    QFont font(SongFamily());
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Unhinted glyphs look the same at these sizes and load markedly faster.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Song faces have no bold of their own. Emboldened on a Chinese desktop,
    // each character grows one pixel wider, and the layout was drawn so.
    // Qt's engines embolden by less: the rest of the pixel is added as
    // spacing.
    if (bold && !QFontDatabase::bold(font.family(), QStringLiteral("Bold")))
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1 - EmboldenedWidening(font));
    return font;
}

} // namespace morvath
