// The two classes of Qt's Wayland client through which a plugin draws the
// frame of a window where the compositor leaves that to the program. Qt
// declares them in QtWaylandClient's private headers, which Debian does not
// package; they are declared here as Qt 6.4 to 6.8 declare them (the same
// in each), to link against the libQt6WaylandClient that the Wayland
// platform plugin has already loaded. Not run through moc: their meta
// objects are Qt's.
#pragma once

#include <QEventPoint>
#include <QImage>
#include <QMargins>
#include <QObject>
#include <QPointF>
#include <QStringList>

class QPaintDevice;
class QWindow;

namespace QtWaylandClient {

class QWaylandWindow;
class QWaylandInputDevice;

class QWaylandAbstractDecoration : public QObject {
    Q_OBJECT

public:
    enum MarginsType { Full, ShadowsExcluded, ShadowsOnly };

    QWaylandAbstractDecoration();
    ~QWaylandAbstractDecoration() override;

    void setWaylandWindow(QWaylandWindow* window);
    QWaylandWindow* waylandWindow() const;

    void update();
    bool isDirty() const;

    virtual QMargins margins(MarginsType marginsType = Full) const = 0;

    QWindow* window() const;
    const QImage& contentImage();

    virtual bool handleMouse(QWaylandInputDevice* inputDevice, const QPointF& local,
                             const QPointF& global, Qt::MouseButtons b,
                             Qt::KeyboardModifiers mods) = 0;
    virtual bool handleTouch(QWaylandInputDevice* inputDevice, const QPointF& local,
                             const QPointF& global, QEventPoint::State state,
                             Qt::KeyboardModifiers mods) = 0;

protected:
    virtual void paint(QPaintDevice* device) = 0;

    void setMouseButtons(Qt::MouseButtons mb);

    void startResize(QWaylandInputDevice* inputDevice, Qt::Edges edges, Qt::MouseButtons buttons);
    void startMove(QWaylandInputDevice* inputDevice, Qt::MouseButtons buttons);
    void showWindowMenu(QWaylandInputDevice* inputDevice);

    bool isLeftClicked(Qt::MouseButtons newMouseButtonState);
    bool isRightClicked(Qt::MouseButtons newMouseButtonState);
    bool isLeftReleased(Qt::MouseButtons newMouseButtonState);
};

#define QWaylandDecorationFactoryInterface_iid                                                     \
    "org.qt-project.Qt.WaylandClient.QWaylandDecorationFactoryInterface.5.4"

class QWaylandDecorationPlugin : public QObject {
    Q_OBJECT

public:
    explicit QWaylandDecorationPlugin(QObject* parent = nullptr);
    ~QWaylandDecorationPlugin() override;

    virtual QWaylandAbstractDecoration* create(const QString& key,
                                               const QStringList& paramList) = 0;
};

} // namespace QtWaylandClient
