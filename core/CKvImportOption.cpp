/*
 * Keeps the text import and export settings in two sections of the settings store and translates
 * the stored codes into the actual delimiter and qualifier texts. Load and Save take the same
 * flag, which selects the section, and must agree on the key names. The column mapping travels as
 * one string built and parsed by the access table.
 */
#include "CKvImportOption.h"

namespace zv {

namespace {

// Shared by the field and the keyword delimiter. Code 1 gives ";", code 4 gives the user's own
// text whole, whatever its length, and an unknown code such as 7 gives an empty string.
QString Delimiter(int code, const QString& own) {
    switch (code) {
        case CKvImportOption::kDelimTab:
            return QStringLiteral("\t");
        case CKvImportOption::kDelimSemicolon:
            return QStringLiteral(";");
        case CKvImportOption::kDelimComma:
            return QStringLiteral(",");
        case CKvImportOption::kDelimSpace:
            return QStringLiteral(" ");
        case CKvImportOption::kDelimOwn:
            return own;
        default:
            return QString();
    }
}

}  // namespace

// Any flag other than 1 selects the export section.
QString CKvImportOption::Section(int importFlag) {
    return importFlag == 1 ? QStringLiteral("KvImport") : QStringLiteral("KvExport");
}

void CKvImportOption::Load(const CSettingsStore& store, int importFlag) {
    const QString section = Section(importFlag);
    m_filename = store.GetString(section, "Filename");
    m_delimField = store.GetInt(section, "DelimField", 0);
    m_delimFieldTxt = store.GetString(section, "DelimFieldTxt");
    // Defaults to 1, the semicolon, while the field delimiter defaults to 0, the tab, so the two
    // differ when neither key is stored.
    m_delimKey = store.GetInt(section, "DelimKey", 1);
    m_delimKeyTxt = store.GetString(section, "DelimKeyTxt");
    m_textDetect = store.GetInt(section, "TextDetect", 0);
    m_firstLineName = store.GetInt(section, "FirstLineName", 0);
    // FromString clears the table first, so no entry of an earlier mapping survives a second Load.
    m_accessTable.FromString(store.GetString(section, "AccessTable"));
    m_numberIntoDB = store.GetInt(section, "NumberIntoDB", 0);
    m_numberTxt = store.GetString(section, "NumberTxt");
    m_numberFirst = store.GetInt(section, "NumberFirst", 0);
    m_replaceCrLf = store.GetInt(section, "ReplaceCrLf", 0);
    m_lineFeedSign = store.GetString(section, "LineFeedSign");
    m_mediumOn = store.GetInt(section, "MediumOn", 0);
    m_mediumNr = store.GetInt(section, "MediumNr", -1);
    // The export always writes code page 1252.
    m_codePage = importFlag == 1 ? store.GetInt(section, "CodePage", kCodePageGuess) : kCodePageGuess;
}

void CKvImportOption::Save(CSettingsStore& store, int importFlag) const {
    const CSettingsStore::CBatch batch(store);
    const QString section = Section(importFlag);
    // Must start empty because ToString appends. An unassigned entry is written as "|-1|-1", which
    // keeps the later entries at their index.
    QString accessTable;
    m_accessTable.ToString(accessTable);
    store.PutString(section, "Filename", m_filename);
    store.PutInt(section, "DelimField", m_delimField);
    store.PutString(section, "DelimFieldTxt", m_delimFieldTxt);
    store.PutInt(section, "DelimKey", m_delimKey);
    store.PutString(section, "DelimKeyTxt", m_delimKeyTxt);
    store.PutInt(section, "TextDetect", m_textDetect);
    store.PutInt(section, "FirstLineName", m_firstLineName);
    store.PutString(section, "AccessTable", accessTable);
    store.PutInt(section, "NumberIntoDB", m_numberIntoDB);
    store.PutString(section, "NumberTxt", m_numberTxt);
    store.PutInt(section, "NumberFirst", m_numberFirst);
    store.PutInt(section, "ReplaceCrLf", m_replaceCrLf);
    store.PutString(section, "LineFeedSign", m_lineFeedSign);
    store.PutInt(section, "MediumOn", m_mediumOn);
    store.PutInt(section, "MediumNr", m_mediumNr);
    // Written for the import only, matching Load, which ignores this key for the export.
    if (importFlag == 1) store.PutInt(section, "CodePage", m_codePage);
}

QString CKvImportOption::GetFieldDelimiter() const {
    return Delimiter(m_delimField, m_delimFieldTxt);
}

QString CKvImportOption::GetKeyDelimiter() const {
    return Delimiter(m_delimKey, m_delimKeyTxt);
}

// Code 2 and unknown codes both give an empty string, meaning no qualifier.
QString CKvImportOption::GetTextQualifier() const {
    if (m_textDetect == kQualifierDouble) return QStringLiteral("\"");
    if (m_textDetect == kQualifierSingle) return QStringLiteral("'");
    return QString();
}

}  // namespace zv
