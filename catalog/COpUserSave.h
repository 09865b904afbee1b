#pragma once
#include <QString>
#include <utility>
#include <vector>

namespace zv {

class CSqliteDatabase;

// Stores a web user as the user dialog does. Set up (from Read for an existing user), Check, then Run.
// Account and password are stored trimmed; the password is kept as entered (the web transfer hands it
// to the gallery as stored) and never logged. Run writes the user and replaces its keyword links in one
// transaction.
class COpUserSave {
  public:
    static constexpr int kMinPasswordLength = 5;

    explicit COpUserSave(CSqliteDatabase& db);

    // Loads an existing user with its keyword links (in link order); false when there is none.
    bool Read(qint32 nr);

    // -1 (the default) adds a new user.
    void SetUserNr(qint32 nr) { m_nr = nr; }
    void SetAccount(const QString& account) { m_account = account; }
    void SetPassword(const QString& password) { m_password = password; }
    void SetDescription(const QString& description) { m_description = description; }
    void SetLocked(bool locked) { m_locked = locked; }
    // The picture folder whose content tree the user gets; -1 for none.
    void SetContentFolder(int folder) { m_content = folder; }
    void SetKeywords(std::vector<qint32> keywords) { m_keywords = std::move(keywords); }

    qint32 GetUserNr() const { return m_nr; }
    QString GetAccount() const { return m_account; }
    QString GetPassword() const { return m_password; }
    QString GetDescription() const { return m_description; }
    bool GetLocked() const { return m_locked; }
    int GetContentFolder() const { return m_content; }
    const std::vector<qint32>& GetKeywords() const { return m_keywords; }

    // The refusals in the order the dialog shows them: at most one of 918 (no account), 919 (another
    // user has exactly this account) and 920 (password shorter than 5 characters), then the message that
    // a keyword is missing. Empty when the user can be stored.
    std::vector<int> Check() const;
    // Writes the user and its links; returns its number.
    qint32 Run();

    // The text id of the missing-keyword message.
    static int MissingKeywordText();

  private:
    CSqliteDatabase& m_db;
    qint32 m_nr = -1;
    QString m_account;
    QString m_password;
    QString m_description;
    bool m_locked = false;
    int m_content = -1;
    std::vector<qint32> m_keywords;
    QString m_loadedAccount;
};

}  // namespace zv
