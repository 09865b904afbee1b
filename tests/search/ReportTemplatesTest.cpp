// The template operations and the template, line, field and print-setup dialogs, driven by control id.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "CCtrlItem.h"
#include "CDataReport.h"
#include "CDiaPrintSetup.h"
#include "CDiaReport.h"
#include "CDiaReportField.h"
#include "CDiaReportLine.h"
#include "CDiaReportNew.h"
#include "CDiaReportWork.h"
#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "CLstData.h"
#include "COpReportTemplate.h"
#include "CRecReport.h"
#include "CStringTable.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaPrintSetup.h"
#include "DlgCDiaReport.h"
#include "DlgCDiaReportCopy.h"
#include "DlgCDiaReportField.h"
#include "DlgCDiaReportLine.h"
#include "DlgCDiaReportNew.h"
#include "DlgCDiaReportWork.h"
#include "FakePrintSurface.h"
#include "PrintDriver.h"
#include "ReportArchive.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

// Adds what the template tests share: reading the message boxes shown so far, creating an empty
// template, and printing a template onto a recording surface.
class ReportTemplatesTest : public ReportArchiveTest {
  protected:
    // Reads and clears in one step, so the next call returns just the boxes shown since this one.
    // A test that skips it finds older boxes in its next check.
    QStringList TakeBoxes() {
        QStringList texts = services.messageBoxes.Texts();
        services.messageBoxes.Clear();
        return texts;
    }
    // Takes an int so that tests can pass plain literals; 0 is a table and 1 a picture overview.
    // Returns the number of the new template.
    qint16 AddReport(const QString& name, int type) {
        CRecReport reports(m_path);
        reports.Open();
        return reports.AddReport(name, static_cast<qint16>(type));
    }
    // The texts a template prints for the pictures, page by page on the fake surface.
    std::vector<CFakePrintSurface::Call> Printed(const QString& name) {
        // Pictures 1 and 2 are requested by number, so a test that wants record texts must insert
        // them into Tbl_Bild first.
        CLstData source(m_path);
        source.SetTemplateName(name);
        source.SetPictureList({1, 2});
        CGdPictureImaging imaging;
        CLstBase engine(imaging);
        // A fixed clock keeps printed dates and times the same from one call to the next; two
        // printouts could otherwise differ by the minute.
        engine.SetClock([] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5)); });
        engine.BuildLayout(source);
        CFakePrintSurface surface;
        // The page range is open to the top, so all pages of the template end up in the one list
        // of calls.
        RunPageLoop(surface, engine, 1, 0xFFFF, [] {});
        return surface.calls;
    }
};

// 0 and 1 are the known types; 2, the next number, falls back to "Unbekannt" rather than to an
// empty text.
TEST_F(ReportTemplatesTest, TypeNames) {
    EXPECT_EQ(CDataReport::GetTypeName(0), QStringLiteral("Tabelle"));
    EXPECT_EQ(CDataReport::GetTypeName(1), QStringLiteral("Bildübersicht"));
    EXPECT_EQ(CDataReport::GetTypeName(2), QStringLiteral("Unbekannt"));
}

// Deletes the second of two templates through the dialog and checks that no line or field rows
// stay behind. This matters because the number is used again: leftover rows would turn up in the
// next template that gets it.
TEST_F(ReportTemplatesTest, DeletingATemplateTakesItsLinesAndFields) {
    AddReport(QStringLiteral("Eins"), 0);
    const qint16 second = AddTableTemplate(QStringLiteral("Zwei"), {{{1, 40, QStringLiteral("Nr")}}});
    // The later steps expect the number 2, so the test stops here if numbering starts differently.
    ASSERT_EQ(second, 2);
    CDiaReport dialog(m_path);
    // The answer must be waiting before the dialog runs, since the Delete click asks its question
    // at once.
    services.messageBoxes.Answer(IDYES);
    RunModal(dialog, [](CDialogBase& d) {
        ExpectControlsInside(d);
        auto* list = d.Item<QTreeWidget>(DlgCDiaReport::List);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("Tabelle"));
        CCtrlItem::SelectListCtrlItem(list, 1);
        Click(d, DlgCDiaReport::Delete);
        EXPECT_EQ(list->topLevelItemCount(), 1);
        // The dialog is left with Cancel, yet the deletion stays: the list commands write directly
        // and don't wait for OK.
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(TakeBoxes(),
              QStringList{QStringLiteral("Wollen Sie die Berichtvorlage 'Zwei' wirklich löschen ?")});
    // "Eins" was created without lines, so a row in either table could come from the deleted
    // template alone. No rows give an empty string.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RPTL_NrReport FROM Tbl_ReportLine UNION ALL "
                                  "SELECT RPTF_NrReport FROM Tbl_ReportField")),
              QString());
    // The number is given again, to a template without lines.
    EXPECT_EQ(AddReport(QStringLiteral("Drei"), 0), 2);
    EXPECT_TRUE(COpReportTemplate(m_path).LineNames(2).isEmpty());
}

