#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "ZvBinary.h"

namespace zv {

class CSqliteDatabase;

// One field of a template line as the line editor lists it.
struct CReportFieldRow {
    int type = 0;
    int width = 20;
    QString title;
    bool operator==(const CReportFieldRow&) const = default;
};

// The six fonts of a template, in the editor's order.
enum class EReportFont { Title, Subtitle, ColumnTitles, Lines, Footer, Header };

// What the template editor stores on OK.
struct CReportTemplateValues {
    QString title;
    QString subtitle;
    QString footerLeft;
    QString footerCenter;
    QString footerRight;
    bool lineSplit = false;
    bool useThumbnails = true;
    // Stored for a picture overview; a table always stores 3.
    int imagesPerRow = 3;
    std::array<LogFontData, 6> fonts;
};

// The table operations behind the template dialogs that the record classes lack: deleting a whole template,
// the lines and fields the editor writes, and the columns of its OK.
class COpReportTemplate {
  public:
    explicit COpReportTemplate(const QString& databasePath);

    // Deletes the template with its lines and fields, in one transaction: numbers are reused (highest + 1),
    // and left-over lines would belong to the next new template.
    void DeleteReport(qint16 report);

    // A new line: number highest + 1 of the template (0 for its first), position after the last. Returns
    // the line number.
    qint16 AddLine(qint16 report, const QString& name);
    // False when the template has no line named oldName.
    bool RenameLine(qint16 report, const QString& oldName, const QString& newName);
    // Looked up as the name index finds it (letter case ignored).
    bool LineExists(qint16 report, const QString& name) const;
    // The line names in printed order.
    QStringList LineNames(qint16 report) const;
    // -1 when there is no such line.
    qint16 LineNumber(qint16 report, const QString& name) const;
    // Each named line gets its place in names as position (0 first).
    void SaveLineOrder(qint16 report, const QStringList& names);

    std::vector<CReportFieldRow> LineFields(qint16 report, qint16 line) const;
    // Replaces the fields of the line by rows, numbered 0, 1, 2 ... with the starts of FieldStarts.
    void SaveLineFields(qint16 report, qint16 line, const std::vector<CReportFieldRow>& rows);
    // 0 for the first field, then the previous start + the previous width + 2 mm.
    static std::vector<int> FieldStarts(const std::vector<int>& widths);

    // The editor's columns and the ones it always writes (footer and its rule on, no page header).
    void SaveTemplate(qint16 report, int type, const CReportTemplateValues& values);

    // A stored font as the editor shows it: a font without a face name becomes the template default
    // (Arial, with the height and weight of its place), its other bytes kept.
    static LogFontData EditorFont(const QByteArray& stored, EReportFont which);

  private:
    std::shared_ptr<CSqliteDatabase> m_database;
};

}  // namespace zv
