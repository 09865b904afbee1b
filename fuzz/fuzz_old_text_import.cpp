// The old picture and keyword text files on any bytes and separators, imported into a small archive: the
// counts match the rows, and no empty number or name is stored.
#include <cstdint>
#include <memory>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CImportASCIIBild.h"
#include "CImportASCIIStichwort.h"
#include "CSqliteDatabase.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

QString ArchivePath() {
    return fuzz::WorkFolder() + QStringLiteral("/oldtext.db");
}

int Count(CSqliteDatabase& db, const char* sql) {
    CSqliteStatement statement = db.Prepare(QString::fromLatin1(sql));
    return statement.Step() ? statement.ColumnInt(0) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    CArchiveSchema::CreateDatabase(ArchivePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::shared_ptr<CSqliteDatabase> db = CConnectionRegistry::ForPath(ArchivePath());
    db->Exec(
        QStringLiteral("DELETE FROM Tbl_Bild; DELETE FROM Tbl_Stichwort; "
                       "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (7, 'Meer'); "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A1'), (2, 'A2')"));
    const bool overwrite = (data[0] & 2) != 0;
    const QString separator = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), 1);
    const QString path = fuzz::WriteInput(QStringLiteral("old.txt"), data + 2, size - 2);
    if ((data[0] & 1) != 0) {
        CImportASCIIStichwort keywords(ArchivePath());
        if (keywords.Import(path, separator, overwrite) != OldText::kRead) __builtin_trap();
        if (Count(*db, "SELECT COUNT(*) FROM Tbl_Stichwort") != 2 + keywords.GetAddedCount() ||
            Count(*db, "SELECT COUNT(*) FROM Tbl_Stichwort WHERE TRIM(ST_Name) = ''") != 0 ||
            Count(*db, "SELECT MAX(LENGTH(ST_Name)) FROM Tbl_Stichwort") > 50)
            __builtin_trap();
        return 0;
    }
    CImportASCIIBild pictures(ArchivePath());
    if (pictures.Import(path, separator, overwrite) != OldText::kRead) __builtin_trap();
    if (Count(*db, "SELECT COUNT(*) FROM Tbl_Bild") != 2 + pictures.GetAddedCount() ||
        Count(*db, "SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Nummer = ''") != 0 ||
        Count(*db, "SELECT MAX(LENGTH(BI_Datum)) FROM Tbl_Bild") > 20)
        __builtin_trap();
    return 0;
}