// Clicks the four commands while no row is selected. Each must show the same message and leave the
// template in place.
TEST_F(ReportTemplatesTest, ListCommandsNeedASelectedTemplate) {
    AddReport(QStringLiteral("Eins"), 0);
    CDiaReport dialog(m_path);
    RunModal(dialog, [](CDialogBase& d) {
        for (const int id :
             {DlgCDiaReport::Edit, DlgCDiaReport::Rename, DlgCDiaReport::Copy, DlgCDiaReport::Delete})
            Click(d, id);
        Click(d, IDCANCEL);
    });
    // This constructor makes a list of four equal texts, one per command.
    EXPECT_EQ(TakeBoxes(), QStringList(4, LoadString(Str::MsgSelectReport)));
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM Tbl_Report")), QStringLiteral("1"));
}

// Compares a copy with its source by what they print, not by their rows: texts, fields, fonts and
// positions all go into the recorded calls. A column that the copy leaves out shows as soon as it
// changes the printout.
TEST_F(ReportTemplatesTest, ACopyPrintsLikeItsSource) {
    Exec(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung) VALUES (1, 'A-1', 'Hafen'), "
                       "(2, 'A-2', 'Berg')"));
    // Two lines with different fields, the second without a title, so that the copy has to keep
    // the lines apart and in order.
    const qint16 source = AddTableTemplate(
        QStringLiteral("Liste"),
        {{{1, 40, QStringLiteral("Nr")}, {4, 60, QStringLiteral("Text")}}, {{17, 50, QString()}}});
    CReportTemplateValues values;
    values.title = QStringLiteral("Bildliste");
    values.footerRight = QStringLiteral("Seite #N");
    values.lineSplit = true;
    // Each font gets a height of its own, starting at -10 and going down by one, so fonts
    // exchanged by the copy would show.
    for (std::size_t i = 0; i < values.fonts.size(); ++i) {
        values.fonts[i].faceName = QStringLiteral("Arial");
        values.fonts[i].height = -10 - static_cast<int>(i);
    }
    COpReportTemplate(m_path).SaveTemplate(source, 0, values);
    CDiaReport dialog(m_path);
    RunModal(dialog, [](CDialogBase& d) {
        auto* list = d.Item<QTreeWidget>(DlgCDiaReport::List);
        CCtrlItem::SelectListCtrlItem(list, 0);
        // The handler has to be set before the click: Click returns when the copy dialog has
        // closed, and without a handler nobody would close it.
        WhenModal([](CDialogBase& copy) {
            copy.SetDlgItemText(DlgCDiaReportCopy::NewName, QStringLiteral("Kopie"));
            Click(copy, IDOK);
        });
        Click(d, DlgCDiaReport::Copy);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Kopie"));
        // The new copy is the selected row, ready for the next command.
        EXPECT_TRUE(list->topLevelItem(1)->isSelected());
        Click(d, IDCANCEL);
    });
    const auto original = Printed(QStringLiteral("Liste"));
    // Guards the comparison below, which two empty printouts would also pass.
    EXPECT_GT(original.size(), 8u);
    EXPECT_EQ(Printed(QStringLiteral("Kopie")), original);
}

