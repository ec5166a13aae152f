#pragma once

#include <QDomDocument>
#include <QImage>

#include <chrono>

namespace devserver {

/// An SVG picture at any moment of its animation. Qt's renderer animates little, and only by the wall clock,
/// so this class plays "animate" and "animateTransform" itself: numbers in "values", blended linearly.
class Drawing
{
public:
    using Seconds = std::chrono::duration<double>;

    explicit Drawing(const QString &path);

    /// Of the longest animation.
    Seconds duration() const;
    void setTransform(const QString &groupId, const QString &transform);
    QImage frameAt(Seconds time = {});
    /// Draws the picture as it stands over all of the painter's device.
    void paint(QPainter &painter) const;

private:
    struct Animation
    {
        Animation(const QDomElement &element);
        void apply(Seconds time);

        QDomElement target;
        QString attribute;
        QString transformType;
        Seconds duration;
        bool repeats;
        QList<QList<double>> values;
        QList<double> keyTimes;
    };

    QDomDocument m_document;
    std::vector<Animation> m_animations;
};

} // namespace devserver
