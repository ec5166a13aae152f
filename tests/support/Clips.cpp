/*
 * Builds ffmpeg arguments for test media, runs the program, and reads or writes files in the
 * temporary folder. Failing to make or write a file ends the test program, as no test could go on
 * without it.
 */
#include "support/Clips.h"

#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

QString Clips::tone(int pitch, double seconds, int rise)
{
    // The trailing space lets inputs be joined with +. With pitch 400 and rise 100 the second
    // second sounds at 500 hertz.
    return u"-f lavfi -i aevalsrc=%1*sin(2*PI*(%2+%3*floor(t))*t):d=%4 "_s.arg(TONE_LEVEL)
        .arg(pitch)
        .arg(rise)
        .arg(seconds);
}

QString Clips::colour(const char *name, double seconds, QSize size)
{
    return u"-f lavfi -i color=%1:s=%2x%3:r=20:d=%4 "_s.arg(QLatin1StringView(name))
        .arg(size.width())
        .arg(size.height())
        .arg(seconds);
}

QString Clips::make(const QString &name, const QString &arguments) const
{
    QString path = m_folder.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    // The path is added after the splitting, so a blank in it does not break it into two
    // arguments.
    if (QProcess::execute(u"ffmpeg"_s, QProcess::splitCommand(u"-nostdin -v error -y "_s + arguments) << path)
        != 0) {
        qFatal("ffmpeg cannot make %s", qPrintable(name));
    }
    return path;
}

QByteArray Clips::read(const QString &name) const
{
    QFile file(m_folder.filePath(name));
    // A file that cannot be opened reads as empty, without an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Clips::write(const QString &name, const QByteArray &contents) const
{
    QFile file(m_folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        qFatal("Cannot write %s", qPrintable(name));
    }
}

bool hasColour(const QImage &image, QPoint pixel, const QColor &colour)
{
    constexpr int TOLERANCE = 24;
    if (!image.valid(pixel)) {
        return false;
    }
    const QColor found = image.pixelColor(pixel);
    // The channel that is furthest off decides.
    return std::max({std::abs(found.red() - colour.red()), std::abs(found.green() - colour.green()),
                     std::abs(found.blue() - colour.blue())})
           <= TOLERANCE;
}

bool hasColour(const QImage &image, const QColor &colour)
{
    return hasColour(image, image.rect().center(), colour);
}
