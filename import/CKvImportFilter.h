#pragma once
#include <QString>

namespace zv {

// A source of delimited text records: the text import run, its preview and its mapping page read files
// through it. Fields are counted from 0; the name line, when there is one, is an ordinary record.
class CKvImportFilter {
  public:
    enum Result : int {
        kOk = 0,
        kCannotOpen = 2,
        kAlreadyOpen = 8,
        kNotOpen = 9,
        kEndOfFile = 10,
    };

    virtual ~CKvImportFilter() = default;

    void SetFilename(const QString& filename) { m_filename = filename; }
    // Up to three characters (the export writes such delimiters); empty makes every record one field.
    void SetDelimiter(const QString& delimiter) { m_delimiter = delimiter; }
    // Empty means none.
    void SetQualifier(const QString& qualifier) { m_qualifier = qualifier; }
    // The setting that the first line holds names; reading does not use it, callers skip the line themselves.
    void SetFirstLineNames(bool firstLineNames) { m_firstLineNames = firstLineNames; }
    bool FirstLineNames() const { return m_firstLineNames; }

    virtual int Open() = 0;
    virtual int Close() = 0;
    virtual int First() = 0;
    virtual int Next() = 0;
    virtual int Last() = 0;
    virtual int GetFieldCount() const = 0;
    virtual QString GetField(int n) const = 0;

  protected:
    CKvImportFilter() = default;
    CKvImportFilter(const CKvImportFilter&) = default;
    CKvImportFilter& operator=(const CKvImportFilter&) = default;

    const QString& Filename() const { return m_filename; }
    const QString& Delimiter() const { return m_delimiter; }
    const QString& Qualifier() const { return m_qualifier; }

  private:
    QString m_filename;
    QString m_delimiter;
    QString m_qualifier;
    bool m_firstLineNames = false;
};

}  // namespace zv
