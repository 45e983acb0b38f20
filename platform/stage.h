#pragma once

// The drawing area: one widget that owns the pictures (which are no widgets), keeps
// their stacking order, paints them and routes the mouse to them. Child widgets
// (buttons, edit fields, the status bar) always lie above every picture.
//
// Mouse routing: a press goes to the topmost visible picture whose rectangle holds
// the pointer, see-through pixels included, passing over pictures that let the
// mouse through. A left press captures the mouse for
// that picture: every event goes to it, in its own coordinates, until the left
// button is released; losing the capture (the window is deactivated or hidden, or
// a move arrives without the left button) delivers a release at once. Without a
// capture, moves and releases go to the topmost visible picture under the pointer.

#include "platform/picture.h"

#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

class Stage : public QWidget {
    Q_OBJECT
public:
    explicit Stage(QWidget *parent = nullptr);
    ~Stage() override;

    // Adds a picture above all existing ones; pictures live as long as the stage.
    Picture &addPicture(const QString &name, const QRect &geometry, bool transparent = false);

    Picture *picture(const QString &name) const;
    // Bottom first.
    const std::vector<Picture *> &stackingOrder() const { return m_order; }
    Picture *pictureAt(const QPoint &pos) const;
    Picture *capturedPicture() const { return m_captured; }

    // For pictures.
    // What the stage shows inside `rect` changed.
    void invalidate(const QRect &rect);
    // A picture moved without changing its pixels: it showed something inside `from`
    // and now inside `to`.
    void invalidateMove(const QRect &from, const QRect &to);
    // Paints every invalid area at once, delivering no other event; `rect` then shows
    // the pictures as they are now.
    void repaintArea(const QRect &rect);
    void raise(Picture &picture);
    void lower(Picture &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    void releaseCapture();
    static void deliver(Picture &picture, const Picture::MouseHandler &handler,
                        Qt::MouseButton button, const QPoint &stagePos);

    std::vector<std::unique_ptr<Picture>> m_pictures;
    std::vector<Picture *> m_order;
    // Invalidated and not painted since: only there may the screen differ from the
    // pictures.
    QRegion m_stale;
    Picture *m_captured = nullptr;
    QPoint m_lastPos;
};

} // namespace platform
