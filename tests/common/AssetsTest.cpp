/*
 * Checks that packaged pictures and sounds can be found by name, are distinct, and scale within
 * limits. The picture names are read from the header's source text, while the sound identifiers
 * are listed here and need a new entry by hand.
 */
#include "common/Assets.h"

#include "common/Tools.h"
#include "support/Printers.h"
#include "support/TestProcess.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Assets, EveryNamedPictureIsPackagedAndLooksUnlikeTheOthers)
{
    const QString header = QString::fromUtf8(readSourceFile(u"src/common/Assets.h"_s));
    QList<QImage> seen;
    // The pattern contains a bracket followed by a quote, which would end a plain raw string
    // early; the "re" delimiter prevents that.
    for (const auto &constant : QRegularExpression(uR"re(Name \w+\{"(\w+)"\})re"_s).globalMatch(header)) {
        const QImage image = Assets::image(constant.captured(1), {48, 48});
        EXPECT_FALSE(image.isNull() || seen.contains(image)) << constant.captured(1).toStdString();
        seen.append(image);
    }
    // Without this the test would pass if the pattern stopped matching the header and the loop
    // never ran.
    EXPECT_FALSE(seen.isEmpty());
}

TEST(Assets, DrawsAPictureToFitItsBounds)
{
    EXPECT_EQ(Assets::image(Assets::EXIT).size(), QSize(24, 24));
    // The logo is four times as wide as high, so 480 by 480 yields 480 by 120. A width of 0 sets
    // no limit: a height of 20 alone gives 80 by 20. Huge bounds stop at 4096.
    EXPECT_EQ(Assets::image(Assets::LOGO, {480, 480}).size(), QSize(480, 120));
    EXPECT_EQ(Assets::image(Assets::LOGO, {0, 20}).size(), QSize(80, 20));
    EXPECT_EQ(Assets::image(Assets::LOGO, {1'000'000, 1'000'000}).width(), 4096);
    EXPECT_TRUE(Assets::image(u"Missing"_s).isNull());
    EXPECT_TRUE(Assets::image(u"sounds/../Exit"_s).isNull());
}

TEST(Assets, HasADistinctSoundForEachIdentifier)
{
    QSet<QByteArray> sounds;
    for (const char *id : {"SOUND_SUCCESS", "SOUND_FAILED", "SOUND_PRESENCE_MANAGER", "SOUND_QNASTART",
                           "USER_ENTER_EXIT", "DING1", "DING2", "OPEN_TAB", "STATUS", "COUNTDOWN", "PROJ"}) {
        const QByteArray sound = Assets::sound(QString::fromLatin1(id));
        // RIFF is the opening of a WAV file, so this also catches an identifier that maps to some
        // other kind of data.
        EXPECT_TRUE(sound.startsWith("RIFF") && !sounds.contains(sound)) << id;
        sounds.insert(sound);
    }
    EXPECT_TRUE(Assets::sound(u"DING3"_s).isEmpty());
}

TEST(Assets, AFilesIconFollowsItsExtension)
{
    // Case and a leading dot are ignored, but "tar.gz" is not cut down to its last part and gets
    // the default icon.
    const std::pair<QString, QString> cases[] = {
        {u".PDF"_s, Assets::FILETYPE_PDF},    {u"Docx"_s, Assets::FILETYPE_DOC},
        {u"wmv"_s, Assets::FILETYPE_MUSIC},   {u"tar.gz"_s, Assets::FILETYPE_DEFAULT},
        {u"txt"_s, Assets::FILETYPE_DEFAULT}, {QString(), Assets::FILETYPE_DEFAULT},
    };
    for (const auto &[extension, icon] : cases) {
        EXPECT_EQ(Tools::getFileTypeIcon(extension), icon) << extension.toStdString();
    }
}
