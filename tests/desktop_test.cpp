// The platform chosen for each desktop, from the environment its session
// sets, as real sessions set it.
#include "morvath/desktop.h"

#include <QProcessEnvironment>
#include <QTest>

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void platform_data();
    void platform();
};

void DesktopTest::platform_data() {
    QTest::addColumn<QString>("desktop"); // XDG_CURRENT_DESKTOP
    QTest::addColumn<bool>("wayland");    // WAYLAND_DISPLAY set
    QTest::addColumn<bool>("x11");        // DISPLAY set (XWayland, in a Wayland session)
    QTest::addColumn<QString>("given");   // QT_QPA_PLATFORM
    QTest::addColumn<QString>("chosen");
    // GNOME's Wayland session, as each distribution names it: through XWayland.
    for (const char* gnome : {"GNOME", "ubuntu:GNOME", "GNOME-Classic:GNOME", "pop:GNOME",
                              "Zorin:GNOME", "Budgie:GNOME", "gnome"})
        QTest::newRow(gnome) << gnome << true << true << ""
                             << "xcb";
    // Desktops that frame Wayland windows themselves, or that are X11 only:
    // Qt's own choice.
    for (const char* other : {"KDE", "sway", "Hyprland", "COSMIC", "Unity", "X-Cinnamon", "MATE",
                              "XFCE", "LXQt", "weston", "NotGNOME", "GNOMEish", ""})
        QTest::newRow(qPrintable(QStringLiteral("other: ") + other)) << other << true << true << ""
                                                                     << "";
    QTest::newRow("GNOME without XWayland") << "GNOME" << true << false << ""
                                            << "";
    QTest::newRow("GNOME on X11") << "GNOME" << false << true << ""
                                  << "";
    QTest::newRow("GNOME, a platform named outright") << "GNOME" << true << true << "wayland"
                                                      << "";
    QTest::newRow("GNOME, xcb named outright") << "ubuntu:GNOME" << true << true << "xcb"
                                               << "";
    QTest::newRow("GNOME, an empty platform is none") << "GNOME" << true << true << ""
                                                      << "xcb";
}

void DesktopTest::platform() {
    QFETCH(QString, desktop);
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(QString, given);
    QFETCH(QString, chosen);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), wayland ? "wayland" : "x11");
    if (wayland)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    if (x11)
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), given);
    QCOMPARE(morvath::PlatformFor(environment), chosen);
}

QTEST_GUILESS_MAIN(DesktopTest)
#include "desktop_test.moc"
