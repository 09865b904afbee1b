#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "CLstDataBase.h"

namespace zv {

class CRecBild;
class CRecReport;
class CSqliteDatabase;

// The print data source of a picture list: the layout, texts and fonts of a report template, and one record
// per picture of the list with the texts of the picture fields, its image file (or thumbnail) and its
// rotation. A picture of the list that is no longer in the archive is skipped.
class CLstData : public CLstDataBase {
  public:
    explicit CLstData(const QString& databasePath);
    ~CLstData() override;

    void SetThumbnailFolder(const QString& folder) { m_thumbnailFolder = folder; }
    // The record numbers (BI_Nr) to print, in print order.
    void SetPictureList(std::vector<qint32> pictures);

    QString GetFieldText(int fieldType) override;

    int GetFieldType() override { return CurrentField().type; }
    int GetFieldStart() override { return CurrentField().start; }
    int GetFieldWidth() override { return CurrentField().width; }
    QString GetFieldTitle() override { return CurrentField().title; }
    QString GetFieldHeading() override { return CurrentField().title; }
    QString GetTitle() override;
    LogFontData GetTitleFont() override;
    QString GetSubtitle() override;
    LogFontData GetSubtitleFont() override;
    LogFontData GetRowFont() override;
    bool HasSeparatorLine() override;
    LogFontData GetLineFont() override;
    QString GetFooterLeft() override;
    QString GetFooterCenter() override;
    QString GetFooterRight() override;
    LogFontData GetFooterFont() override;
    int GetLayoutMode() override;
    bool IsSingleLineText() override { return false; }
    int GetImagesPerRow() override;
    QString GetPictureFile() override;
    QString GetPictureCaption() override;
    int GetRotateFlip() override;
    bool Open() override;
    bool FirstLine() override;
    bool NextLine() override;
    bool FirstField() override;
    bool NextField() override;
    bool FirstRecord() override;
    bool NextRecord() override;

  private:
    struct Field {
        int type = 0;
        int start = 0;
        int width = 0;
        QString title;
    };
    const Field& CurrentField() const;
    // Moves to the first picture of the list from position on that is in the archive.
    bool SeekFrom(std::size_t position);
    QString ObjectText(qint32 value) const;
    QString MediumName(qint32 medium) const;
    QString MediumPath(qint32 medium, bool* found) const;
    QString KeywordsText() const;

    QString m_databasePath;
    std::shared_ptr<CSqliteDatabase> m_database;
    std::unique_ptr<CRecReport> m_report;
    std::unique_ptr<CRecBild> m_picture;
    bool m_hasTemplate = false;
    std::vector<std::vector<Field>> m_lines;
    std::size_t m_line = 0;
    std::size_t m_field = 0;
    std::vector<qint32> m_pictures;
    std::size_t m_current = 0;
    QString m_thumbnailFolder;
};

}  // namespace zv
