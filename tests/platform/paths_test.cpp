// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A '/' is appended only when the path lacks one; an empty path becomes just "/".
TEST(Paths, TrailingSeparatorIsAddedOnce) {
    EXPECT_EQ(IncludeTrailingBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(IncludeTrailingBackslash(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    EXPECT_EQ(IncludeTrailingBackslash(QString()), QStringLiteral("/"));
}

// Backslashes count as separators and each part is matched against the disk ignoring case,
// non-ASCII letters (Ä to ä) included. A part that does not exist is kept as written after the
// corrected parts before it, so "sound\missing\x.wav" becomes "Sound/missing/x.wav"; a trailing
// backslash becomes a trailing '/'.
TEST(Paths, NamesWrittenWindowsStyleFindTheFileInAnyCase) {
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Sound/stereo")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Sound/mono")));
    for (const QString& name :
         {QStringLiteral("Sound/stereo/bysorl.wav"), QStringLiteral("Sound/mono/älg.wav"),
          QStringLiteral("Sound/mono/Boo.wav")}) {
        // The files are created empty; only their names are looked up.
        QFile f(root + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    const struct {
        QString written;
        QString found;
    } cases[] = {
        {QStringLiteral("Sound/stereo\\bysorl.wav"), QStringLiteral("Sound/stereo/bysorl.wav")},
        {QStringLiteral("sound\\STEREO\\BySorl.WAV"), QStringLiteral("Sound/stereo/bysorl.wav")},
        {QStringLiteral("Sound/mono\\ÄLG.wav"), QStringLiteral("Sound/mono/älg.wav")},
        {QStringLiteral("Sound/mono/boo.wav"), QStringLiteral("Sound/mono/Boo.wav")},
        {QStringLiteral("Sound\\Mono\\"), QStringLiteral("Sound/mono/")},
        {QStringLiteral("sound\\missing\\x.wav"), QStringLiteral("Sound/missing/x.wav")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePath(root + c.written), root + c.found) << c.written.toStdString();
    }
}
