// What an input method was still composing, dropped.
#pragma once

class QWidget;

namespace morvath {

// Drops what an input method was still composing for `window`: a syllable
// left unconverted when a button was clicked, whose candidates would
// otherwise stay open and be typed into the next box as a character (jia,
// then the 1 of "15", made 加).
void EndComposition(QWidget* window);

} // namespace morvath
