// Criteria as stored profiles hold them (from backups or edited archives): any type, operation, number,
// text and relation. A criterion refused by the builder is fine; every statement it builds must run on
// the archive and leave it as it was. The text is also read as a criteria line.
#include <cstdint>
#include <cstring>
#include <vector>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CSearchCriteria.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

QString ArchivePath() {
    static const QString path = [] {
        const QString file = fuzz::WorkFolder() + QStringLiteral("/criteria.db");
        CArchiveSchema::CreateDatabase(file);
        CConnectionRegistry::ForPath(file)->Exec(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2) VALUES (1, 'A1', 'Bern')"));
        return file;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    ArchivePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHead = 7;
    if (size < kHead) return 0;
    CSearchCriterion criterion;
    criterion.type = static_cast<std::int8_t>(data[0]) % 60;
    criterion.operation = static_cast<std::int8_t>(data[1]) % 8;
    criterion.relation = static_cast<std::int8_t>(data[2]) % 4;
    std::int32_t number = 0;
    std::memcpy(&number, data + 3, sizeof number);
    criterion.number = number;
    criterion.text = QString::fromUtf8(fuzz::Bytes(data + kHead, size - kHead));

    const CSearchCriteria criteria(ArchivePath(), data[2] & 0x80 ? 1 : 0);
    criteria.ParseCriterion(criterion.text);
    const CSearchCriterion line = criteria.ParseCriterion(criteria.FormatCriterion(criterion));
    const CSearchSql sql = criteria.BuildSql({criterion, line, criterion});
    if (sql.IsRefused()) return 0;
    const auto db = CConnectionRegistry::ForPath(ArchivePath());
    QString statement = sql.sql;
    statement.replace(statement.indexOf(QStringLiteral("%s")), 2, QStringLiteral("COUNT(*)"));
    try {
        CSqliteStatement select = db->Prepare(statement);
        while (select.Step()) {
        }
        CSqliteStatement count = db->Prepare(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild"));
        if (!count.Step() || count.ColumnInt(0) != 1) __builtin_trap();
    } catch (...) {
        __builtin_trap();
    }
    return 0;
}
