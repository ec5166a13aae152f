// Writes each vector to a file in the given folder, for the fuzzer to start from.

#include "platform/rtmp/Vectors.h"

#include <QDir>

int main(int argc, char **argv)
{
    const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
    folder.mkpath(QStringLiteral("."));
    for (int number = 0; const WireVector &vector : WireVector::all()) {
        QFile file(folder.filePath(QString::number(++number)));
        if (!file.open(QIODevice::WriteOnly) || file.write(vector.bytes) < 0) {
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
