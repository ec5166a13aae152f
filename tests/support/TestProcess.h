#pragma once

#include <QString>

/// Readies a test or benchmark process to run with no display. Call it before the application is made.
void prepareTestProcess();

/// The absolute path of a file of the source tree, such as "tests/screen/captures/index.json".
QString sourcePath(const QString &relativePath);

/// The contents of a file of the source tree.
QByteArray readSourceFile(const QString &relativePath);
