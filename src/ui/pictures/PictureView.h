#pragma once

#include <QImage>
#include <QQuickPaintedItem>

/// Shows a picture that C++ holds, smoothly scaled with its proportions kept. Its implicit size is the
/// picture's.
class PictureView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY imageChanged)
    /// Whether the picture covers the item and loses its edges, where it would otherwise fit inside.
    Q_PROPERTY(bool cropped MEMBER m_cropped NOTIFY lookChanged)
    Q_PROPERTY(double radius MEMBER m_radius NOTIFY lookChanged)
    Q_PROPERTY(bool leftAligned MEMBER m_leftAligned NOTIFY lookChanged)

public:
    explicit PictureView(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    bool isEmpty() const { return m_image.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void imageChanged();
    void lookChanged();

protected:
    void alignLeft() { m_leftAligned = true; }

private:
    QImage m_image;
    bool m_cropped = false;
    double m_radius = 0;
    bool m_leftAligned = false;
};
