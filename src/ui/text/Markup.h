#pragma once

#include <QColor>
#include <QString>

/// The one filter between other people's markup and the screen.
namespace markup {

struct Options
{
    bool smileys = false;
    bool preserveWhitespace = false;
    /// Lets `<img src="Name">` show a packaged picture. Only for the client's own texts.
    bool packagedImages = false;
    /// The height of smileys and pictures, in pixels.
    int imageHeight = 16;
    /// Pixels for each unit of a font size that the markup names.
    double fontScale = 1;
    QColor linkColor = QColor();
    /// When valid, text colours that could not be read on it are shaded until they can.
    QColor background = QColor();
};

/// Rich text for Qt that holds only paragraphs, line breaks, bold, italic, underline, fonts, spans, list
/// items and http, https and mailto links, and that fetches nothing. Other elements leave only their text.
/// Ill-formed markup is shown character by character.
QString toRichText(const QString &source, const Options &options = {});

/// The source if it is well-formed, else escaped. Someone's text passes through this before it is set into
/// a frame of the client's own markup, so that it can neither close that frame nor expose it.
QString wellFormed(const QString &source);

/// The words alone, as a screen reader should speak them.
QString toPlainText(const QString &source);

} // namespace markup
