// Choosing the Song face the window's texts are drawn in.
#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

namespace morvath {

// What the font database says of the installed faces, asked only as far as
// the choice needs: a face that is not installed costs a trip through
// fontconfig's substitution rules.
struct InstalledFaces {
    QStringList families;                             // as the desktop lists them
    std::function<bool(const QString&)> hasOtherName; // a listed face's other name
    std::function<QStringList()> simplifiedChinese;   // the faces that cover it
};

// The Song face the layout was drawn in, or the nearest Song/Ming face
// installed, or else any face that covers Simplified Chinese; empty when
// there is none, and Qt's default face stands in.
QString ChooseSongFace(const InstalledFaces& faces);

// Song at a size and weight, in the face chosen once for this desktop.
QFont SongFont(qreal points, bool bold);

} // namespace morvath
