#include "CRunPageCache.h"

#include <QString>
#include <QVariant>

#include "CSqliteDatabase.h"

namespace zv {

CRunPageCache::CRunPageCache(CSqliteDatabase& db)
    : m_db(db), m_before(db.QueryValue(QStringLiteral("PRAGMA cache_size")).toInt()) {
    // A size given in KiB is negative; one in pages positive.
    m_db.Exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kKiB));
}

CRunPageCache::~CRunPageCache() {
    try {
        m_db.Exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_before));
    } catch (...) {  // NOLINT(bugprone-empty-catch): the connection merely keeps the larger cache
    }
}

}  // namespace zv
