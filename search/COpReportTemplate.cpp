/*
 * Reads and writes print templates, which are spread over three tables: the template, its lines
 * and the fields of each line. A line is identified by its number within the template, while its
 * position only sets the printed order; methods that get a name first turn it into the number
 * through LineNumber. Work that takes several statements runs in one transaction ended by Commit.
 * A line's fields are replaced as a whole, with starts worked out from their widths.
 */
#include "COpReportTemplate.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

COpReportTemplate::COpReportTemplate(const QString& databasePath)
    : m_database(CConnectionRegistry::ForPath(databasePath)) {}

void COpReportTemplate::DeleteReport(qint16 report) {
    CSqliteTransaction transaction(*m_database);
    // Goes from the fields up to the template, so no field or line is left without its parent
    // between the steps.
    for (const char* sql : {"DELETE FROM Tbl_ReportField WHERE RPTF_NrReport = ?",
                            "DELETE FROM Tbl_ReportLine WHERE RPTL_NrReport = ?",
                            "DELETE FROM Tbl_Report WHERE RPT_Nummer = ?"}) {
        CSqliteStatement statement = m_database->Prepare(QString::fromLatin1(sql));
        statement.BindInt(1, report);
        statement.Execute();
    }
    transaction.Commit();
}

qint16 COpReportTemplate::AddLine(qint16 report, const QString& name) {
    CSqliteTransaction transaction(*m_database);
    // Number and position are counted separately, because reordering changes only the position.
    // Lines numbered 0, 1 and 4 make the new number 5. For a template without lines MAX is NULL,
    // which COALESCE turns into 0.
    CSqliteStatement next = m_database->Prepare(
        QStringLiteral("SELECT COALESCE(MAX(RPTL_NrLine) + 1, 0), COALESCE(MAX(RPTL_PosLine) + 1, 0) "
                       "FROM Tbl_ReportLine WHERE RPTL_NrReport = ?"));
    next.BindInt(1, report);
    // An aggregate without GROUP BY yields one row even when no line matches, so there is a row to
    // read.
    next.Step();
    const auto line = static_cast<qint16>(next.ColumnInt(0));
    const auto position = static_cast<qint16>(next.ColumnInt(1));
    CSqliteStatement insert = m_database->Prepare(
        QStringLiteral("INSERT INTO Tbl_ReportLine (RPTL_NrReport, RPTL_NrLine, RPTL_PosLine, RPTL_Name) "
                       "VALUES (?, ?, ?, ?)"));
    insert.BindInt(1, report);
    insert.BindInt(2, line);
    insert.BindInt(3, position);
    insert.BindText(4, name);
    insert.Execute();
    transaction.Commit();
    return line;
}

bool COpReportTemplate::RenameLine(qint16 report, const QString& oldName, const QString& newName) {
    // Updating by number changes a single line even if several share the old name. The new name is
    // written as given; a caller that wants unique names asks LineExists first.
    const qint16 line = LineNumber(report, oldName);
    if (line < 0) return false;
    CSqliteStatement update = m_database->Prepare(QStringLiteral(
        "UPDATE Tbl_ReportLine SET RPTL_Name = ? WHERE RPTL_NrReport = ? AND RPTL_NrLine = ?"));
    update.BindText(1, newName);
    update.BindInt(2, report);
    update.BindInt(3, line);
    update.Execute();
    return true;
}

bool COpReportTemplate::LineExists(qint16 report, const QString& name) const {
    return LineNumber(report, name) >= 0;
}

qint16 COpReportTemplate::LineNumber(qint16 report, const QString& name) const {
    // If several lines share the name, the lowest number wins. Numbers start at 0, which leaves -1
    // free to mean "not found".
    CSqliteStatement find =
        m_database->Prepare(QStringLiteral("SELECT RPTL_NrLine FROM Tbl_ReportLine WHERE RPTL_NrReport = ? "
                                           "AND RPTL_Name = ? ORDER BY RPTL_NrLine"));
    find.BindInt(1, report);
    find.BindText(2, name);
    return find.Step() ? static_cast<qint16>(find.ColumnInt(0)) : qint16{-1};
}

QStringList COpReportTemplate::LineNames(qint16 report) const {
    // Lines with equal positions fall back to rowid, so their order stays the same from call to
    // call.
    CSqliteStatement lines = m_database->Prepare(QStringLiteral(
        "SELECT RPTL_Name FROM Tbl_ReportLine WHERE RPTL_NrReport = ? ORDER BY RPTL_PosLine, rowid"));
    lines.BindInt(1, report);
    QStringList names;
    while (lines.Step()) names << lines.ColumnText(0);
    return names;
}

