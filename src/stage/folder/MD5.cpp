/*
 * Digests text as one byte per UTF-16 unit, not as UTF-8.
 */
#include "stage/folder/MD5.h"

#include <QCryptographicHash>

QString MD5::hash(const QString &text)
{
    QByteArray bytes;
    for (const QChar character : text) {
        // U+0141 leaves 0x41, so it hashes like "A".
        bytes.append(static_cast<char>(character.cell()));
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
