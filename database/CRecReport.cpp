/*
 * Stores report templates: texts, fonts, image layout and the switches for head and foot. New
 * templates get the highest number + 1, either with a few preset values in AddReport or as a full
 * copy in CopyReport, which also duplicates the report lines. Lookups go by name or number, and
 * RenameReport edits the row that SeekName finds.
 */
#include "CRecReport.h"

#include "CRecReportLine.h"

namespace zv {

CRecReport::CRecReport(const QString& databasePath) : CRecordset(databasePath) {}

// A field added here must also be added to CopyReport, which copies the fields one by one.
void CRecReport::DoFieldExchange(CFieldExchange& fx) {
    fx.Short("RPT_Nummer", RPT_Nummer);
    fx.Text("RPT_Name", RPT_Name);
    fx.Text("RPT_FeetCenter", RPT_FeetCenter);
    fx.Text("RPT_FeetLeft", RPT_FeetLeft);
    fx.Text("RPT_FeetRight", RPT_FeetRight);
    fx.Text("RPT_SubTitle", RPT_SubTitle);
    fx.Text("RPT_Title", RPT_Title);
    fx.Bool("RPT_LineSplit", RPT_LineSplit);
    fx.Binary("RPT_TitleFont", RPT_TitleFont);
    fx.Binary("RPT_LineFont", RPT_LineFont);
    fx.Binary("RPT_RowFont", RPT_RowFont);
    fx.Binary("RPT_SubTitleFont", RPT_SubTitleFont);
    fx.Binary("RPT_FeetFont", RPT_FeetFont);
    fx.Long("RPT_ImageCntPerLine", RPT_ImageCntPerLine);
    fx.Short("RPT_ImageSizeMm", RPT_ImageSizeMm);
    fx.Short("RPT_Type", RPT_Type);
    fx.Bool("RPT_FeetLineOn", RPT_FeetLineOn);
    fx.Text("RPT_HeadCenter", RPT_HeadCenter);
    fx.Bool("RPT_HeadFirstPage", RPT_HeadFirstPage);
    fx.Binary("RPT_HeadFont", RPT_HeadFont);
    fx.Text("RPT_HeadLeft", RPT_HeadLeft);
    fx.Bool("RPT_HeadLineOn", RPT_HeadLineOn);
    fx.Bool("RPT_HeadOn", RPT_HeadOn);
    fx.Text("RPT_HeadRight", RPT_HeadRight);
    fx.Bool("RPT_FeetOn", RPT_FeetOn);
    fx.Bool("RPT_ImageUseThumbs", RPT_ImageUseThumbs);
}

namespace {

constexpr int kFontBytes = 60;

// Brings a font block to exactly 60 bytes: 45 bytes get 15 zero bytes appended, 70 lose the last
// 10, and an empty block becomes 60 zero bytes. The argument is a copy, so the source record keeps
// its own data.
QByteArray Font60(QByteArray font) {
    font.resize(kFontBytes, '\0');
    return font;
}

}  // namespace

qint16 CRecReport::AddReport(const QString& name, qint16 type) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    qint16 nr = 1;
    if (!IsTableEmpty()) {
        // Relies on the primary key selected above: only in that order does the last row have the
        // highest number.
        MoveLast();
        nr = static_cast<qint16>(RPT_Nummer + 1);
    }
    AddNew();
    RPT_Nummer = nr;
    RPT_Name = name;
    RPT_Type = type;
    RPT_ImageCntPerLine = 3;
    RPT_ImageUseThumbs = true;
    Update();
    return nr;
}

// Returns the number of the copy, or 0 if no report is named source. The number is taken from the
// last row, so the table must hold at least one report.
qint16 CRecReport::CopyReport(const QString& source, const QString& newName) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    MoveLast();
    const qint16 nr = static_cast<qint16>(RPT_Nummer + 1);
    // A second record object holds the source row, because AddNew and the assignments below use
    // this object's own fields for the copy.
    CRecReport from(GetDefaultDBName());
    from.Open();
    if (!from.SeekName(source)) {
        // Reporting the unused number as the copy would send callers to a template that is not there.
        return 0;
    }
    // Begins after the source is found, so the early return leaves nothing to undo. Commit follows
    // the copying of the lines, so a template is not committed ahead of them.
    CSqliteTransaction transaction(Database());
    AddNew();
    RPT_Nummer = nr;
    RPT_Name = newName;
    RPT_FeetCenter = from.RPT_FeetCenter;
    RPT_FeetLeft = from.RPT_FeetLeft;
    RPT_FeetRight = from.RPT_FeetRight;
    RPT_SubTitle = from.RPT_SubTitle;
    RPT_Title = from.RPT_Title;
    RPT_LineSplit = from.RPT_LineSplit;
    RPT_ImageCntPerLine = from.RPT_ImageCntPerLine;
    RPT_ImageUseThumbs = from.RPT_ImageUseThumbs;
    RPT_Type = from.RPT_Type;
    RPT_FeetOn = from.RPT_FeetOn;
    RPT_FeetLineOn = from.RPT_FeetLineOn;
    RPT_HeadLeft = from.RPT_HeadLeft;
    RPT_HeadCenter = from.RPT_HeadCenter;
    RPT_HeadRight = from.RPT_HeadRight;
    RPT_HeadFirstPage = from.RPT_HeadFirstPage;
    RPT_HeadOn = from.RPT_HeadOn;
    RPT_HeadLineOn = from.RPT_HeadLineOn;
    RPT_ImageSizeMm = from.RPT_ImageSizeMm;
    RPT_TitleFont = Font60(from.RPT_TitleFont);
    RPT_LineFont = Font60(from.RPT_LineFont);
    RPT_RowFont = Font60(from.RPT_RowFont);
    RPT_SubTitleFont = Font60(from.RPT_SubTitleFont);
    RPT_FeetFont = Font60(from.RPT_FeetFont);
    RPT_HeadFont = Font60(from.RPT_HeadFont);
    // Sets the changed and null marks for the record as a whole; this has to happen between AddNew
    // and Update, which writes the row.
    SetFieldDirty(true);
    SetFieldNull(false);
    Update();
    CRecReportLine lines(GetDefaultDBName());
    lines.Open();
    // Copying report 4 as the new number 9 repeats the lines of 4 under 9. The source must still
    // be on its row here, since its number is read from it.
    lines.CopyLines(from.RPT_Nummer, nr);
    lines.Close();
    from.Close();
    transaction.Commit();
    return nr;
}

int CRecReport::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecReport::RenameReport(const QString& oldName, const QString& newName) {
    if (!SeekName(oldName)) {
        return false;
    }
    // Edit works on the row that SeekName has just found; only the name changes, so lines that
    // refer to the report number still fit.
    Edit();
    RPT_Name = newName;
    Update();
    return true;
}

bool CRecReport::SeekName(const QString& name) {
    SetCurrentIndex(QStringLiteral("KeyName"));
    return Seek(QStringLiteral("="), {name});
}

bool CRecReport::SeekNr(qint16 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