// Covers the name rules of the new, rename and copy dialogs. The steps build on each other:
// "Liste" is template 1, the last case creates "Bilder" as template 2, and the copy part needs
// that name to be taken.
TEST_F(ReportTemplatesTest, NewRenameAndCopyNames) {
    AddReport(QStringLiteral("Liste"), 0);
    struct Case {
        const char* name;
        qint16 report;  // 0: new template
        QString text;
        QStringList boxes;
    };
    const Case cases[] = {
        {"empty", 0, QString(), {LoadString(Str::MsgReportNameMissing)}},
        {"taken, letter case ignored", 0, QStringLiteral("LISTE"), {LoadString(Str::MsgReportNameExists)}},
        {"renamed to its own name", 1, QStringLiteral("Liste"), {}},
        {"new", 0, QStringLiteral("Bilder"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDiaReportNew dialog(m_path);
        // 0 opens the dialog for a new template, another number for renaming that one. In the
        // rename case the template's own name must not count as taken.
        dialog.SetReportNumber(c.report);
        const int result = RunModal(dialog, [&](CDialogBase& d) {
            auto* types = d.Item<QComboBox>(DlgCDiaReportNew::Type);
            // The list is sorted by name, so "Bildübersicht" comes first although its type number
            // is 1.
            ASSERT_EQ(types->count(), 2);
            EXPECT_EQ(types->itemText(0), QStringLiteral("Bildübersicht"));
            types->setCurrentIndex(0);
            d.SetDlgItemText(DlgCDiaReportNew::Name, c.text);
            Click(d, IDOK);
            // A refused OK leaves the dialog open. It has to be cancelled here, or the modal loop
            // would never end.
            if (d.isVisible()) Click(d, IDCANCEL);
        });
        EXPECT_EQ(TakeBoxes(), c.boxes);
        // OK goes through exactly when no message was shown.
        EXPECT_EQ(result == IDOK, c.boxes.isEmpty());
    }
    // Two rows prove that the refused names stored nothing. Row 1 still has type 0 although the
    // picture overview was chosen while renaming: a rename leaves the type alone.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT RPT_Nummer, RPT_Name, RPT_Type, RPT_ImageCntPerLine, RPT_ImageUseThumbs "
                            "FROM Tbl_Report")),
        QStringLiteral("1|Liste|0|3|1;2|Bilder|1|3|1"));

    for (const auto& [text, box] : {std::pair{QString(), Str::MsgCopyNameMissing},
                                    std::pair{QStringLiteral("bilder"), Str::MsgCopyNameExists}}) {
        // No source template is set, as both names are refused before anything is copied.
        CDiaReportCopy copy(m_path);
        RunModal(copy, [&](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaReportCopy::NewName, text);
            Click(d, IDOK);
            if (d.isVisible()) Click(d, IDCANCEL);
        });
        EXPECT_EQ(TakeBoxes(), QStringList{LoadString(box)});
    }
}

// Probes the limits of the field width: 5 and 300 are the ends of the accepted range, 4 and 301
// lie just outside. Blanks around a number are ignored, but "2x" is refused as a whole and not
// read as 2.
TEST_F(ReportTemplatesTest, FieldWidthIsCheckedOnOk) {
    struct Case {
        QString width;
        int stored;  // 0: refused
        QStringList boxes;
    };
    const Case cases[] = {
        {QString(), 0, {LoadString(Str::MsgWidthMissing)}},
        {QStringLiteral("4"), 0, {LoadString(Str::MsgWidthRange)}},
        {QStringLiteral("301"), 0, {LoadString(Str::MsgWidthRange)}},
        {QStringLiteral("2x"), 0, {LoadString(Str::MsgWidthRange)}},
        {QStringLiteral(" 5 "), 5, {}},
        {QStringLiteral("300"), 300, {}},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so the default width is checked afresh and no earlier input
        // remains.
        CDiaReportField dialog;
        const int result = RunModal(dialog, [&](CDialogBase& d) {
            // Defaults: the first field type of the sorted list, 20 mm.
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaReportField::Width), QStringLiteral("20"));
            EXPECT_EQ(d.Item<QComboBox>(DlgCDiaReportField::FieldType)->currentIndex(), 0);
            d.SetDlgItemText(DlgCDiaReportField::Width, c.width);
            Click(d, IDOK);
            if (d.isVisible()) {
                // After a refusal the focus is back on the width, where the input has to be
                // corrected.
                EXPECT_EQ(d.focusWidget(), d.GetDlgItem(DlgCDiaReportField::Width));
                Click(d, IDCANCEL);
            }
        });
        EXPECT_EQ(TakeBoxes(), c.boxes) << c.width.toStdString();
        // A cancelled dialog counts as 0, which matches the refused cases in the table.
        EXPECT_EQ(result == IDOK ? dialog.GetWidth() : 0, c.stored);
    }
}

