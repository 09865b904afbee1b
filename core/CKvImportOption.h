#pragma once
#include <QString>

#include "CKvImportAccessTable.h"
#include "CSettingsStore.h"

namespace zv {

// The settings of the text import (flag 1, section "KvImport") or the text export (flag 0, section
// "KvExport"): file, delimiters, qualifier, name line, line breaks, picture numbers, medium and the
// column-to-field mapping. A new object's values differ from Load's defaults (delimiter code 0 and a
// name line); the application data loads both instances before any page uses them.
class CKvImportOption {
  public:
    // Delimiter codes; any other value means no delimiter.
    enum : int { kDelimTab = 0, kDelimSemicolon = 1, kDelimComma = 2, kDelimSpace = 3, kDelimOwn = 4 };
    // Text qualifier codes; any other value means none.
    enum : int { kQualifierDouble = 0, kQualifierSingle = 1, kQualifierNone = 2 };
    // Code pages of the import's file ("CodePage", import only): none set (guessed from the file), 1252,
    // UTF-8.
    enum : int { kCodePageGuess = 0, kCodePage1252 = 1252, kCodePageUtf8 = 65001 };

    CKvImportOption() = default;
    virtual ~CKvImportOption() = default;

    static QString Section(int importFlag);
    void Load(const CSettingsStore& store, int importFlag);
    void Save(CSettingsStore& store, int importFlag) const;

    QString GetFieldDelimiter() const;
    QString GetKeyDelimiter() const;
    QString GetTextQualifier() const;

    CKvImportAccessTable* GetAccessTable() { return &m_accessTable; }
    const CKvImportAccessTable* GetAccessTable() const { return &m_accessTable; }

    QString GetFilename() const { return m_filename; }
    void SetFilename(const QString& value) { m_filename = value; }
    int GetDelimField() const { return m_delimField; }
    void SetDelimField(int value) { m_delimField = value; }
    QString GetDelimFieldTxt() const { return m_delimFieldTxt; }
    void SetDelimFieldTxt(const QString& value) { m_delimFieldTxt = value; }
    int GetDelimKey() const { return m_delimKey; }
    void SetDelimKey(int value) { m_delimKey = value; }
    QString GetDelimKeyTxt() const { return m_delimKeyTxt; }
    void SetDelimKeyTxt(const QString& value) { m_delimKeyTxt = value; }
    int GetTextDetect() const { return m_textDetect; }
    void SetTextDetect(int value) { m_textDetect = value; }
    int GetFirstLineName() const { return m_firstLineName; }
    void SetFirstLineName(int value) { m_firstLineName = value; }
    // 0 overwrite the data of an existing picture number, 1 ask, 2 keep it.
    int GetNumberIntoDB() const { return m_numberIntoDB; }
    void SetNumberIntoDB(int value) { m_numberIntoDB = value; }
    QString GetNumberTxt() const { return m_numberTxt; }
    void SetNumberTxt(const QString& value) { m_numberTxt = value; }
    int GetNumberFirst() const { return m_numberFirst; }
    void SetNumberFirst(int value) { m_numberFirst = value; }
    int GetReplaceCrLf() const { return m_replaceCrLf; }
    void SetReplaceCrLf(int value) { m_replaceCrLf = value; }
    QString GetLineFeedSign() const { return m_lineFeedSign; }
    void SetLineFeedSign(const QString& value) { m_lineFeedSign = value; }
    int GetMediumOn() const { return m_mediumOn; }
    void SetMediumOn(int value) { m_mediumOn = value; }
    int GetMediumNr() const { return m_mediumNr; }
    void SetMediumNr(int value) { m_mediumNr = value; }
    int GetCodePage() const { return m_codePage; }
    void SetCodePage(int value) { m_codePage = value; }

  private:
    QString m_filename;
    int m_delimField = kDelimTab;
    QString m_delimFieldTxt;
    int m_delimKey = kDelimTab;
    QString m_delimKeyTxt;
    int m_textDetect = kQualifierDouble;
    int m_firstLineName = 1;
    CKvImportAccessTable m_accessTable;
    int m_numberIntoDB = 0;
    QString m_numberTxt;
    int m_numberFirst = 0;
    int m_replaceCrLf = 0;
    QString m_lineFeedSign;
    int m_mediumOn = 0;
    int m_mediumNr = -1;
    int m_codePage = kCodePageGuess;
};

}  // namespace zv
