/*
 * Tests whether the file at the set path can serve as the archive, in a chain that stops at the
 * first failure: file present, version row readable, version text equal, missing indexes added.
 * Run leaves the outcome, the reason and the texts in the members, and GetLogText builds its line
 * from them, so Run has to come first.
 */
#include "COpCheckDatabase.h"

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CRecVersion.h"
#include "FolderHelpers.h"

namespace zv {

const QString& COpCheckDatabase::DatabaseVersion() {
    static const QString version = QString::fromLatin1(kDatabaseVersion);
    return version;
}

int COpCheckDatabase::Run() {
    // Both texts are emptied first, so a second Run on the same object cannot report what an
    // earlier one found.
    m_versionText.clear();
    m_errorText.clear();
    if (!FileExists(m_path)) {
        m_reason = Reason::FileMissing;
        return m_outcome = kMissing;
    }
    try {
        CRecVersion version(m_path);
        version.Open();
        const bool empty = version.IsEOF();
        if (!empty) m_versionText = version.VE_Nummer;
        version.Close();
        if (empty) {
            m_reason = Reason::EmptyVersionTable;
            return m_outcome = kWrongVersion;
        }
    } catch (const CDbException& e) {
        m_errorText = e.Message().left(1023);
        m_reason = Reason::EngineError;
        return m_outcome = kBadFormat;
    }
    if (m_versionText != DatabaseVersion()) {
        m_reason = Reason::WrongVersion;
        return m_outcome = kWrongVersion;
    }
    // Reached only with a matching version, so a database of another version gets no indexes. A
    // failure here still ends in kBadFormat, with the version text already set.
    try {
        CArchiveSchema::AddMissingIndexes(*CConnectionRegistry::ForPath(m_path));
    } catch (const CDbException& e) {
        m_errorText = e.Message().left(1023);
        m_reason = Reason::EngineError;
        return m_outcome = kBadFormat;
    }
    m_reason = Reason::None;
    return m_outcome = kOk;
}

QString COpCheckDatabase::GetLogText() const {
    switch (m_reason) {
        case Reason::FileMissing:
            return QStringLiteral("Database: File does not exist (%1)").arg(m_path);
        case Reason::EmptyVersionTable:
            return QStringLiteral("Database: No version record found. 2");
        case Reason::WrongVersion:
            return QStringLiteral("Database: Wrong version (%1)").arg(m_versionText);
        case Reason::EngineError:
            return QStringLiteral("Check DB version exception: %1").arg(m_errorText);
        case Reason::None:
            break;
    }
    return QString();
}

}  // namespace zv
