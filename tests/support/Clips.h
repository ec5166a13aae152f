#pragma once

#include <QImage>
#include <QTemporaryDir>

/// A folder of media files that ffmpeg makes for a test.
///
///     clips.make("talk.flv", Clips::tone(400, 2) + Clips::colour("red", 2) + "-c:a mp3 -c:v flv");
class Clips
{
public:
    /// The height of every tone's wave.
    static constexpr double TONE_LEVEL = 0.5;

    // Inputs, as arguments of ffmpeg.
    /// A tone that is `pitch` hertz in the first second and rises by `rise` with each further one.
    static QString tone(int pitch, double seconds, int rise = 0);
    static QString colour(const char *name, double seconds, QSize size = {160, 120});

    /// Runs ffmpeg with the arguments, and returns the path of the file that it made.
    QString make(const QString &name, const QString &arguments) const;
    QByteArray read(const QString &name) const;
    void write(const QString &name, const QByteArray &contents) const;
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

/// Whether the pixel has the colour, as nearly as it survives compression.
bool hasColour(const QImage &image, QPoint pixel, const QColor &colour);
/// The same for the middle of the image.
bool hasColour(const QImage &image, const QColor &colour);
