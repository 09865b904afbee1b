#include "CPictureFilter.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

namespace {

// Record numbers per range: a few milliseconds of text comparisons.
constexpr qint64 kRangeNumbers = 16384;
// Above this span of record numbers the found ones are looked up by halving instead of by a bit each.
constexpr qint64 kMaxBitSpan = qint64{1} << 27;

// The statement that reads the found record numbers between ?1 and ?2. A search of Tbl_Bild alone whose
// condition is one bracket gets the range in its condition; any other is wrapped, which costs the engine a
// step more per row.
QString RangeSql(const QString& filterSql) {
    static const QRegularExpression oneTable(
        QStringLiteral("^(SELECT (DISTINCT )?Tbl_Bild\\.BI_Nr FROM Tbl_Bild WHERE )(\\(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = oneTable.match(filterSql.trimmed());
    if (match.hasMatch()) {
        // The condition's first bracket must close at its end, quoted texts aside.
        const QString condition = match.captured(3);
        int depth = 0;
        bool quoted = false;
        qsizetype closed = -1;
        for (qsizetype at = 0; at < condition.size() && closed < 0; ++at) {
            const QChar c = condition[at];
            if (c == QLatin1Char('\'')) {
                quoted = !quoted;  // a doubled quote leaves and enters again
            } else if (!quoted && c == QLatin1Char('(')) {
                ++depth;
            } else if (!quoted && c == QLatin1Char(')') && --depth == 0) {
                closed = at;
            }
        }
        if (closed == condition.size() - 1)
            return match.captured(1) + QStringLiteral("Tbl_Bild.BI_Nr BETWEEN ?1 AND ?2 AND ") + condition;
    }
    return QStringLiteral("SELECT BI_Nr FROM (") + filterSql +
           QStringLiteral(") WHERE BI_Nr BETWEEN ?1 AND ?2");
}

}  // namespace

CPictureFilter::CPictureFilter(CSqliteDatabase& db, const QString& filterSql, bool inRanges)
    : m_inRanges(inRanges) {
    if (m_inRanges) {
        CSqliteStatement span = db.Prepare(QStringLiteral("SELECT min(BI_Nr), max(BI_Nr) FROM Tbl_Bild"));
        if (span.Step() && !span.IsNull(0)) {
            m_next = span.ColumnInt64(0);
            m_last = span.ColumnInt64(1);
        }
        // Each range reads only its own rows.
        m_statement = std::make_unique<CSqliteStatement>(db.Prepare(RangeSql(filterSql)));
    } else {
        m_statement = std::make_unique<CSqliteStatement>(db.Prepare(filterSql));
    }
}

CPictureFilter::~CPictureFilter() = default;

bool CPictureFilter::ReadOn(qint64 budget) {
    if (m_read) return true;
    QElapsedTimer clock;
    clock.start();
    if (m_inRanges) {
        while (m_next <= m_last) {
            const qint64 end = std::min(m_last, m_next + kRangeNumbers - 1);
            m_statement->Reset();
            m_statement->BindInt(1, m_next);
            m_statement->BindInt(2, end);
            while (m_statement->Step()) m_numbers.push_back(static_cast<qint32>(m_statement->ColumnInt64(0)));
            m_next = end + 1;
            if (budget > 0 && clock.nsecsElapsed() >= budget) break;
        }
        if (m_next <= m_last) return false;
    } else {
        int steps = 0;
        while (m_statement->Step()) {
            m_numbers.push_back(static_cast<qint32>(m_statement->ColumnInt64(0)));
            if (budget > 0 && ++steps % 64 == 0 && clock.nsecsElapsed() >= budget) return false;
        }
    }
    Finish();
    return true;
}

void CPictureFilter::Finish() {
    m_statement.reset();
    m_read = true;
    // A statement of its own order may give a number more than once.
    std::sort(m_numbers.begin(), m_numbers.end());
    m_numbers.erase(std::unique(m_numbers.begin(), m_numbers.end()), m_numbers.end());
    if (m_numbers.empty()) return;
    const qint64 span = qint64{m_numbers.back()} - m_numbers.front() + 1;
    if (span > kMaxBitSpan) return;
    m_base = m_numbers.front();
    m_bits.assign(static_cast<size_t>(span), false);
    for (qint32 number : m_numbers) m_bits[static_cast<size_t>(number - m_base)] = true;
}

bool CPictureFilter::Contains(qint32 number) const {
    if (m_bits.empty()) return std::binary_search(m_numbers.begin(), m_numbers.end(), number);
    const qint64 at = qint64{number} - m_base;
    return at >= 0 && at < static_cast<qint64>(m_bits.size()) && m_bits[static_cast<size_t>(at)];
}

}  // namespace zv
