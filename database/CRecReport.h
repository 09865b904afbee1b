#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Report": print templates; RPT_Nummer is assigned as highest + 1. The fonts are 60-byte
// LOGFONT records.
class CRecReport : public CRecordset {
  public:
    explicit CRecReport(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Report]"); }

    // Adds a template with 3 images per line and thumbnails on; returns its number.
    qint16 AddReport(const QString& name, qint16 type);
    // Copies the template named source with its lines and fields under newName; returns the new
    // number, or 0 when there is no such template (then nothing is added).
    qint16 CopyReport(const QString& source, const QString& newName);
    int DeleteAll();
    bool RenameReport(const QString& oldName, const QString& newName);
    bool SeekName(const QString& name);
    bool SeekNr(qint16 nr);

    qint16 RPT_Nummer = 0;
    QString RPT_Name;
    QString RPT_FeetCenter;
    QString RPT_FeetLeft;
    QString RPT_FeetRight;
    QString RPT_SubTitle;
    QString RPT_Title;
    bool RPT_LineSplit = false;
    QByteArray RPT_TitleFont;
    QByteArray RPT_LineFont;
    QByteArray RPT_RowFont;
    QByteArray RPT_SubTitleFont;
    QByteArray RPT_FeetFont;
    qint32 RPT_ImageCntPerLine = 0;
    qint16 RPT_ImageSizeMm = 0;
    qint16 RPT_Type = 0;
    bool RPT_FeetLineOn = false;
    QString RPT_HeadCenter;
    bool RPT_HeadFirstPage = false;
    QByteArray RPT_HeadFont;
    QString RPT_HeadLeft;
    bool RPT_HeadLineOn = false;
    bool RPT_HeadOn = false;
    QString RPT_HeadRight;
    bool RPT_FeetOn = false;
    bool RPT_ImageUseThumbs = false;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
