/*
 * Checks how definition files are written and read back in a frame of three 32-bit numbers (kind,
 * version, length) followed by the text. The first test feeds hand-built bytes to both readers and
 * expects either a text or -1. The second lets the writers make the files and compares the bytes
 * with the same hand-built frame, so reading and writing are held to one layout. The third covers
 * a write that cannot succeed.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <optional>
#include <vector>

#include "CFileExportDef.h"
#include "CFileImportDef.h"
#include "TestFiles.h"

namespace zv {
namespace {

// Gives the 12 bytes that stand before the text. The conversion keeps them the same on a
// big-endian machine: Header(3, 1, 5) starts with 03 00 00 00 and ends with 05 00 00 00.
QByteArray Header(qint32 kind, qint32 version, qint32 length) {
    QByteArray bytes;
    for (const qint32 value : {kind, version, length}) {
        const qint32 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    return bytes;
}

QString Folder() {
    return test::MakeTempFolder(QStringLiteral("definitions"));
}

struct DefinitionCase {
    const char* what;
    QByteArray bytes;
    std::optional<QString> asImport;  // nullopt: -1
    std::optional<QString> asExport;
};

TEST(DefinitionFile, ReadersCheckKindVersionAndLength) {
    // The text read is the smallest of the stated length, 1023 bytes and what the file still
    // holds: 1024 gives 1023, and 10 with three bytes left gives "4#5". A zero byte ends it
    // earlier. Kind 3 belongs to the import reader and kind 2 to the export reader, so a row has a
    // text for at most one of them.
    const std::vector<DefinitionCase> cases = {
        {"import text", Header(3, 1, 5) + "|0|12", "|0|12", std::nullopt},
        {"export text", Header(2, 1, 6) + "1#3#16", std::nullopt, "1#3#16"},
        {"length 0 reads empty", Header(3, 1, 0), "", std::nullopt},
        {"other version", Header(3, 2, 1) + "x", std::nullopt, std::nullopt},
        {"negative length", Header(2, 1, -1) + "abc", std::nullopt, std::nullopt},
        {"length 1024 reads 1023 bytes", Header(3, 1, 1024) + QByteArray(1024, 'y'), QString(1023, u'y'),
         std::nullopt},
        {"length beyond the file and the bound", Header(2, 1, 1 << 30) + QByteArray(1500, '7'), std::nullopt,
         QString(1023, u'7')},
        {"length 1 of a longer text", Header(3, 1, 1) + "|0|1", "|", std::nullopt},
        {"zero byte ends the text", Header(3, 1, 5) + QByteArray("ab\0cd", 5), "ab", std::nullopt},
        {"file ends inside the text", Header(2, 1, 10) + "4#5", std::nullopt, "4#5"},
        {"file ends inside the header", Header(3, 1, 0).left(11), std::nullopt, std::nullopt},
        {"empty file", QByteArray(), std::nullopt, std::nullopt},
        {"code page 1252 text", Header(3, 1, 1) + "\xe4", QString::fromUtf8("\xc3\xa4"), std::nullopt},
    };
    const QString path = QDir(Folder()).filePath(QStringLiteral("case.zim"));
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFile(path, c.bytes);
        const CFileImportDef importReader;
        const CFileExportDef exportReader;
        for (const auto& [reader, expected] :
             {std::pair<const CDefinitionFile*, std::optional<QString>>{&importReader, c.asImport},
              {&exportReader, c.asExport}}) {
            // A text set beforehand shows that a failed read leaves the caller's string as it was.
            QString text = QStringLiteral("unchanged");
            const int result = reader->ReadDefinition(path, &text);
            if (expected) {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(text, *expected);
            } else {
                EXPECT_EQ(result, -1);
                EXPECT_EQ(text, QStringLiteral("unchanged"));
            }
        }
    }
    QString text;
    EXPECT_EQ(CFileImportDef().ReadDefinition(QDir(Folder()).filePath(QStringLiteral("missing.zim")), &text),
              -1);
}

TEST(DefinitionFile, WritesTheFrameAndReadsItBack) {
    const QString folder = Folder();
    QString mapping = QStringLiteral("|0|1");
    // 4 characters for the first pair and 69 times 6 for the others make the length 418 expected
    // below.
    for (int i = 0; i < 69; ++i) mapping += QStringLiteral("|-1|-1");
    const QString zim = QDir(folder).filePath(QStringLiteral("mapping.zim"));
    QString error;
    ASSERT_TRUE(CFileImportDef().WriteDefinition(zim, mapping, &error)) << error.toStdString();
    const QByteArray written = test::ReadFile(zim);
    EXPECT_EQ(written, Header(3, 1, 418) + mapping.toLatin1());
    QString text;
    EXPECT_EQ(CFileImportDef().ReadDefinition(zim, &text), 0);
    EXPECT_EQ(text, mapping);
    // The frame is intact, but its kind is the wrong one for the export reader.
    EXPECT_EQ(CFileExportDef().ReadDefinition(zim, &text), -1);

    // Rewriting replaces the whole file; the export frame has kind 2.
    const QString zex = QDir(folder).filePath(QStringLiteral("fields.zex"));
    ASSERT_TRUE(CFileExportDef().WriteDefinition(zex, QStringLiteral("1#3#16#40#41#42"), &error));
    ASSERT_TRUE(CFileExportDef().WriteDefinition(zex, QStringLiteral("7"), &error));
    EXPECT_EQ(test::ReadFile(zex), Header(2, 1, 1) + "7");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST(DefinitionFile, FailedWriteIsReported) {
    QString error;
    // The folder is not created, so the file cannot be opened for writing.
    const QString target = QDir(Folder()).filePath(QStringLiteral("missing-folder/x.zex"));
    EXPECT_FALSE(CFileExportDef().WriteDefinition(target, QStringLiteral("1"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace zv
