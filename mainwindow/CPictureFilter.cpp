#include "CPictureFilter.h"

#include <sqlite3.h>

#include <QStringList>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "CDbException.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "PictureListQuery.h"
#include "QueryParts.h"

namespace zv {

namespace {

// Record numbers per range: a few milliseconds of text comparisons, so that a stop is soon noticed.
constexpr qint64 kRangeNumbers = 16384;
// Above this span of record numbers the found ones are looked up by halving instead of by a bit each.
constexpr qint64 kMaxBitSpan = qint64{1} << 27;
// Up to this many found pictures are sorted by themselves; more are kept while the order is walked.
constexpr size_t kSortedFound = 4096;
// Rows of the walk between two looks at the stop.
constexpr int kStepsPerLook = 4096;

// The statement that reads the found record numbers between ?1 and ?2: the range joins the filter's own
// condition, so that the engine reads only the range's pictures. None for a filter that cannot take it:
// that one is read once, never wrapped, which would read the whole filter again for every range.
std::optional<QString> RangeSql(const QString& filterSql) {
    const std::optional<QueryParts> parts = SplitQuery(filterSql);
    if (!parts) return std::nullopt;
    return parts->Where(QStringLiteral("Tbl_Bild.BI_Nr BETWEEN ?1 AND ?2"));
}

}  // namespace

CPictureFilter::CPictureFilter(CSqliteDatabase& db, const QString& filterSql, bool inRanges,
                               const QString& orderBy, CSqliteDatabase* orderDb)
    : m_db(db), m_orderBy(orderBy), m_orderDb(orderDb) {
    const std::optional<QString> rangeSql = inRanges ? RangeSql(filterSql) : std::nullopt;
    if (rangeSql) {
        try {
            m_statement = std::make_unique<CSqliteStatement>(db.Prepare(*rangeSql));
            if (m_orderDb)
                m_helperStatement = std::make_unique<CSqliteStatement>(m_orderDb->Prepare(*rangeSql));
        } catch (const CDbException&) {
            // Tbl_Bild under another name, say: the filter is read once; its own errors are raised then.
            m_statement.reset();
            m_helperStatement.reset();
        }
    }
    m_inRanges = m_statement != nullptr;
    if (m_inRanges) {
        // Each bound by itself: the engine looks up a lone min() or max() in the key, but scans the table
        // for both in one select.
        CSqliteStatement span = db.Prepare(
            QStringLiteral("SELECT (SELECT min(BI_Nr) FROM Tbl_Bild), (SELECT max(BI_Nr) FROM Tbl_Bild)"));
        if (span.Step() && !span.IsNull(0)) {
            m_first = span.ColumnInt64(0);
            m_last = span.ColumnInt64(1);
        }
        m_nextRange = m_first;
    } else {
        m_statement = std::make_unique<CSqliteStatement>(db.Prepare(filterSql));
    }
}

CPictureFilter::~CPictureFilter() {
    m_stop = true;
    if (m_thread.joinable()) {
        // One step of a statement may take long (an index's whole candidate list): it is cut short.
        if (!m_ended) sqlite3_interrupt(m_db.Handle());
        if (m_orderDb && !m_helperEnded) sqlite3_interrupt(m_orderDb->Handle());
        m_thread.join();
    }
}

void CPictureFilter::Start(std::function<void()> ended) {
    m_endedCall = std::move(ended);
    m_thread = std::thread([this] { Read(); });
}

std::vector<qint32> CPictureFilter::TakeRows() {
    if (m_thread.joinable()) m_thread.join();
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
    return std::move(m_rows);
}

void CPictureFilter::Read() {
    try {
        if (m_helperStatement) m_helperThread = std::thread([this] { HelpByRanges(); });
        ReadFound();
        if (!m_stop) ReadOrder();
    } catch (const CDbException&) {
        m_error = std::current_exception();
    }
    // The helper's work given up with the filter ends too.
    if (m_helperThread.joinable()) {
        if (m_error) m_stop = true;
        m_helperThread.join();
    }
    m_walkStatement.reset();
    m_helperStatement.reset();
    m_statement.reset();
    m_ended = true;
    if (m_endedCall) m_endedCall();
}

void CPictureFilter::ReadRanges(CSqliteStatement& statement, std::vector<qint32>& found) {
    while (!m_stop) {
        const qint64 next = m_nextRange.fetch_add(kRangeNumbers);
        if (next > m_last) return;
        const size_t before = found.size();
        statement.Reset();
        statement.BindInt(1, next);
        statement.BindInt(2, std::min(m_last, next + kRangeNumbers - 1));
        while (statement.Step()) found.push_back(static_cast<qint32>(statement.ColumnInt64(0)));
        m_foundCount += found.size() - before;
    }
}

void CPictureFilter::HelpByRanges() {
    try {
        ReadRanges(*m_helperStatement, m_helperFound);
    } catch (const CDbException&) {
        m_helperError = std::current_exception();
    }
    // Whether the filter thread's last ranges will find more is not waited for: a few found are sorted
    // by themselves, more after all without the walk are kept from a walk then.
    const bool walk = !m_helperError && !m_stop && m_foundCount > kSortedFound;
    m_helperRangesRead.count_down();
    if (walk) Walk();
    m_helperEnded = true;
}

void CPictureFilter::ReadFound() {
    if (m_inRanges) {
        ReadRanges(*m_statement, m_found);
        if (m_helperStatement) {
            m_helperRangesRead.wait();
            if (m_helperError) std::rethrow_exception(m_helperError);
            m_found.insert(m_found.end(), m_helperFound.begin(), m_helperFound.end());
            m_helperFound = {};
        }
    } else {
        for (int steps = 1; m_statement->Step(); ++steps) {
            m_found.push_back(static_cast<qint32>(m_statement->ColumnInt64(0)));
            if (steps % kStepsPerLook == 0 && m_stop) return;
            if (m_found.size() == kSortedFound + 1) StartWalk();
        }
    }
    KeepFoundOnce();
}

void CPictureFilter::KeepFoundOnce() {
    // A statement of its own order may give a number more than once.
    std::sort(m_found.begin(), m_found.end());
    m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());
    if (m_found.empty()) return;
    const qint64 span = qint64{m_found.back()} - m_found.front() + 1;
    if (span > kMaxBitSpan) return;
    m_base = m_found.front();
    m_bits.assign(static_cast<size_t>(span), false);
    for (qint32 number : m_found) m_bits[static_cast<size_t>(number - m_base)] = true;
}

