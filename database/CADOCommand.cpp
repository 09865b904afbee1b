/*
 * Prepares an SQL statement with its values bound and runs it, turning database errors into
 * CADOException.
 */
#include "CADOCommand.h"

namespace zv {

CSqliteStatement CADOCommand::Prepare() const {
    try {
        CSqliteStatement statement = m_db.Connection().Prepare(m_sql);
        // The list counts from 0 but SQL parameters from 1, so element 0 fills the first "?".
        for (int i = 0; i < m_parameters.size(); ++i) {
            statement.Bind(i + 1, m_parameters[i]);
        }
        return statement;
    } catch (const CADOException&) {
        throw;
    } catch (const CDbException& e) {
        throw CADOException(e);
    }
}

void CADOCommand::Execute() {
    CSqliteStatement statement = Prepare();
    try {
        statement.Execute();
    } catch (const CDbException& e) {
        throw CADOException(e);
    }
}

}  // namespace zv