// Adds three fields to an empty line and checks the stored start positions, then reorders them and
// cancels. The starts are not entered: each is the previous start plus the previous width plus a
// gap of 2, so widths 40 and 30 give 0, 42 and 74.
TEST_F(ReportTemplatesTest, LineEditorWritesFieldsWithTheirStartsOnOkOnly) {
    const qint16 report = AddTableTemplate(QStringLiteral("Liste"), {{}});
    // Runs the query anew at each call, so the same lambda serves before and after the second
    // dialog.
    const auto fields = [&] {
        return Rows(
            QStringLiteral("SELECT RPTF_NrField, RPTF_NrFieldTyp, RPTF_Start, RPTF_Width, RPTF_RowTitle "
                           "FROM Tbl_ReportField ORDER BY RPTF_NrField"));
    };
    // Fills the field dialog that the New button opens. The handler is registered before the
    // click, which does not return until that dialog has closed, and it holds copies of the values
    // because it runs later.
    const auto addField = [](CDialogBase& line, int type, const QString& width, const QString& title) {
        WhenModal([=](CDialogBase& field) {
            CCtrlItem::SelectComboByDataById(&field, DlgCDiaReportField::FieldType, type);
            field.SetDlgItemText(DlgCDiaReportField::Width, width);
            field.SetDlgItemText(DlgCDiaReportField::Title, title);
            Click(field, IDOK);
        });
        Click(line, DlgCDiaReportLine::New);
    };
    CDiaReportLine dialog(m_path);
    // The line is stored as "Zeile 1"; the small letter shows that it is found regardless of case.
    dialog.SetLine(report, QStringLiteral("zeile 1"));
    RunModal(dialog, [&](CDialogBase& d) {
        ExpectControlsInside(d);
        addField(d, 1, QStringLiteral("40"), QStringLiteral("Nr"));
        addField(d, 255, QStringLiteral("30"), QStringLiteral("Bild"));
        addField(d, 4, QStringLiteral("50"), QStringLiteral("Text"));
        Click(d, IDOK);
    });
    EXPECT_EQ(fields(), QStringLiteral("0|1|0|40|Nr;1|255|42|30|Bild;2|4|74|50|Text"));

    // A second dialog reads the line back from the archive, so its list shows what was stored and
    // not what the first one still held.
    CDiaReportLine again(m_path);
    again.SetLine(report, QStringLiteral("Zeile 1"));
    RunModal(again, [](CDialogBase& d) {
        auto* list = d.Item<QTreeWidget>(DlgCDiaReportLine::Fields);
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Digitales Bild"));
        // Titles and field names show whole ("Breite mm" is wider than its numbers).
        for (int column : {0, 1}) {
            // At least the width that the header asks for, so the column title is not cut off.
            EXPECT_GE(list->columnWidth(column), list->header()->sectionSizeHint(column)) << column;
            for (int row = 0; row < 3; ++row)
                EXPECT_GT(list->columnWidth(column),
                          list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(column)))
                    << column << " " << row;
        }
        // Row 2 is "Text". Moving it up puts it in row 1, which is checked before Cancel throws
        // the change away.
        CCtrlItem::SelectListCtrlItem(list, 2);
        Click(d, DlgCDiaReportLine::Up);
        EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("Text"));
        Click(d, IDCANCEL);
    });
    // The same text as before: moving a field changes the list alone until OK, and Cancel leaves
    // numbers and starts untouched.
    EXPECT_EQ(fields(), QStringLiteral("0|1|0|40|Nr;1|255|42|30|Bild;2|4|74|50|Text"));
}