bool CPictureFilter::Contains(qint32 number) const {
    if (m_bits.empty()) return std::binary_search(m_found.begin(), m_found.end(), number);
    const qint64 at = qint64{number} - m_base;
    return at >= 0 && at < static_cast<qint64>(m_bits.size()) && m_bits[static_cast<size_t>(at)];
}

QString CPictureFilter::WalkSql() const {
    // The order's index gives the record numbers without reading a row.
    return BuildListSql(QString::fromLatin1(kAllPicturesQuery), QStringLiteral("Tbl_Bild.BI_Nr "), m_orderBy);
}

void CPictureFilter::StartWalk() {
    if (!m_orderDb || m_helperThread.joinable()) return;
    m_helperThread = std::thread([this] {
        Walk();
        m_helperEnded = true;
    });
}

void CPictureFilter::Walk() {
    try {
        m_walkStatement = std::make_unique<CSqliteStatement>(m_orderDb->Prepare(WalkSql()));
        for (int steps = 1; m_walkStatement->Step(); ++steps) {
            m_walked.push_back(static_cast<qint32>(m_walkStatement->ColumnInt64(0)));
            if (steps % kStepsPerLook == 0 && m_stop) return;
        }
        m_orderWalked = true;
    } catch (const CDbException&) {
        m_helperError = std::current_exception();
    }
}

void CPictureFilter::ReadOrder() {
    if (m_helperThread.joinable()) {
        m_helperThread.join();
        if (m_helperError) std::rethrow_exception(std::exchange(m_helperError, nullptr));
    }
    if (m_orderWalked) {
        // The order was walked meanwhile: the found numbers are kept from it.
        m_rows.reserve(m_found.size());
        for (qint32 number : m_walked) {
            if (Contains(number)) m_rows.push_back(number);
        }
        m_walked = {};
        return;
    }
    if (m_found.empty()) return;
    const QString numbers = QStringLiteral("Tbl_Bild.BI_Nr ");
    const bool walk = m_found.size() > kSortedFound;
    QString sql;
    if (walk) {
        sql = WalkSql();
    } else {
        QStringList list;
        list.reserve(static_cast<qsizetype>(m_found.size()));
        for (qint32 number : m_found) list << QString::number(number);
        sql = BuildListSql(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr IN (") +
                               list.join(QLatin1Char(',')) + QStringLiteral(") "),
                           numbers, m_orderBy);
    }
    CSqliteStatement order = m_db.Prepare(sql);
    m_rows.reserve(m_found.size());
    for (int steps = 1; m_rows.size() < m_found.size() && order.Step(); ++steps) {
        const auto number = static_cast<qint32>(order.ColumnInt64(0));
        if (!walk || Contains(number)) m_rows.push_back(number);
        if (steps % kStepsPerLook == 0 && m_stop) return;
    }
}

}  // namespace zv
