/*
 * Turns one entry of index.json, and the files that share its name as a stem, into a Capture. Both
 * names() and load() read the index afresh, so its keys alone decide which captures there are.
 * meanError() then measures how far a drawn picture is from a recorded one.
 */
#include "screen/Capture.h"

#include "support/TestProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

QJsonObject captureIndex()
{
    return QJsonDocument::fromJson(readSourceFile(u"tests/screen/captures/index.json"_s)).object();
}

} // namespace

QStringList Capture::names()
{
    return captureIndex().keys();
}

Capture Capture::load(const QString &name)
{
    const QJsonObject facts = captureIndex().value(name).toObject();
    const QString stem = u"tests/screen/captures/"_s + name;
    const QJsonArray hotSpot = facts[u"cursorHotspot"].toArray();

    Capture capture;
    capture.settings = {QSize(facts[u"width"].toInt(), facts[u"height"].toInt()), facts[u"bpp"].toInt(),
                        facts[u"tight"].toBool()};
    capture.messages = devserver::parseScreenRecording(readSourceFile(stem + u".rfb"_s));
    // QImage's == compares the format too, so an exact comparison needs a known one here.
    capture.picture = QImage(sourcePath(stem + u".png"_s)).convertToFormat(QImage::Format_RGB32);
    capture.tolerance = facts[u"tolerance"].toDouble();
    capture.cursor = QImage(sourcePath(stem + u".cursor.png"_s));
    capture.cursorHotSpot = {hotSpot[0].toInt(), hotSpot[1].toInt()};
    // An absent key leaves the optional empty, which is not the same as update 0.
    if (facts.contains(u"historyUpdate")) {
        capture.historyUpdate = facts[u"historyUpdate"].toInt();
    }
    for (size_t i = 0; i < capture.tightStatus.size(); ++i) {
        if (const QString path = stem + u".stream%1"_s.arg(i); QFile::exists(sourcePath(path))) {
            capture.tightStatus[i] = readSourceFile(path);
        }
    }
    return capture;
}

double meanError(const QImage &actual, const QImage &expected)
{
    // Infinity exceeds any finite tolerance, so a picture that failed to load can't pass, and the
    // division below never meets a zero area.
    if (actual.size() != expected.size() || actual.isNull()) {
        return std::numeric_limits<double>::infinity();
    }
    double sum = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            sum +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return sum / (3.0 * actual.width() * actual.height());
}
