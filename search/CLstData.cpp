/*
 * Feeds the print engine from the archive database: a report template supplies layout, texts and
 * fonts, and a list of picture numbers supplies the records. Open finds the template and copies
 * its lines and fields into memory, where one pair of indexes walks them. A separate index walks
 * the picture list and positions the picture record that the per-record getters read. So Open must
 * succeed before the template getters mean anything, and FirstRecord or NextRecord must return
 * true before the picture getters do. Object, medium and keyword names are looked up by a query on
 * each call.
 */
#include "CLstData.h"

#include <algorithm>

#include "CConnectionRegistry.h"
#include "CRecBild.h"
#include "CRecReport.h"
#include "CRecReportField.h"
#include "CRecReportLine.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "PictureFilePath.h"
#include "PictureRotation.h"

namespace zv {

namespace {

LogFontData FontOf(QByteArray bytes) {
    // A shorter column reads as if padded with zeros: a font never set is all zeros (the device's font).
    bytes.resize(LogFontData::kSize, '\0');
    LogFontData font;
    // The resize also cuts a longer column, so exactly kSize bytes are passed. The array is a
    // by-value copy, and the record's column keeps its length.
    LogFontData::FromBytes(bytes, &font);
    return font;
}

}  // namespace

CLstData::CLstData(const QString& databasePath)
    : m_databasePath(databasePath),
      m_database(CConnectionRegistry::ForPath(databasePath)),
      m_report(std::make_unique<CRecReport>(databasePath)),
      m_picture(std::make_unique<CRecBild>(databasePath)) {
    m_report->Open();
    m_picture->Open();
}

CLstData::~CLstData() = default;

// Only the position is reset; the picture record stays where it was until FirstRecord seeks.
void CLstData::SetPictureList(std::vector<qint32> pictures) {
    m_pictures = std::move(pictures);
    m_current = 0;
}

// Can be called again, as the old layout is dropped first. When no template has the name, the
// layout stays empty and FirstLine returns false.
bool CLstData::Open() {
    m_lines.clear();
    m_hasTemplate = m_report->SeekName(GetTemplateName());
    if (!m_hasTemplate) return false;
    CRecReportLine lines(m_databasePath);
    lines.Open();
    CRecReportField fields(m_databasePath);
    fields.Open();
    const qint16 report = m_report->RPT_Nummer;
    if (lines.SeekFirstOfReport(report)) {
        for (; !lines.IsEOF() && lines.RPTL_NrReport == report; lines.MoveNext()) {
            std::vector<Field>& line = m_lines.emplace_back();
            // The line was added before this check, so a line without fields is kept as an empty
            // one, for which FirstField returns false.
            if (!fields.SeekFirstOfLine(report, lines.RPTL_NrLine)) continue;
            for (;
                 !fields.IsEOF() && fields.RPTF_NrReport == report && fields.RPTF_NrLine == lines.RPTL_NrLine;
                 fields.MoveNext())
                line.push_back(
                    {fields.RPTF_NrFieldTyp, fields.RPTF_Start, fields.RPTF_Width, fields.RPTF_RowTitle});
        }
    }
    return true;
}

bool CLstData::FirstLine() {
    m_line = 0;
    return !m_lines.empty();
}

// Leaves m_field as it was, so FirstField must follow before a field is read.
bool CLstData::NextLine() {
    return ++m_line < m_lines.size();
}

bool CLstData::FirstField() {
    m_field = 0;
    return m_line < m_lines.size() && !m_lines[m_line].empty();
}

// The line index is not checked here: call this only after FirstField returned true for the
// current line.
bool CLstData::NextField() {
    return ++m_field < m_lines[m_line].size();
}

// Throws std::out_of_range when either index has run past its end.
const CLstData::Field& CLstData::CurrentField() const {
    return m_lines.at(m_line).at(m_field);
}

QString CLstData::GetTitle() {
    return m_report->RPT_Title;
}

LogFontData CLstData::GetTitleFont() {
    return FontOf(m_report->RPT_TitleFont);
}

QString CLstData::GetSubtitle() {
    return m_report->RPT_SubTitle;
}

LogFontData CLstData::GetSubtitleFont() {
    return FontOf(m_report->RPT_SubTitleFont);
}

LogFontData CLstData::GetRowFont() {
    return FontOf(m_report->RPT_RowFont);
}

bool CLstData::HasSeparatorLine() {
    return m_report->RPT_LineSplit;
}

LogFontData CLstData::GetLineFont() {
    return FontOf(m_report->RPT_LineFont);
}

QString CLstData::GetFooterLeft() {
    return m_report->RPT_FeetLeft;
}

QString CLstData::GetFooterCenter() {
    return m_report->RPT_FeetCenter;
}

QString CLstData::GetFooterRight() {
    return m_report->RPT_FeetRight;
}

LogFontData CLstData::GetFooterFont() {
    return FontOf(m_report->RPT_FeetFont);
}

int CLstData::GetLayoutMode() {
    return m_report->RPT_Type == 1 ? 2 : 0;
}

int CLstData::GetImagesPerRow() {
    return m_report->RPT_ImageCntPerLine;
}

// Leaves m_current on the picture found, or at the end of the list when none is left. With the
// list 5, 9, 12 and 9 gone from the archive, the step after 5 lands on 12.
bool CLstData::SeekFrom(std::size_t position) {
    for (m_current = position; m_current < m_pictures.size(); ++m_current) {
        if (m_picture->SeekNr(m_pictures[m_current])) return true;
    }
    return false;
}

bool CLstData::FirstRecord() {
    return SeekFrom(0);
}

bool CLstData::NextRecord() {
    // The check keeps m_current at the end once it is there, so further calls go on returning
    // false.
    return m_current < m_pictures.size() && SeekFrom(m_current + 1);
}

QString CLstData::GetPictureFile() {
    if (m_report->RPT_ImageUseThumbs) return ThumbnailFilePath(m_thumbnailFolder, m_picture->BI_Nr);
    // Without a medium number the stored file name is used with no folder in front.
    if (m_picture->BI_DigiMedium <= 0) return PictureFilePath(QString(), m_picture->BI_DigiFilePict);
    bool found = false;
    const QString folder = MediumPath(m_picture->BI_DigiMedium, &found);
    // An unknown medium gives an empty path. The flag tells it apart from a medium whose path
    // column is empty, which still yields a file name.
    return found ? PictureFilePath(folder, m_picture->BI_DigiFilePict) : QString();
}

QString CLstData::GetPictureCaption() {
    return m_picture->BI_Nummer;
}

int CLstData::GetRotateFlip() {
    return RotationCode({m_picture->BI_DigiRotate, m_picture->BI_DigiFlip});
}

QString CLstData::ObjectText(qint32 value) const {
    // The column is read as an unsigned 16-bit number, so "none" (-1) finds no object.
    CSqliteStatement statement =
        m_database->Prepare(QStringLiteral("SELECT OB_Name FROM Tbl_Objekt WHERE OB_Nummer = ?"));
    // The cast turns -1 into 65535.
    statement.BindInt(1, static_cast<quint16>(value));
    return statement.Step() ? statement.ColumnText(0) : QString();
}

// found must not be null; it is set on every call.
QString CLstData::MediumPath(qint32 medium, bool* found) const {
    CSqliteStatement statement =
        m_database->Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
    statement.BindInt(1, medium);
    *found = statement.Step();
    return *found ? statement.ColumnText(0) : QString();
}

QString CLstData::MediumName(qint32 medium) const {
    CSqliteStatement statement =
        m_database->Prepare(QStringLiteral("SELECT ME_Name FROM Tbl_Medium WHERE ME_Nr = ?"));
    statement.BindInt(1, medium);
    return statement.Step() ? statement.ColumnText(0) : QString();
}

// Keywords are read for the current picture. A link whose keyword row is missing drops out through
// the join.
QString CLstData::KeywordsText() const {
    CSqliteStatement statement = m_database->Prepare(QStringLiteral(
        "SELECT ST_Name FROM Tbl_LnkBildStichwort JOIN Tbl_Stichwort ON ST_Nummer = LBS_StichwortNr "
        "WHERE LBS_BildNr = ?"));
    statement.BindInt(1, m_picture->BI_Nr);
    QStringList names;
    while (statement.Step()) names << statement.ColumnText(0);
    // Case-sensitive order, a name given twice once.
    std::sort(names.begin(), names.end());
    // Only equal neighbours are removed, so the sort must come first: sea, Alps, sea becomes
    // "Alps, sea".
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names.join(QStringLiteral(", "));
}

}  // namespace zv
