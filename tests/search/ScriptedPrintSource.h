/*
 * Feeds a print run from public vectors and strings that the test fills in beforehand. Three
 * cursors walk the data: the line, the field within that line, and the record. The First methods
 * for lines, fields and records put a cursor at 0 and their Next methods move it on, each
 * returning whether an entry is there, while the field, text and picture getters read at the
 * cursors. A caller therefore needs FirstLine and FirstField before it asks about a field, and
 * FirstRecord before it asks for texts or pictures.
 */
#pragma once
#include <QString>
#include <map>
#include <vector>

#include "CLstDataBase.h"

namespace zv::test {

// A print data source set up by the test: lines of fields, records as texts by field type, and fonts of
// fixed heights (title 20, subtitle 16, column titles 12, lines and emphasis 10, footer and header 8).
class CScriptedPrintSource final : public CLstDataBase {
  public:
    struct Field {
        int type = 1;
        int start = 0;
        int width = 50;
        QString heading = {};
        int kind = 0;
    };
    struct Record {
        std::map<int, QString> texts = {};
        QString picture = {};
        int rotation = 0;
        QString caption = {};
    };

    CScriptedPrintSource() {
        // The plain font must be copied in before the heights are set, because the assignment
        // replaces the whole struct and would wipe them out.
        for (LogFontData* font : {&m_title, &m_subtitle, &m_columns, &m_lines, &m_footer})
            *font = m_fontPlain;
        m_title.height = -20;
        m_subtitle.height = -16;
        m_columns.height = -12;
        m_lines.height = -10;
        m_footer.height = -8;
    }

    std::vector<std::vector<Field>> lines;
    std::vector<Record> records;
    QString title, subtitle, footerLeft, footerCenter, footerRight;
    int layout = 0;
    int perRow = 3;
    bool separator = false;
    bool singleLine = false;
    bool pageHeader = false;
    QString headerLeft;
    int pageValue = 0;

    int GetFieldType() override { return Current().type; }
    int GetFieldStart() override { return Current().start; }
    int GetFieldWidth() override { return Current().width; }
    QString GetFieldTitle() override { return Current().heading; }
    QString GetFieldHeading() override { return Current().heading; }
    int GetFieldKind() override { return Current().kind; }
    QString GetTitle() override { return title; }
    QString GetSubtitle() override { return subtitle; }
    LogFontData GetTitleFont() override { return m_title; }
    LogFontData GetSubtitleFont() override { return m_subtitle; }
    LogFontData GetRowFont() override { return m_columns; }
    LogFontData GetLineFont() override { return m_lines; }
    LogFontData GetEmphasisFont() override { return m_lines; }
    LogFontData GetFooterFont() override { return m_footer; }
    LogFontData GetHeaderFont() override { return m_footer; }
    bool HasSeparatorLine() override { return separator; }
    QString GetFooterLeft() override { return footerLeft; }
    QString GetFooterCenter() override { return footerCenter; }
    QString GetFooterRight() override { return footerRight; }
    bool HasPageHeader() override { return pageHeader; }
    QString GetHeaderLeft() override { return headerLeft; }
    int GetLayoutMode() override { return layout; }
    bool IsSingleLineText() override { return singleLine; }
    int GetImagesPerRow() override { return perRow; }
    QString GetPictureFile() override { return records.at(m_record).picture; }
    QString GetPictureCaption() override { return records.at(m_record).caption; }
    int GetRotateFlip() override { return records.at(m_record).rotation; }
    bool FirstLine() override {
        m_line = 0;
        return !lines.empty();
    }
    // Once this returns false, m_line equals lines.size(), so neither FirstField() nor a field
    // getter may be called until FirstLine() resets it.
    bool NextLine() override { return ++m_line < lines.size(); }
    // NextLine() leaves the field cursor where it was, so this has to run again for each new line.
    // A line without fields gives false.
    bool FirstField() override {
        m_field = 0;
        return !lines[m_line].empty();
    }
    bool NextField() override { return ++m_field < lines[m_line].size(); }
    bool FirstRecord() override {
        m_record = 0;
        return !records.empty();
    }
    bool NextRecord() override { return ++m_record < records.size(); }
    // A type that the record does not hold reads as an empty text. With no current record, for
    // example after NextRecord() has returned false, at() throws std::out_of_range.
    QString GetFieldText(int type) override {
        const auto& texts = records.at(m_record).texts;
        const auto found = texts.find(type);
        return found == texts.end() ? QString() : found->second;
    }
    // Moves no cursor: a text that is present but empty counts as no value, just like a missing
    // one.
    bool FirstFieldValue(int type) override { return !GetFieldText(type).isEmpty(); }
    int GetPageValue(int page) override {
        static_cast<void>(page);
        return pageValue;
    }

  private:
    const Field& Current() const { return lines[m_line][m_field]; }

    LogFontData m_title, m_subtitle, m_columns, m_lines, m_footer;
    std::size_t m_line = 0;
    std::size_t m_field = 0;
    std::size_t m_record = 0;
};

}  // namespace zv::test
