/*
 * Renders an SVG at a chosen time by rewriting its document. The constructor takes the animation
 * elements out of the document and keeps each as an Animation with a handle on the element it
 * changes. frameAt() lets each of them set its attribute for that time, then paint() renders the
 * document as it stands. The changes stay in the document, so a later paint() shows the last time
 * asked for.
 */
#include "devserver/demo/studio/Drawing.h"

#include "devserver/demo/Footage.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace devserver {

namespace {

QList<double> numbersIn(const QString &text, QChar separator)
{
    QList<double> numbers;
    for (const QString &number : text.split(separator, Qt::SkipEmptyParts)) {
        numbers.append(number.toDouble());
    }
    return numbers;
}

} // namespace

// The element must still be in the document here, as its parent becomes the target. Only plain
// seconds are understood: "4s" gives 4, while "500ms" leaves "500m", which reads as 0 and is
// refused below. Whatever repeatCount says, its presence means repeating without end.
Drawing::Animation::Animation(const QDomElement &element)
    : target(element.parentNode().toElement())
    , attribute(element.attribute(u"attributeName"_s))
    , transformType(element.attribute(u"type"_s))
    , duration(element.attribute(u"dur"_s).remove(u's').toDouble())
    , repeats(element.hasAttribute(u"repeatCount"_s))
    , keyTimes(numbersIn(element.attribute(u"keyTimes"_s), u';'))
{
    // Semicolons part the key frames, spaces the numbers within one.
    for (const QString &value : element.attribute(u"values"_s).split(u';')) {
        values.append(numbersIn(value, u' '));
    }
    if (keyTimes.isEmpty()) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Without keyTimes the frames are spread evenly: three values get 0, 0.5 and 1. A
            // single value divides zero by zero here, but the check below refuses it.
            keyTimes.append(static_cast<double>(i) / static_cast<double>(values.size() - 1));
        }
    }
    // apply() relies on this: at least two frames, a time for each, and a duration it can divide
    // by.
    if (values.size() < 2 || keyTimes.size() != values.size() || duration <= Seconds(0)) {
        throw std::runtime_error("Cannot play the animation in line " + std::to_string(element.lineNumber()));
    }
}

void Drawing::Animation::apply(Seconds time)
{
    // A repeating animation starts over; any other holds its last frame.
    const double progress = repeats ? std::fmod(time / duration, 1) : std::min(time / duration, 1.0);
    // The search leaves out the first and last key times, so `to` has a frame before it and never
    // passes the last one. With times 0, 0.5 and 1, a progress of 0.75 gives `to` = 2 and a share
    // of 0.5.
    const qsizetype to =
        std::lower_bound(keyTimes.begin() + 1, keyTimes.end() - 1, progress) - keyTimes.begin();
    const double share = (progress - keyTimes[to - 1]) / (keyTimes[to] - keyTimes[to - 1]);

    QStringList numbers;
    for (qsizetype i = 0; i < values[to].size(); ++i) {
        // A number that the earlier frame lacks counts as 0.
        numbers.append(QString::number(std::lerp(values[to - 1].value(i), values[to][i], share), 'f'));
    }
    const QString value = numbers.join(u' ');
    target.setAttribute(attribute, transformType.isEmpty() ? value : u"%1(%2)"_s.arg(transformType, value));
}

Drawing::Drawing(const QString &path)
{
    if (!m_document.setContent(footage::read(path))) {
        throw std::runtime_error(path.toStdString() + " is not well-formed.");
    }
    for (const QString &tag : {u"animate"_s, u"animateTransform"_s}) {
        // The list follows the document.
        for (const QDomNodeList elements = m_document.elementsByTagName(tag); !elements.isEmpty();) {
            const QDomElement element = elements.at(0).toElement();
            // The Animation finds its parent first, and only then is the element removed. Removal
            // also shrinks the live list, so the loop moves on by taking the first element each
            // time.
            m_animations.emplace_back(element).target.removeChild(element);
        }
    }
}

Drawing::Seconds Drawing::duration() const
{
    // A picture without animations needs its own answer, as the maximum of an empty range is
    // undefined.
    return m_animations.empty() ? Seconds(0)
                                : std::ranges::max(m_animations, {}, &Animation::duration).duration;
}

void Drawing::setTransform(const QString &groupId, const QString &transform)
{
    // QDomDocument::elementById() finds nothing in Qt's XML module, so the groups are searched by
    // attribute.
    const QDomNodeList groups = m_document.elementsByTagName(u"g"_s);
    for (int i = 0; i < groups.size(); ++i) {
        if (QDomElement group = groups.at(i).toElement(); group.attribute(u"id"_s) == groupId) {
            group.setAttribute(u"transform"_s, transform);
        }
    }
}

QImage Drawing::frameAt(Seconds time)
{
    for (Animation &animation : m_animations) {
        animation.apply(time);
    }
    const QDomElement root = m_document.documentElement();
    // Width and height must be plain integers; with a unit, as in "640px", they would read as 0.
    QImage frame(root.attribute(u"width"_s).toInt(), root.attribute(u"height"_s).toInt(),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    paint(painter);
    return frame;
}

void Drawing::paint(QPainter &painter) const
{
    QSvgRenderer(m_document.toByteArray(-1)).render(&painter);
}

} // namespace devserver
