// "data.zip" of the web transfer read back with minizip's reader and with the unzip tool.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "TestFiles.h"
#include "WebDataZip.h"

namespace zv::web_data_zip {
namespace {

struct Entry {
    QString name;
    QByteArray content;
    // ZIP method number of the entry: 0 is stored, 8 (Z_DEFLATED) is deflated.
    int method = 0;
};

// Every entry of the archive in stored order.
std::vector<Entry> ReadZip(const QString& path) {
    std::vector<Entry> entries;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    // An archive that cannot be opened gives an empty list, which the caller's check of the size
    // turns into a failure.
    if (zip == nullptr) return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[256] = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        Entry entry{QString::fromUtf8(name), {}, static_cast<int>(info.compression_method)};
        // An entry that cannot be opened is still listed, with empty content, so the comparison of
        // contents shows it.
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            char buffer[4096];
            // The call returns the bytes read, 0 at the end and a negative number on an error, so
            // both end the loop.
            for (int read = unzReadCurrentFile(zip, buffer, sizeof buffer); read > 0;
                 read = unzReadCurrentFile(zip, buffer, sizeof buffer))
                entry.content.append(buffer, read);
            unzCloseCurrentFile(zip);
        }
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

class WebDataZipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = test::MakeTempFolder("sqlimport");
        for (const char* entry : kWebZipEntryNames) {
            const QString name = QString::fromLatin1(entry).mid(1);
            // Large enough that deflate has something to do, different per file.
            QByteArray content = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<NewDataSet>\r\n";
            for (int i = 0; i < 200; ++i)
                content += "  <Table><Name>" + name.toUtf8() + QByteArray::number(i) + "</Name></Table>\r\n";
            test::WriteFile(m_folder + "/" + name, content + "</NewDataSet>\r\n");
        }
        m_zip = m_folder + "/data.zip";
    }
    QString m_folder;
    QString m_zip;
};

// The leading slash belongs to the stored name. It also lets the tests build a path as folder +
// name without a separator of their own.
const QStringList kOrder{"/Tbl_User.xml",
                         "/Tbl_Stichwort.xml",
                         "/Tbl_Object.xml",
                         "/Tbl_LnkUserBild.xml",
                         "/Tbl_LnkStichwortAlias.xml",
                         "/Tbl_LnkBildStichwort.xml",
                         "/Tbl_Content.xml",
                         "/Tbl_Bild.xml",
                         "/Tbl_Alias.xml"};

TEST_F(WebDataZipTest, NineDeflatedEntriesInTheServersOrder) {
    QString error;
    ASSERT_TRUE(WriteWebDataZip(m_folder, m_zip, &error)) << error.toStdString();
    const std::vector<Entry> entries = ReadZip(m_zip);
    // Stops here on a wrong count, because the loop uses the same index for kOrder and must stay
    // within its nine names.
    ASSERT_EQ(entries.size(), 9u);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name.toStdString());
        EXPECT_EQ(entries[i].name, kOrder[static_cast<qsizetype>(i)]);
        EXPECT_EQ(entries[i].method, Z_DEFLATED);
        EXPECT_EQ(entries[i].content, test::ReadFile(m_folder + entries[i].name));
    }
    // The nine sources are about equal in size, so 9 / 2 of one is about half of their sum: with
    // 10000 bytes each, the archive must stay below 45000 of 90000.
    EXPECT_LT(QFileInfo(m_zip).size(), QFileInfo(m_folder + "/Tbl_Bild.xml").size() * 9 / 2);
    // It holds the web users' passwords.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(m_zip).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The unzip tool reads it the same: names as stored, contents whole, no password asked.
    QProcess list;
    list.start("unzip", {"-Z1", m_zip});
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), kOrder);
    QProcess test;
    test.start("unzip", {"-t", "-P", "", m_zip});
    ASSERT_TRUE(test.waitForFinished(30000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
    // Lookup of a name before "::" ignores variables, so the QProcess called test does not hide
    // the namespace.
    const QString out = test::MakeTempFolder("unzipped");
    QProcess extract;
    extract.setWorkingDirectory(out);
    // The unzip tool strips the leading slash of a stored name, so the files land in the working
    // directory, where out + name finds them.
    extract.start("unzip", {"-q", m_zip});
    ASSERT_TRUE(extract.waitForFinished(30000));
    for (const QString& name : kOrder)
        EXPECT_EQ(test::ReadFile(out + name), test::ReadFile(m_folder + name)) << name.toStdString();
}

TEST_F(WebDataZipTest, AMissingFileFailsAndLeavesTheEarlierArchive) {
    test::WriteFile(m_zip, "earlier archive");
    QFile::remove(m_folder + "/Tbl_LnkUserBild.xml");
    QString error;
    EXPECT_FALSE(WriteWebDataZip(m_folder, m_zip, &error));
    EXPECT_TRUE(error.startsWith(m_folder + "/Tbl_LnkUserBild.xml: ")) << error.toStdString();
    EXPECT_EQ(test::ReadFile(m_zip), "earlier archive");
    // The filter matches part of a name, so a leftover such as "data.zip.tmp" would raise the
    // count above the archive itself.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files).filter("data.zip").size(), 1) << "no temporary file left";

    // A folder that cannot take the archive.
    EXPECT_FALSE(WriteWebDataZip(m_folder, m_folder + "/missing/data.zip", &error));
    // The source file removed above is still missing, yet the message must name the archive: a
    // target that cannot be written has to be reported before a missing source.
    EXPECT_TRUE(error.startsWith(m_folder + "/missing/data.zip: ")) << error.toStdString();
}

}  // namespace
}  // namespace zv::web_data_zip
