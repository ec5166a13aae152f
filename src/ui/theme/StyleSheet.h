#pragma once

#include <QColor>
#include <QString>

/// The colours that C++ looks up by name, and the rules that keep text readable on any colour.
/// The sizes and colours of the skins are in Style.qml.
namespace stylesheet {

/// The style "nameColor" + role: a name in the users list.
QColor nameColor(int role);
/// The style "NoticeColor" + id: a room notice in the chat.
QColor noticeColor(const QString &noticeId);
/// The style "voteColor" + number: a poll's choice, counted from 1. The eight colours repeat.
QColor voteColor(int number);

/// From 1 for equal colours to 21 for black and white, as the web's accessibility guidelines count it.
double contrast(const QColor &one, const QColor &other);
/// Light or dark, whichever reads better on the background.
QColor textColorOn(const QColor &background);
/// The colour itself if text in it reads well on the background, else the nearest shade that does.
QColor readableOn(const QColor &color, const QColor &background);
/// The same for a symbol or a control's edge, which needs less contrast than text.
QColor visibleOn(const QColor &color, const QColor &background);

} // namespace stylesheet