// Opens the editor on a new table, cancels the font choice and saves. The stored row must then
// hold usable default fonts and fixed values for the columns that the editor does not offer.
TEST_F(ReportTemplatesTest, EditorStoresDefaultFontsAndTheFixedColumns) {
    const qint16 report = AddReport(QStringLiteral("Neu"), 0);
    // The font dialog will be cancelled, so the stored title font has to be the default it was
    // opened with.
    services.fontDialogs.Cancel();
    CDiaReportWork dialog(m_path);
    dialog.SetReportNumber(report);
    RunModal(dialog, [](CDialogBase& d) {
        ExpectControlsInside(d);
        EXPECT_EQ(d.Item<QLineEdit>(DlgCDiaReportWork::Title)->maxLength(), 80);
        // Pictures per row has no meaning for a table, so the field is disabled. The text set
        // below gets past that and must still have no effect.
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaReportWork::ImagesPerRow)->isEnabled());
        Click(d, DlgCDiaReportWork::TitleFont);
        d.SetDlgItemText(DlgCDiaReportWork::ImagesPerRow, QStringLiteral("7"));
        Click(d, IDOK);
    });
    ASSERT_EQ(services.fontDialogs.AskedDialogs().size(), 1u);
    const QFont initial = services.fontDialogs.AskedDialogs()[0].initial;
    // The dialog is offered the same font that is stored below: a LOGFONT height of -19 is a
    // character height of 19 pixels, and weight 700 is bold.
    EXPECT_EQ(std::make_tuple(initial.family(), initial.pixelSize(), initial.bold()),
              std::make_tuple(QStringLiteral("Arial"), 19, true));
    CRecReport stored(m_path);
    stored.Open();
    ASSERT_TRUE(stored.SeekNr(report));
    // The pointers refer to the fields of the record read above, so it must stay open on this row
    // until the loop ends.
    const struct {
        const QByteArray* bytes;
        int height;
        int weight;
    } fonts[] = {{&stored.RPT_TitleFont, -19, 700}, {&stored.RPT_SubTitleFont, -16, 700},
                 {&stored.RPT_RowFont, -13, 700},   {&stored.RPT_LineFont, -13, 400},
                 {&stored.RPT_FeetFont, -13, 400},  {&stored.RPT_HeadFont, -13, 400}};
    for (const auto& font : fonts) {
        LogFontData data;
        // The fonts are stored as raw bytes. Decoding comes first and stops the test on failure,
        // since the values compared next would mean nothing.
        ASSERT_TRUE(LogFontData::FromBytes(*font.bytes, &data));
        EXPECT_EQ(std::make_tuple(data.faceName, data.height, data.weight, data.pitchAndFamily),
                  std::make_tuple(QStringLiteral("Arial"), font.height, font.weight, std::uint8_t{0x22}));
    }
    // A table stores 3 pictures per row whatever the field shows; the constant columns.
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT RPT_ImageCntPerLine, RPT_FeetOn, RPT_FeetLineOn, RPT_HeadOn, "
                  "RPT_HeadLineOn, RPT_HeadFirstPage, RPT_HeadLeft || RPT_HeadCenter || RPT_HeadRight "
                  "FROM Tbl_Report")),
              QStringLiteral("3|1|1|0|1|1|"));
}

