#pragma once

#include <QImage>
#include <QString>

/// The pictures and sounds that travel with the application. A picture is known by its name, in C++
/// and in QML alike, and is drawn from its vector source at whatever size the screen asks for.
struct Assets
{
    using Name = QLatin1String;

    static constexpr Name ATTENDEE_ICON{"Attendee"};
    static constexpr Name PRESENTER_ICON{"Presenter"};
    static constexpr Name STATUS_BUSY{"stDoNotDisturb"};
    static constexpr Name STATUS_AWAY{"stCoffeeBreak"};
    static constexpr Name STATUS_RAISED{"stRaiseHand"};
    static constexpr Name STATUS_BORED{"stAway"};
    static constexpr Name STATUS_HAPPY{"stGood"};
    static constexpr Name STATUS_LAUGHING{"stGreat"};
    static constexpr Name STATUS_YES{"stYes"};
    static constexpr Name STATUS_NO{"stNo"};

    static constexpr Name FILETYPE_DEFAULT{"FileIcon"};
    static constexpr Name FILETYPE_DOC{"WordFileAlt"};
    static constexpr Name FILETYPE_HTML{"HTMLIcon"};
    static constexpr Name FILETYPE_IMAGE{"ImageIcon"};
    static constexpr Name FILETYPE_PDF{"PDFIcon"};
    static constexpr Name FILETYPE_PPT{"PPTFileAlt"};
    static constexpr Name FILETYPE_XLS{"XLSFileAlt"};
    static constexpr Name FILETYPE_ZIP{"ZipFile"};
    static constexpr Name FILETYPE_MUSIC{"MusicIcon"};
    static constexpr Name FILETYPE_MOVIE{"MovieIcon"};

    static constexpr Name MSG_NEW{"MessageNew"};
    static constexpr Name MSG_QUESTION{"MessageQuestion"};
    static constexpr Name MSG_ANSWERED{"MessageAnswered"};
    static constexpr Name MSG_FORWARDED{"MessageForwarded"};
    static constexpr Name MSG_LOCKED{"MessageLocked"};

    /// The tip of both cursors is the picture's top left corner.
    static constexpr Name ICON_ORANGECURSOR{"CursorOrange"};
    static constexpr Name ICON_BLUECURSOR{"CursorBlue"};
    static constexpr Name LASER_POINTER{"LaserPointer"};

    static constexpr Name BACK{"Back"};
    static constexpr Name SETTINGS{"Setting"};
    static constexpr Name DOCUMENTS{"Documents"};
    static constexpr Name EXIT{"Exit"};
    static constexpr Name LOGO{"Morlindo_NoTag"};
    static constexpr Name PLUS_SIGN{"Plus"};
    static constexpr Name X_SIGN{"Remove"};
    static constexpr Name UP_SIGN{"Up"};
    static constexpr Name ECURTAIN_BACKGROUND{"CurtainBackground"};
    static constexpr Name WAVE{"Wave"};
    static constexpr Name MUSIC_NOTE{"MusicNote"};
    static constexpr Name TRASH_CAN{"TrashCan"};
    static constexpr Name SAVE_BLUE{"Save"};
    static constexpr Name ICON_MOBILE{"Mobile"};
    static constexpr Name ICON_CLOSE{"Close"};
    static constexpr Name ICON_EMPTY{"Empty"};
    static constexpr Name ICON_PREV{"Previous"};
    static constexpr Name ICON_NEXT{"Next"};

    static bool hasImage(const QString &name);

    /// The picture, as large as fits into `bounds` with its proportions kept. A side of 0 or less sets
    /// no bound; with neither, the picture has its size at 160 dpi. An unknown name gives a null image.
    static QImage image(const QString &name, QSize bounds = {});

    /// The sound with this identifier ("DING1") as a WAV file; empty when there is none.
    static QByteArray sound(const QString &identifier);
};
