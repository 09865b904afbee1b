#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace zv {

class CSqliteDatabase;

// Reads a user file ("ZvUser\t1", then per line: account TAB password TAB picture numbers ...; UTF-8 or
// code page 1252) and creates for each line the user, its keyword "User_<number in five digits>", the
// user-keyword link and the links of the listed pictures to that keyword; existing rows are found and
// never changed. Each line is written in its own transaction. A line that would create a user with a
// password shorter than 5 characters (trimmed), or whose user or keyword cannot be written, is skipped
// with a report line; a missing picture gives a report line and the line goes on.
class COpUserFileImport {
  public:
    enum EResult { kSuccess, kWrongFormat, kCannotOpen };

    explicit COpUserFileImport(CSqliteDatabase& db);

    // Called once per data line (the progress step; it must not touch the database).
    void SetProgress(std::function<void()> step) { m_step = std::move(step); }

    EResult Run(const QString& filePath);
    // The collected report lines, each ending in CR LF.
    const QString& Report() const { return m_report; }

    // The keyword name of a user: "User_" and the number with at least five digits.
    static QString UserKeywordName(qint32 userNr);

  private:
    struct CLine {
        QString account;
        QString password;
        QStringList pictures;
    };

    void ImportLine(const CLine& line);
    qint32 FindOrAddUser(const CLine& line);
    qint32 FindOrAddKeyword(const QString& name);
    void LinkUserKeyword(qint32 user, qint32 keyword);
    void LinkPicture(const QString& numberText, qint32 keyword);

    CSqliteDatabase& m_db;
    std::function<void()> m_step;
    QString m_report;
};

}  // namespace zv