// Covers the two sides of the template editor: the order of lines in a table, and the pictures per
// row in a picture overview. A new line is written immediately, whereas a changed order waits for
// OK.
TEST_F(ReportTemplatesTest, EditorLinesAndPicturesPerRow) {
    const qint16 table = AddTableTemplate(QStringLiteral("Liste"), {{}, {}});
    CDiaReportWork editor(m_path);
    editor.SetReportNumber(table);
    RunModal(editor, [](CDialogBase& d) {
        auto* lines = d.Item<QListWidget>(DlgCDiaReportWork::Lines);
        // No line is selected yet, so this click must show a message instead of moving something.
        // It is the one box expected below.
        Click(d, DlgCDiaReportWork::LineUp);
        // Handles the dialog that asks for the new line's name. It must be registered before the
        // New click, which waits for that dialog to close.
        WhenModal([](CDialogBase& name) {
            name.SetDlgItemText(1401, QStringLiteral("Neue Zeile"));
            Click(name, IDOK);
        });
        Click(d, DlgCDiaReportWork::NewLine);
        ASSERT_EQ(lines->count(), 3);
        // The new line is selected, so the following click moves it without a selection by hand.
        EXPECT_EQ(lines->currentRow(), 2);
        Click(d, DlgCDiaReportWork::LineUp);
        Click(d, IDCANCEL);
    });
    // The line was written at once, after the others; Cancel stored no order.
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgSelectLine)});
    EXPECT_EQ(
        COpReportTemplate(m_path).LineNames(table),
        (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2"), QStringLiteral("Neue Zeile")}));

    // The same move again, this time with OK: "Neue Zeile" goes from position 3 to 2 and the order
    // is stored.
    CDiaReportWork again(m_path);
    again.SetReportNumber(table);
    RunModal(again, [](CDialogBase& d) {
        d.Item<QListWidget>(DlgCDiaReportWork::Lines)->setCurrentRow(2);
        Click(d, DlgCDiaReportWork::LineUp);
        Click(d, IDOK);
    });
    EXPECT_EQ(
        COpReportTemplate(m_path).LineNames(table),
        (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Neue Zeile"), QStringLiteral("Zeile 2")}));

    // Here 0 and 11 are refused along with text that is no number, and 10 is accepted even with
    // blanks around it. The value -1 marks the inputs that must be refused.
    const qint16 overview = AddReport(QStringLiteral("Bilder"), 1);
    for (const auto& [text, stored] :
         {std::pair{QStringLiteral("0"), -1}, std::pair{QStringLiteral("11"), -1},
          std::pair{QStringLiteral("x"), -1}, std::pair{QStringLiteral(" 10 "), 10}}) {
        CDiaReportWork dialog(m_path);
        dialog.SetReportNumber(overview);
        const int result = RunModal(dialog, [&](CDialogBase& d) {
            // The opposite of the table: an overview has no lines to edit, so the list is
            // disabled.
            EXPECT_FALSE(d.GetDlgItem(DlgCDiaReportWork::Lines)->isEnabled());
            d.SetDlgItemText(DlgCDiaReportWork::ImagesPerRow, text);
            Click(d, IDOK);
            // Closes the editor after a refusal, when it is still open; without this the modal
            // call would not return.
            if (d.isVisible()) Click(d, IDCANCEL);
        });
        EXPECT_EQ(TakeBoxes(), stored < 0 ? QStringList{LoadString(Str::MsgImagesPerRow)} : QStringList());
        if (result == IDOK) {
            EXPECT_EQ(Text(QStringLiteral("SELECT RPT_ImageCntPerLine FROM Tbl_Report WHERE RPT_Nummer = ?"),
                           {overview}),
                      QString::number(stored));
        }
    }
}

// In an archive without templates even a click on OK ends as Cancel, with one message and an empty
// template name, so the caller has nothing it could print.
TEST_F(ReportTemplatesTest, PrintSetupWithoutTemplatesPrintsNothing) {
    CDiaPrintSetup dialog(appData);
    const int result = RunModal(dialog, [](CDialogBase& d) {
        ExpectControlsInside(d);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.GetTemplateName().isEmpty());
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgNoReportTemplates)});
}

// Checks which template is selected at the start, what a change of selection does to the texts,
// and what is remembered. "zeta" is created first and gets number 1, "Alpha" gets 2; the combo box
// sorts by name, so their positions are 1 and 0.
TEST_F(ReportTemplatesTest, PrintSetupChoosesAndRemembersTheTemplate) {
    AddReport(QStringLiteral("zeta"), 0);
    const qint16 alpha = AddReport(QStringLiteral("Alpha"), 1);
    // 70 characters are below the editor's limit of 80 and must come back uncut from both the
    // field and the getter.
    const QString longTitle(70, QLatin1Char('T'));
    Exec(QStringLiteral("UPDATE Tbl_Report SET RPT_Title = ?, RPT_SubTitle = 'Sub' WHERE RPT_Nummer = 1"),
         {longTitle});
    // A remembered template that was deleted: the first of the sorted list.
    appData.GetSettingsStore().PutInt(QStringLiteral("Misc"), QStringLiteral("PrnTemplate"), 9);
    CDiaPrintSetup dialog(appData);
    RunModal(dialog, [&](CDialogBase& d) {
        auto* combo = d.Item<QComboBox>(DlgCDiaPrintSetup::Template);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Alpha"));
        // Typed text belongs to the template selected at the time. Choosing another one replaces
        // it with that template's own title.
        d.SetDlgItemText(DlgCDiaPrintSetup::Title, QStringLiteral("getippt"));
        combo->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the test emits it to set off the dialog's reaction.
        emit combo->activated(1);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaPrintSetup::Title), longTitle);
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.GetTemplateName(), QStringLiteral("zeta"));
    EXPECT_EQ(dialog.GetTitle(), longTitle);
    EXPECT_EQ(dialog.GetSubtitle(), QStringLiteral("Sub"));
    EXPECT_EQ(appData.GetSettingsStore().GetInt(QStringLiteral("Misc"), QStringLiteral("PrnTemplate"), -1),
              1);

    // After the editor the remembered template is selected again.
    CDiaPrintSetup next(appData);
    RunModal(next, [&](CDialogBase& d) {
        auto* combo = d.Item<QComboBox>(DlgCDiaPrintSetup::Template);
        EXPECT_EQ(combo->currentText(), QStringLiteral("zeta"));
        // Switches to "Alpha" without OK, so the remembered template is still "zeta". That makes
        // the jump back after the editor visible.
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        // The editor opens modally from the Edit click, so the handler that closes it has to be
        // registered first.
        WhenModal([](CDialogBase& editor) { Click(editor, IDCANCEL); });
        Click(d, DlgCDiaPrintSetup::Edit);
        EXPECT_EQ(combo->currentText(), QStringLiteral("zeta"));
        Click(d, IDCANCEL);
    });
    // Confirms the numbering by creation order, on which the UPDATE of template 1 above relies.
    EXPECT_EQ(alpha, 2);
}

}  // namespace
}  // namespace zv::test
