/*
 * Imports web users from a tab-separated text file. Run checks the header, cuts each further line
 * into a CLine and passes it to ImportLine, which finds or adds the user, then its keyword, then
 * links both and the listed pictures. The order matters, as the keyword's name is built from the
 * user's number and the links need both numbers. Each line commits by itself, so a failing line
 * leaves the others written; messages gather in m_report, which Run clears at its start.
 */
#include "COpUserFileImport.h"

#include <QStringList>

#include "CDbException.h"
#include "COpUserSave.h"
#include "CRecStichwort.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv {

namespace {

constexpr int kMaxText = 50;
const QString kHeader = QStringLiteral("ZvUser\t1");

// The lines of a text; a line end after the last line starts no further line.
QStringList TextLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // A text that ends in a line feed splits into one empty piece too many: two lines give three
    // pieces, and the last is dropped. split returns at least one piece, so last() is valid.
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

}  // namespace

COpUserFileImport::COpUserFileImport(CSqliteDatabase& db) : m_db(db) {}

QString COpUserFileImport::UserKeywordName(qint32 userNr) {
    // Pads with zeros to five digits and never cuts: 42 gives User_00042, 123456 gives
    // User_123456.
    return QStringLiteral("User_%1").arg(userNr, 5, 10, QLatin1Char('0'));
}

COpUserFileImport::EResult COpUserFileImport::Run(const QString& filePath) {
    m_report.clear();
    QString text;
    if (!ReadTextFile(filePath, &text)) return kCannotOpen;
    if (text.isEmpty()) return kSuccess;
    const QStringList lines = TextLines(text);
    if (lines.isEmpty()) return kSuccess;
    if (!lines.first().startsWith(kHeader)) return kWrongFormat;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (m_step) m_step();
        const QString& raw = lines[i];
        const qsizetype firstTab = raw.indexOf(QLatin1Char('\t'));
        // A line without a tab, even an empty one, ends the run here; lines before it stay
        // written.
        if (firstTab < 0) return kWrongFormat;
        CLine line;
        line.account = raw.left(firstTab).trimmed().left(kMaxText);
        if (line.account.isEmpty()) continue;
        const qsizetype secondTab = raw.indexOf(QLatin1Char('\t'), firstTab + 1);
        // With a single tab the rest is read as picture numbers and the password stays empty: an
        // account, a tab and 12 name picture 12, which works only for an existing account.
        const QString numbers = secondTab < 0 ? raw.mid(firstTab + 1) : raw.mid(secondTab + 1);
        if (secondTab >= 0) line.password = raw.mid(firstTab + 1, secondTab - firstTab - 1);
        line.pictures = numbers.split(QLatin1Char('\t'));
        ImportLine(line);
    }
    return kSuccess;
}

void COpUserFileImport::ImportLine(const CLine& line) {
    try {
        CSqliteTransaction transaction(m_db);
        const qint32 user = FindOrAddUser(line);
        // Without a user there is no commit; nothing has been written for the line yet.
        if (user < 0) return;
        const qint32 keyword = FindOrAddKeyword(UserKeywordName(user));
        LinkUserKeyword(user, keyword);
        for (const QString& number : line.pictures) LinkPicture(number, keyword);
        transaction.Commit();
    } catch (const CDbException&) {
        // The line's transaction is rolled back; the file goes on with the next line.
        m_report += LoadString(Str::LineUserNotWritten).arg(line.account);
    }
}

qint32 COpUserFileImport::FindOrAddUser(const CLine& line) {
    // The account is compared byte for byte, so Anna and anna are two users.
    CSqliteStatement find = m_db.Prepare(QStringLiteral(
        "SELECT US_Nr FROM Tbl_User WHERE US_Account = ? COLLATE BINARY ORDER BY US_Nr LIMIT 1"));
    find.BindText(1, line.account);
    if (find.Step()) {
        m_report += LoadString(Str::LineUserExists).arg(line.account);
        return find.ColumnInt(0);
    }
    // The user dialog's rule for a new user.
    const QString password = line.password.trimmed().left(kMaxText);
    // Measured after trimming and cutting, so spaces around the password do not count.
    if (password.size() < COpUserSave::kMinPasswordLength) {
        m_report += LoadString(Str::LineUserPasswordTooShort).arg(line.account);
        return -1;
    }
    CSqliteStatement add = m_db.Prepare(
        QStringLiteral("INSERT INTO Tbl_User (US_Account, US_Password, US_Locked) VALUES (?, ?, 0)"));
    add.BindText(1, line.account);
    add.BindText(2, password);
    add.Execute();
    return static_cast<qint32>(m_db.LastInsertRowId());
}

qint32 COpUserFileImport::FindOrAddKeyword(const QString& name) {
    CSqliteStatement find = m_db.Prepare(QStringLiteral(
        "SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_Name = ? ORDER BY ST_Name, ST_Nummer LIMIT 1"));
    find.BindText(1, name);
    if (find.Step()) return find.ColumnInt(0);
    return CRecStichwort::Create(m_db, name);
}

void COpUserFileImport::LinkUserKeyword(qint32 user, qint32 keyword) {
    CSqliteStatement find = m_db.Prepare(
        QStringLiteral("SELECT 1 FROM Tbl_LnkUserStichwort WHERE LUK_NrUser = ? AND LUK_NrStichwort = ?"));
    find.BindInt(1, user);
    find.BindInt(2, keyword);
    if (find.Step()) return;
    CSqliteStatement add = m_db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (?, ?)"));
    add.BindInt(1, user);
    add.BindInt(2, keyword);
    add.Execute();
}

void COpUserFileImport::LinkPicture(const QString& numberText, qint32 keyword) {
    const QString number = numberText.trimmed();
    // Empty fields, as from a trailing tab, are passed over without a report line.
    if (number.isEmpty()) return;
    CSqliteStatement find = m_db.Prepare(
        QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer = ? ORDER BY BI_Nummer LIMIT 1"));
    find.BindText(1, number);
    if (!find.Step()) {
        m_report += LoadString(Str::LinePictureMissing).arg(number);
        return;
    }
    const qint64 picture = find.ColumnInt64(0);
    find.Reset();
    // With OR IGNORE a link that breaks a unique key is dropped rather than failing, which would
    // roll back the whole line.
    CSqliteStatement add = m_db.Prepare(QStringLiteral(
        "INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?, ?)"));
    add.BindInt(1, picture);
    add.BindInt(2, keyword);
    add.Execute();
}

}  // namespace zv
