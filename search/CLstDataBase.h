#pragma once
#include <QString>

#include "ZvBinary.h"

namespace zv {

// A print data source: the print engine asks it for margins, fonts, texts, the layout's lines and fields,
// the records and every field's text. Each question has a default answer, so a source overrides only what it
// has. Fonts are LOGFONTs of a 96-dpi screen; the engine scales them. Margins, starts and widths are in mm.
class CLstDataBase {
  public:
    CLstDataBase();
    virtual ~CLstDataBase() = default;
    CLstDataBase(const CLstDataBase&) = delete;
    CLstDataBase& operator=(const CLstDataBase&) = delete;

    virtual int GetMarginLeft() { return 15; }
    virtual int GetMarginTop() { return 10; }
    virtual int GetMarginRight() { return 15; }
    virtual int GetMarginBottom() { return 10; }
    virtual int GetFieldType() { return -1; }
    virtual int GetFieldStart() { return -1; }
    virtual int GetFieldWidth() { return -1; }
    virtual QString GetFieldTitle() { return {}; }
    virtual QString GetFieldHeading() { return {}; }
    // 0 plain text or picture, 1 optional value, 2 text with tab marks.
    virtual int GetFieldKind() { return 0; }
    virtual void SetTemplateName(const QString& name) { m_templateName = name; }
    virtual QString GetTemplateName() { return m_templateName; }
    virtual QString GetTitle() { return {}; }
    virtual LogFontData GetTitleFont() { return m_fontTitle; }
    virtual QString GetSubtitle() { return {}; }
    virtual LogFontData GetSubtitleFont() { return m_fontSubtitle; }
    // The column titles' font.
    virtual LogFontData GetRowFont() { return m_fontPlain; }
    virtual bool HasSeparatorLine() { return true; }
    // The record lines' font.
    virtual LogFontData GetLineFont() { return m_fontPlain; }
    virtual LogFontData GetEmphasisFont() { return m_fontBold; }
    virtual QString GetFooterLeft() { return {}; }
    virtual QString GetFooterCenter() { return {}; }
    virtual QString GetFooterRight() { return {}; }
    virtual LogFontData GetFooterFont() { return m_fontPlain; }
    virtual bool HasPageHeader() { return false; }
    virtual QString GetHeaderLeft() { return {}; }
    virtual QString GetHeaderCenter() { return {}; }
    virtual QString GetHeaderRight() { return {}; }
    virtual LogFontData GetHeaderFont() { return m_fontPlain; }
    // 0 table, 1 form, 2 picture grid.
    virtual int GetLayoutMode() { return 0; }
    virtual bool BreakPageAfterRecord() { return false; }
    virtual bool IsSingleLineText() { return true; }
    virtual bool HasColumnTitles() { return true; }
    virtual int GetImagesPerRow() { return 3; }
    virtual QString GetPictureFile() { return {}; }
    virtual QString GetPictureCaption() { return {}; }
    // The rotation code of the current record's picture (0 to 7).
    virtual int GetRotateFlip() { return 0; }
    virtual bool Open() { return true; }
    virtual bool FirstLine() { return true; }
    virtual bool NextLine() { return false; }
    virtual bool FirstField() { return false; }
    virtual bool NextField() { return false; }
    virtual bool FirstRecord() { return false; }
    virtual bool NextRecord() { return false; }
    virtual QString GetFieldText(int fieldType) {
        static_cast<void>(fieldType);
        return {};
    }
    virtual bool IsFieldShown(int fieldType) {
        static_cast<void>(fieldType);
        return true;
    }
    virtual bool FirstFieldValue(int fieldType) {
        static_cast<void>(fieldType);
        return false;
    }
    virtual bool NextFieldValue(int fieldType) {
        static_cast<void>(fieldType);
        return false;
    }
    virtual bool UseEmphasisFont() { return false; }
    virtual int GetPageValue(int page) {
        static_cast<void>(page);
        return 0;
    }

  protected:
    // Arial -11, weight 400, pitch and family 0x30 (A); the same bold (B); -19 bold (C); -17 bold (D).
    LogFontData m_fontPlain;
    LogFontData m_fontBold;
    LogFontData m_fontTitle;
    LogFontData m_fontSubtitle;

  private:
    QString m_templateName;
};

}  // namespace zv
