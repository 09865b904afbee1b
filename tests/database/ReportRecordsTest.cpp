/*
 * These tests cover the tables behind printed reports, plus filter criteria and the table of field
 * names. A helper builds a template whose lines and fields refer to it by number, and the tests
 * then copy, rename, seek and delete these records. Report, line and field objects are opened
 * separately on the same path, so an operation started on one is checked through the others.
 * Several seeks can stop on a neighbouring record, so the loops compare the owner's number as well
 * as the result.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "ArchiveFixture.h"
#include "CRecDatenfeld.h"
#include "CRecFilterDetail.h"
#include "CRecReport.h"
#include "CRecReportField.h"
#include "CRecReportLine.h"

namespace zv {
namespace {

// A template "Liste" (number 1) with two lines of three fields each, and a second template.
QString MakeTemplates() {
    const QString path = test::NewArchive();
    CRecReport report(path);
    report.Open();
    EXPECT_EQ(report.AddReport(QStringLiteral("Liste"), 2), 1);
    EXPECT_EQ(report.AddReport(QStringLiteral("Andere"), 1), 2);
    EXPECT_TRUE(report.SeekNr(1));
    report.Edit();
    report.RPT_Title = QStringLiteral("Titel");
    report.RPT_ImageSizeMm = 40;
    report.RPT_TitleFont = QByteArray(60, 'T');
    // Kept shorter than 60 bytes on purpose, so that the copy shows the padding.
    report.RPT_HeadFont = QByteArray(12, 'H');
    report.Update();

    CRecReportLine line(path);
    line.Open();
    CRecReportField field(path);
    field.Open();
    for (qint16 nr : {1, 2}) {
        line.AddNew();
        line.RPTL_NrReport = 1;
        line.RPTL_NrLine = nr;
        line.RPTL_PosLine = static_cast<qint16>(3 - nr);
        line.RPTL_Name = QStringLiteral("Zeile %1").arg(nr);
        line.Update();
        for (qint16 f : {1, 2, 3}) {
            field.AddNew();
            field.RPTF_NrReport = 1;
            field.RPTF_NrLine = nr;
            field.RPTF_NrField = f;
            field.RPTF_RowTitle = QStringLiteral("F%1.%2").arg(nr).arg(f);
            field.RPTF_Width = static_cast<qint16>(10 * f);
            field.Update();
        }
    }
    return path;
}

TEST(ReportRecords, AddReportStartsAtOneWithThreeImagesAndThumbnails) {
    CRecReport report(test::NewArchive());
    report.Open();
    EXPECT_EQ(report.AddReport(QStringLiteral("A"), 5), 1);
    ASSERT_TRUE(report.SeekName(QStringLiteral("a")));
    EXPECT_EQ(report.RPT_ImageCntPerLine, 3);
    EXPECT_TRUE(report.RPT_ImageUseThumbs);
    EXPECT_EQ(report.RPT_Type, 5);
    EXPECT_TRUE(report.RPT_TitleFont.isEmpty());
    EXPECT_TRUE(report.RenameReport(QStringLiteral("A"), QStringLiteral("B")));
    // "A" no longer exists after the first rename, so the second reports false and "B" keeps its
    // name.
    EXPECT_FALSE(report.RenameReport(QStringLiteral("A"), QStringLiteral("C")));
    EXPECT_TRUE(report.SeekName(QStringLiteral("B")));
}

TEST(ReportRecords, CopyReportCopiesEveryColumnLinesAndFields) {
    const QString path = MakeTemplates();
    CRecReport report(path);
    report.Open();
    // 0 means that nothing was copied; real templates are numbered from 1.
    EXPECT_EQ(report.CopyReport(QStringLiteral("Fehlt"), QStringLiteral("Kopie")), 0);
    EXPECT_EQ(report.GetRecordCount(), 2) << "an unknown source adds nothing";

    const qint16 copy = report.CopyReport(QStringLiteral("Liste"), QStringLiteral("Kopie"));
    ASSERT_EQ(copy, 3);
    ASSERT_TRUE(report.SeekNr(copy));
    EXPECT_EQ(report.RPT_Name, QStringLiteral("Kopie"));
    EXPECT_EQ(report.RPT_Title, QStringLiteral("Titel"));
    EXPECT_EQ(report.RPT_Type, 2);
    EXPECT_EQ(report.RPT_ImageSizeMm, 40);
    EXPECT_EQ(report.RPT_TitleFont, QByteArray(60, 'T'));
    EXPECT_EQ(report.RPT_HeadFont, QByteArray(12, 'H') + QByteArray(48, '\0'))
        << "fonts are sized to 60 bytes";
    // The source has no line font, yet the copy holds 60 zero bytes instead of an empty value.
    EXPECT_EQ(report.RPT_LineFont, QByteArray(60, '\0'));

    CRecReportLine line(path);
    line.Open();
    QStringList lines;
    // The seek only finds the start, and MoveNext runs on into other templates, so the owner's
    // number ends the loop. The end is tested first, because there is no current row to compare
    // there.
    for (bool ok = line.SeekFirstOfReport(copy); ok && !line.IsEOF() && line.RPTL_NrReport == copy;
         line.MoveNext()) {
        lines << QStringLiteral("%1/%2/%3").arg(line.RPTL_NrLine).arg(line.RPTL_PosLine).arg(line.RPTL_Name);
    }
    EXPECT_EQ(lines, (QStringList{"2/1/Zeile 2", "1/2/Zeile 1"})) << "lines in printed order";

    CRecReportField field(path);
    field.Open();
    QStringList fields;
    for (qint16 nr : {1, 2}) {
        // Fields are keyed by template, line and field number, so two owner numbers have to be
        // compared to stay within one line.
        for (bool ok = field.SeekFirstOfLine(copy, nr);
             ok && !field.IsEOF() && field.RPTF_NrReport == copy && field.RPTF_NrLine == nr;
             field.MoveNext()) {
            fields << QStringLiteral("%1:%2").arg(field.RPTF_RowTitle).arg(field.RPTF_Width);
        }
    }
    EXPECT_EQ(fields, (QStringList{"F1.1:10", "F1.2:20", "F1.3:30", "F2.1:10", "F2.2:20", "F2.3:30"}));
    // Six original fields plus six copied ones; the source has kept its own.
    EXPECT_EQ(field.GetRecordCount(), 12);
}

TEST(ReportRecords, LinesAndFieldsAreDeletedByLine) {
    const QString path = MakeTemplates();
    CRecReportLine line(path);
    line.Open();
    ASSERT_TRUE(line.SeekLastOfReport(1));
    EXPECT_EQ(line.RPTL_NrLine, 2);
    // True does not mean that the template has a line: the seek stops at the nearest lower one.
    // Callers have to compare RPTL_NrReport before they use the row.
    ASSERT_TRUE(line.SeekLastOfReport(2));
    EXPECT_EQ(line.RPTL_NrReport, 1) << "a template without lines reaches a lower template's line";

    line.AddNew();
    line.RPTL_NrReport = 2;
    line.RPTL_NrLine = 1;
    line.RPTL_Name = QStringLiteral("Leer");
    line.Update();

    CRecReportField field(path);
    field.Open();
    // False says that no field was there to delete. Deleting the line itself still succeeds below,
    // with its name matched regardless of case.
    EXPECT_FALSE(field.DeleteLine(2, 1)) << "a line without fields";
    EXPECT_TRUE(line.DeleteLineByName(2, QStringLiteral("leer")));
    EXPECT_FALSE(line.SeekNr(2, 1));
    EXPECT_FALSE(line.DeleteLineByName(2, QStringLiteral("Leer")));

    EXPECT_TRUE(line.DeleteLineByName(1, QStringLiteral("Zeile 1")));
    EXPECT_EQ(line.GetRecordCount(), 1);
    EXPECT_EQ(field.GetRecordCount(), 3);
    EXPECT_FALSE(field.SeekFirstOfLine(1, 1));
    EXPECT_TRUE(field.SeekFirstOfLine(1, 2));
}

TEST(ReportRecords, FilterCriteriaAreFoundByProfileAndNumber) {
    CRecFilterDetail rec(test::NewArchive());
    rec.Open();
    for (qint16 k : {1, 2}) {
        rec.AddNew();
        rec.FD_NrFilter = 4;
        rec.FD_NrKriterium = k;
        rec.FD_Text = QStringLiteral("k%1").arg(k);
        rec.Update();
    }
    ASSERT_TRUE(rec.SeekNr(4, 2));
    EXPECT_EQ(rec.FD_Text, QStringLiteral("k2"));
    // The same two numbers in swapped order find nothing, so profile and criterion are not mixed
    // up.
    EXPECT_FALSE(rec.SeekNr(2, 4));
}

// Reads the whole table into a map by field number. At least one row must exist, since MoveFirst
// raises on an empty recordset.
std::map<int, QString> FieldNames(CRecDatenfeld& rec) {
    std::map<int, QString> names;
    rec.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    for (rec.MoveFirst(); !rec.IsEOF(); rec.MoveNext()) names[rec.Fld_Nummer] = rec.Fld_Name;
    return names;
}

TEST(ReportRecords, StandardFieldRowsAreAddedRewrittenAndRemovedByRule) {
    CRecDatenfeld rec(test::NewArchive());
    rec.Open();
    rec.EnsureStandardRows();
    auto names = FieldNames(rec);
    EXPECT_EQ(names.size(), 36u);
    // Absent numbers are checked with count, because the map's operator[] would insert an empty
    // entry and so change the size.
    for (int absent : {25, 26, 34, 36, 37, 38}) EXPECT_EQ(names.count(absent), 0u) << absent;
    EXPECT_EQ(names[6], QStringLiteral("Qualität"));
    EXPECT_EQ(names[29], QStringLiteral("Korrektur Belichtung Auswahl"));
    EXPECT_EQ(names[42], QStringLiteral("Location released"));

    struct Change {
        qint16 nr;
        const char* name;
    };
    // One row for each rule: the name given to 3 survives the second run, while 15 and 41 are set
    // back to their standard names.
    for (const auto& change : {Change{3, "Platz"}, Change{15, "Belichtung"}, Change{41, "Web"}}) {
        ASSERT_TRUE(rec.SeekNr(change.nr));
        rec.Edit();
        rec.Fld_Name = QString::fromLatin1(change.name);
        rec.Update();
    }
    // None of these numbers is among the standard rows. The next run removes 25 but leaves 34 and
    // 50 as they are.
    for (const auto& change : {Change{25, "alt"}, Change{34, "frei"}, Change{50, "eigen"}}) {
        rec.AddNew();
        rec.Fld_Nummer = change.nr;
        rec.Fld_Name = QString::fromLatin1(change.name);
        rec.Update();
    }
    rec.EnsureStandardRows();
    names = FieldNames(rec);
    EXPECT_EQ(names[3], QStringLiteral("Platz")) << "added rows keep the user's name";
    EXPECT_EQ(names[15], QStringLiteral("Korrektur Belichtung"));
    EXPECT_EQ(names[41], QStringLiteral("In Online-Datenbank"));
    EXPECT_EQ(names.count(25), 0u);
    EXPECT_EQ(names[34], QStringLiteral("frei"));
    EXPECT_EQ(names[50], QStringLiteral("eigen"));
    // The 36 standard rows plus 34 and 50; row 25 was added and removed again.
    EXPECT_EQ(names.size(), 38u);
}

}  // namespace
}  // namespace zv