void COpReportTemplate::SaveLineOrder(qint16 report, const QStringList& names) {
    CSqliteTransaction transaction(*m_database);
    CSqliteStatement update = m_database->Prepare(QStringLiteral(
        "UPDATE Tbl_ReportLine SET RPTL_PosLine = ? WHERE RPTL_NrReport = ? AND RPTL_NrLine = ?"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name without a line is skipped but still uses up its index: for A, X, B without a line
        // X, A gets 0 and B gets 2. Such gaps do no harm, since LineNames only sorts by position.
        // Lines not in names keep their old position.
        const qint16 line = LineNumber(report, names[i]);
        if (line < 0) continue;
        // The statement is prepared once and reused; SQLite takes new values only after a reset.
        update.Reset();
        update.BindInt(1, i);
        update.BindInt(2, report);
        update.BindInt(3, line);
        update.Execute();
    }
    transaction.Commit();
}

std::vector<CReportFieldRow> COpReportTemplate::LineFields(qint16 report, qint16 line) const {
    // Sorting by field number restores the order in which SaveLineFields numbered the rows.
    CSqliteStatement fields = m_database->Prepare(
        QStringLiteral("SELECT RPTF_NrFieldTyp, RPTF_Width, RPTF_RowTitle FROM Tbl_ReportField "
                       "WHERE RPTF_NrReport = ? AND RPTF_NrLine = ? ORDER BY RPTF_NrField"));
    fields.BindInt(1, report);
    fields.BindInt(2, line);
    std::vector<CReportFieldRow> rows;
    while (fields.Step()) rows.push_back({fields.ColumnInt(0), fields.ColumnInt(1), fields.ColumnText(2)});
    return rows;
}

std::vector<int> COpReportTemplate::FieldStarts(const std::vector<int>& widths) {
    std::vector<int> starts;
    starts.reserve(widths.size());
    int start = 0;
    for (const int width : widths) {
        starts.push_back(start);
        // Widths 20, 30 and 10 give the starts 0, 22 and 54; the last width affects no start.
        start += width + 2;
    }
    return starts;
}

void COpReportTemplate::SaveLineFields(qint16 report, qint16 line, const std::vector<CReportFieldRow>& rows) {
    std::vector<int> widths;
    widths.reserve(rows.size());
    for (const CReportFieldRow& row : rows) widths.push_back(row.width);
    // starts has one entry for each row, in the same order, so the insert loop can use one index
    // for both.
    const std::vector<int> starts = FieldStarts(widths);
    CSqliteTransaction transaction(*m_database);
    // The old fields go first, so the new list may be shorter: going from five fields to three
    // leaves no field 3 or 4 behind. Empty rows leave the line without fields.
    CSqliteStatement remove = m_database->Prepare(
        QStringLiteral("DELETE FROM Tbl_ReportField WHERE RPTF_NrReport = ? AND RPTF_NrLine = ?"));
    remove.BindInt(1, report);
    remove.BindInt(2, line);
    remove.Execute();
    CSqliteStatement insert = m_database->Prepare(QStringLiteral(
        "INSERT INTO Tbl_ReportField (RPTF_NrReport, RPTF_NrLine, RPTF_NrField, RPTF_RowTitle, RPTF_Start, "
        "RPTF_Width, RPTF_NrFieldTyp) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        insert.Reset();
        insert.BindInt(1, report);
        insert.BindInt(2, line);
        insert.BindInt(3, static_cast<qint64>(i));
        insert.BindText(4, rows[i].title);
        insert.BindInt(5, starts[i]);
        insert.BindInt(6, rows[i].width);
        insert.BindInt(7, rows[i].type);
        insert.Execute();
    }
    transaction.Commit();
}

void COpReportTemplate::SaveTemplate(qint16 report, int type, const CReportTemplateValues& values) {
    // This only updates, so the template's row must already exist; with an unknown number nothing
    // is stored.
    CSqliteStatement update = m_database->Prepare(QStringLiteral(
        "UPDATE Tbl_Report SET RPT_Title = ?, RPT_SubTitle = ?, RPT_FeetLeft = ?, RPT_FeetCenter = ?, "
        "RPT_FeetRight = ?, RPT_LineSplit = ?, RPT_TitleFont = ?, RPT_SubTitleFont = ?, RPT_RowFont = ?, "
        "RPT_LineFont = ?, RPT_FeetFont = ?, RPT_HeadFont = ?, RPT_ImageCntPerLine = ?, RPT_ImageUseThumbs = "
        "?, "
        "RPT_FeetOn = 1, RPT_FeetLineOn = 1, RPT_HeadLeft = '', RPT_HeadCenter = '', RPT_HeadRight = '', "
        "RPT_HeadOn = 0, RPT_HeadLineOn = 1, RPT_HeadFirstPage = 1 WHERE RPT_Nummer = ?"));
    // The binds follow the order of the question marks, so a new column needs its bind at the
    // matching place.
    int index = 1;
    update.BindText(index++, values.title);
    update.BindText(index++, values.subtitle);
    update.BindText(index++, values.footerLeft);
    update.BindText(index++, values.footerCenter);
    update.BindText(index++, values.footerRight);
    update.BindInt(index++, values.lineSplit ? 1 : 0);
    // The fonts are in EReportFont order, which is also the order of the six font columns in the
    // statement.
    for (const LogFontData& font : values.fonts) update.BindBlob(index++, font.ToBytes());
    update.BindInt(index++, type == 1 ? values.imagesPerRow : 3);
    update.BindInt(index++, values.useThumbnails ? 1 : 0);
    update.BindInt(index, report);
    update.Execute();
}

LogFontData COpReportTemplate::EditorFont(const QByteArray& stored, EReportFont which) {
    QByteArray bytes = stored;
    // Brings the stored bytes to the exact LOGFONT size: a short or empty value is filled up with
    // zeros, a longer one cut off.
    bytes.resize(LogFontData::kSize, '\0');
    LogFontData font;
    LogFontData::FromBytes(bytes, &font);
    if (!font.faceName.isEmpty()) return font;
    struct Default {
        std::int32_t height;
        std::int32_t weight;
    };
    // Indexed by EReportFont, so the order must match: title, subtitle and column titles are bold,
    // while lines, footer and header are regular.
    static constexpr std::array<Default, 6> kDefaults{
        {{-19, 700}, {-16, 700}, {-13, 700}, {-13, 400}, {-13, 400}, {-13, 400}}};
    const Default& fallback = kDefaults[static_cast<std::size_t>(which)];
    font.faceName = QStringLiteral("Arial");
    font.height = fallback.height;
    font.weight = fallback.weight;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x22;
    return font;
}

}  // namespace zv
