#pragma once

#include "stage/notes/NotesPageText.h"

#include <QStringView>
#include <QVarLengthArray>

/// The formats of the notes: the attributes of the text-field form and the declarations of the web form that
/// stand for them, as the one walk from the stored markup to the page takes them.
namespace notesPage {

/// An attribute of the text-field form and the declaration that stands for it under each set of names.
struct Format
{
    enum class Kind { Plain, Quoted, Pixels };

    QStringView attribute;
    QStringView compactProperty;
    QStringView fullProperty;
    Kind kind;
};

/// An attribute of the text-field form, as a view of the markup as read and what the first conversion drops
/// from it: a value from a declaration loses its unit or its quotation marks.
struct Attribute
{
    QStringView name;
    QStringView value;
    Format::Kind dropped = Format::Kind::Plain;
};
using Attributes = QVarLengthArray<Attribute, 4>;

/// In the order in which the declarations are made.
inline constexpr Format FORMATS[] = {
    {u"ALIGN", u"ta", u"text-align", Format::Kind::Plain},
    {u"FACE", u"ff", u"font-family", Format::Kind::Quoted},
    {u"SIZE", u"fs", u"font-size", Format::Kind::Pixels},
    {u"COLOR", u"c", u"color", Format::Kind::Plain},
    {u"LETTERSPACING", u"ls", u"letter-spacing", Format::Kind::Pixels},
};

/// The declarations of the compact names become attributes of the text-field form. The style views the
/// markup as read, and so do the values that it gives.
void styleToAttributes(Attributes &attributes, QStringView style);

/// The format that an attribute of the text-field form stands for in the web form, if any.
const Format *formatOfAttribute(QStringView name);

/// Appends an attribute's value as the text-field form takes it, escaped. That form is written out without
/// line feeds and read again, which makes every other space a plain one.
void appendValue(PageText &output, const Attribute &attribute);

} // namespace notesPage
