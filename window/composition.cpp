#include "composition.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
// imm.h needs windows.h before it.
#include <imm.h>
#endif

namespace morvath {

void EndComposition([[maybe_unused]] QWidget* window) {
    QGuiApplication::inputMethod()->reset();
#ifdef Q_OS_WIN
    // Qt cancels a composition it has heard of. Under Wine an X input method
    // (fcitx, through Wine's bridge) composes in a window of its own, and Qt
    // never hears of it; nor has the window an input context while a button
    // has the focus. The window's default context is taken for the moment
    // it takes to cancel the composition, which Wine passes on to the input
    // method as a reset; then the window has the context it had.
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    const HIMC previous = ImmAssociateContext(hwnd, nullptr);
    ImmAssociateContextEx(hwnd, nullptr, IACE_DEFAULT);
    if (const HIMC context = ImmGetContext(hwnd)) {
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmReleaseContext(hwnd, context);
    }
    ImmAssociateContext(hwnd, previous);
#endif
}

} // namespace morvath
