/*
 * Builds archives from a small folder tree and reads them back with libzip to check which entries
 * they hold, under what names and with what bytes. The archiver takes its input from one global
 * settings object, so a test fills that object, calls MakeZipArchive and then lists or reads the
 * result. Because the settings outlive a call, the fixture resets them before each test, and tests
 * that call repeatedly change only the fields that matter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <zip.h>

#include "core/os/VBZipBas.h"
#include "support/TempAppFolder.h"

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in the
// namespace of Qt, which these macros open if Qt was built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << list.join(u',').toStdString(); }
QT_END_NAMESPACE

namespace {

void writeFile(const QString& path, const QByteArray& data = "data data data data") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The names come back sorted, so expectations do not depend on the order in the archive. An
// archive that cannot be opened gives one marker name, which matches no expected list. The
// encryption flag reflects the last file entry looked at; folder entries are passed over.
QStringList namesIn(const QString& archive, bool* encrypted = nullptr) {
    QStringList names;
    int err = 0;
    zip_t* za = zip_open(archive.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!za)
        return {QStringLiteral("<cannot open>")};
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        names.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
        zip_stat_t st;
        if (encrypted && zip_stat_index(za, zip_uint64_t(i), 0, &st) == 0 && !names.last().endsWith(u'/'))
            *encrypted = st.encryption_method != ZIP_EM_NONE;
    }
    zip_close(za);
    names.sort();
    return names;
}

struct Zip : ::testing::Test {
    TempAppFolder app;
    // The settings and the prompt are global and would otherwise leak from one test into the next.
    // The tree holds near misses on purpose: an upper-case ending, a text file among the pictures,
    // a hidden picture and a file beside the data folder.
    void SetUp() override {
        VBZipBas::Settings() = VBZipBas::ZipSettings();
        VBZipBas::setPrompt({});
        writeFile(app.path("Placement\\lumpdata\\placement.mtk"));
        writeFile(app.path("Placement\\lumpdata\\picture\\101\\a.jpg"));
        writeFile(app.path("Placement\\lumpdata\\picture\\101\\b.JPG"));
        writeFile(app.path("Placement\\lumpdata\\picture\\102\\c.jpg"));
        writeFile(app.path("Placement\\lumpdata\\picture\\102\\note.txt"));
        writeFile(app.path("Placement\\lumpdata\\picture\\102\\.hidden.jpg"));
        writeFile(app.path("Placement\\other.txt"));
    }
    void placementSettings() {
        VBZipBas::ZipSettings& s = VBZipBas::Settings();
        s.RootFolder = app.folder() + QStringLiteral("Placement\\") + QStringLiteral(".");
        s.ArchiveName = QStringLiteral("lumpdata.zip");
        s.FileNames[0] = QStringLiteral("lumpdata\\picture\\*\\") + QStringLiteral("*.jpg");
        s.FileNames[1] = QStringLiteral("lumpdata\\") + QStringLiteral("placement.mtk");
        s.FileNames[2] = QStringLiteral("other.txt");
        // Three names are filled in but only two count, so other.txt must stay out of the archive.
        s.Count = 2;
        s.Level = '9';
    }
    QString archive() const { return app.path("Placement\\lumpdata.zip"); }
};

} // namespace

// The * in the folder part reaches both 101 and 102, and *.jpg also takes b.JPG but not the hidden
// picture. Entry names use forward slashes and start below the root.
TEST_F(Zip, PatternsGiveNamesRelativeToTheRootAndOnlyCountNamesAreUsed) {
    placementSettings();
    ASSERT_EQ(VBZipBas::MakeZipArchive(), 0);
    EXPECT_EQ(namesIn(archive()), (QStringList{"lumpdata/picture/101/a.jpg", "lumpdata/picture/101/b.JPG",
                                               "lumpdata/picture/102/c.jpg", "lumpdata/placement.mtk"}));
}

TEST_F(Zip, AFolderWithRecursionHoldsEverythingBelowIt) {
    VBZipBas::ZipSettings& s = VBZipBas::Settings();
    s.RootFolder = app.folder() + QStringLiteral("Placement");
    s.ArchiveName = app.folder() + QStringLiteral("all.zip");
    s.FileNames[0] = QStringLiteral("lumpdata\\picture");
    s.Count = 1;
    s.Recurse = 1;
    ASSERT_EQ(VBZipBas::MakeZipArchive(), 0);
    EXPECT_EQ(namesIn(app.path("all.zip")),
              (QStringList{"lumpdata/picture/", "lumpdata/picture/101/", "lumpdata/picture/101/a.jpg",
                           "lumpdata/picture/101/b.JPG", "lumpdata/picture/102/",
                           "lumpdata/picture/102/c.jpg", "lumpdata/picture/102/note.txt"}));

    // Folder entries and folder names dropped; settings stay for the next call.
    s.ArchiveName = app.folder() + QStringLiteral("flat.zip");
    s.NoDirEntries = 1;
    s.JunkDirs = 1;
    // With folder names dropped, files from different folders could share a name, so only folder
    // 102 is packed.
    s.FileNames[0] = QStringLiteral("lumpdata\\picture\\102");
    ASSERT_EQ(VBZipBas::MakeZipArchive(), 0);
    EXPECT_EQ(namesIn(app.path("flat.zip")), (QStringList{"c.jpg", "note.txt"}));
    // The same archive is written a second time: the hidden picture joins, and the two earlier
    // entries appear once, not twice.
    s.SystemHidden = 1;
    ASSERT_EQ(VBZipBas::MakeZipArchive(), 0);
    EXPECT_EQ(namesIn(app.path("flat.zip")), (QStringList{".hidden.jpg", "c.jpg", "note.txt"}));
}

// Each case starts from placementSettings again, since the one before spoiled a field. s refers to
// the global object, so it sees the restored values.
TEST_F(Zip, FailuresNeverReportSuccess) {
    VBZipBas::ZipSettings& s = VBZipBas::Settings();
    placementSettings();
    s.RootFolder = app.folder() + QStringLiteral("NoSuchFolder");
    EXPECT_NE(VBZipBas::MakeZipArchive(), 0);

    placementSettings();
    s.FileNames[0] = QStringLiteral("*.none");
    s.FileNames[1] = QStringLiteral("missing.mtk");
    EXPECT_NE(VBZipBas::MakeZipArchive(), 0);
    // When no name matches a file, no empty archive may be left behind either.
    EXPECT_FALSE(QFile::exists(archive()));

    placementSettings();
    s.ArchiveName.clear();
    EXPECT_NE(VBZipBas::MakeZipArchive(), 0);

    placementSettings();
    s.ArchiveName = QStringLiteral("no\\such\\folder\\x.zip");
    EXPECT_NE(VBZipBas::MakeZipArchive(), 0);
}

TEST_F(Zip, EncryptionAsksForAPasswordAndAnEmptyAnswerWritesNothing) {
    placementSettings();
    VBZipBas::Settings().Encrypt = 1;
    int asked = 0;
    QString answer;
    // The prompt holds answer by reference, so assigning it later changes what the next call
    // receives.
    VBZipBas::setPrompt([&](const QString& prompt, bool secret) {
        ++asked;
        EXPECT_EQ(prompt, QStringLiteral("Please Enter The Password!"));
        EXPECT_TRUE(secret);
        return answer;
    });
    EXPECT_NE(VBZipBas::MakeZipArchive(), 0);
    EXPECT_FALSE(QFile::exists(archive()));
    answer = QStringLiteral("secret");
    ASSERT_EQ(VBZipBas::MakeZipArchive(), 0);
    bool encrypted = false;
    EXPECT_EQ(namesIn(archive(), &encrypted).size(), 4);
    EXPECT_TRUE(encrypted);
    // One question for each call, not for each of the four entries.
    EXPECT_EQ(asked, 2);
    VBZipBas::setPrompt({});
}

namespace {

// Reads in pieces of 256 bytes until zip_fread gives 0 at the end or a negative value on an error.
// An archive or entry that cannot be opened gives an empty array, which fails the comparisons
// below.
QByteArray entryBytes(const QString& archive, const QString& name) {
    int err = 0;
    zip_t* za = zip_open(archive.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    QByteArray out;
    if (zip_file_t* f = zip_fopen(za, name.toUtf8().constData(), 0)) {
        char buffer[256];
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
            out.append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_close(za);
    return out;
}

} // namespace

TEST_F(Zip, LineEndAndDosNameFlagsShapeTheEntries) {
    writeFile(app.path("Placement\\readme-long.text"), "a\r\nb\nc");
    // The length is given because the content has a zero byte in the middle; without it the array
    // would stop after "x\n".
    writeFile(app.path("Placement\\pic.bin"), QByteArray("x\n\0y\r\n", 6));
    // Adding carriage returns must not double one that exists: a\r\nb\nc becomes a\r\nb\r\nc. The
    // DOS form cuts the name to eight characters and the ending to three, in upper case:
    // readme-long.text becomes README-L.TEX.
    const struct {
        qint16 crLfToLf, lfToCrLf, dos;
        const char* textName;
        QByteArray text;
        const char* binName;
    } cases[] = {{0, 0, 0, "readme-long.text", "a\r\nb\nc", "pic.bin"},
                 {1, 0, 0, "readme-long.text", "a\nb\nc", "pic.bin"},
                 {0, 1, 0, "readme-long.text", "a\r\nb\r\nc", "pic.bin"},
                 {0, 0, 1, "README-L.TEX", "a\r\nb\nc", "PIC.BIN"}};
    for (const auto& c : cases) {
        // The last case uses other entry names, so an archive left from the case before could mix
        // old entries with new ones.
        QFile::remove(archive());
        VBZipBas::ZipSettings& s = VBZipBas::Settings();
        s = VBZipBas::ZipSettings();
        s.RootFolder = app.folder() + QStringLiteral("Placement\\.");
        s.ArchiveName = QStringLiteral("lumpdata.zip");
        s.FileNames[0] = QStringLiteral("readme-long.text");
        s.FileNames[1] = QStringLiteral("pic.bin");
        s.Count = 2;
        s.CrLfToLf = c.crLfToLf;
        s.LfToCrLf = c.lfToCrLf;
        s.ForceDos = c.dos;
        ASSERT_EQ(VBZipBas::MakeZipArchive(), 0) << c.textName;
        EXPECT_EQ(entryBytes(archive(), QString::fromLatin1(c.textName)), c.text) << c.textName;
        EXPECT_EQ(entryBytes(archive(), QString::fromLatin1(c.binName)), QByteArray("x\n\0y\r\n", 6)) << "binary stays";
    }
}
