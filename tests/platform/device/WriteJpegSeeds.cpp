// Writes the inputs that the JPEG fuzzer starts from, to the folder given: JPEGs of each kind behind the two
// bytes that choose a clip and a box.

#include "support/PictureSamples.h"

#include <QDir>
#include <QFile>

namespace {

bool write(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    using samples::Kind;
    const QImage colour = samples::ramps({48, 40});
    const QList<std::pair<QString, QByteArray>> seeds{
        {QStringLiteral("baseline"), samples::encode(colour, Kind::Baseline)},
        {QStringLiteral("progressive"), samples::encode(colour, Kind::Progressive)},
        {QStringLiteral("grey"),
         samples::encode(colour.convertToFormat(QImage::Format_Grayscale8), Kind::Progressive)},
        {QStringLiteral("scan-bomb"), samples::scanBomb({32, 32}, 40)},
    };
    // A clip at the frame's corner and one inside it; boxes of nothing, of an eighth and of the whole.
    const QByteArray choices[] = {QByteArray("\xf0\x00", 2), QByteArray("\x35\x21", 2),
                                  QByteArray("\x7a\x33", 2)};
    for (const auto &[name, jpeg] : seeds) {
        for (const QByteArray &choice : choices) {
            if (!write(folder, name + QString::number(&choice - choices), choice + jpeg)) {
                return 1;
            }
        }
    }
    return 0;
}
