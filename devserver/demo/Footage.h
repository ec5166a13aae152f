#pragma once

#include <QFile>
#include <QSize>

#include <chrono>
#include <stdexcept>

/// What the studio and the server must agree on about the files that the one makes and the other plays.
namespace devserver::footage {

constexpr int SLIDE_COUNT = 4;
constexpr QSize DESKTOP_SIZE(1024, 768);
constexpr std::chrono::milliseconds DESKTOP_FRAME_TIME(125);

/// Throws std::runtime_error when the file cannot be read.
inline QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + path.toStdString());
    }
    return file.readAll();
}

} // namespace devserver::footage
