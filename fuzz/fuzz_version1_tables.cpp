// The first version's three table files on any bytes, imported into a small archive: the import never
// adds more rows than the file holds records, and picture numbers stay unique.
#include <cstdint>
#include <memory>

#include "CConnectionRegistry.h"
#include "CFileXTable.h"
#include "CImportZelvoria1.h"
#include "CSqliteDatabase.h"
#include "FuzzArchive.h"

using namespace zv;

namespace {

QString g_archive;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    g_archive = fuzz::MakeArchive(QStringLiteral("version1.db"));
    return 0;
}

// The first byte selects the importer and the rest becomes the table's records. The same bytes are
// written to disk for the importer and parsed in memory, which gives a record count to hold the
// importer's added count against.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::shared_ptr<CSqliteDatabase> db = CConnectionRegistry::ForPath(g_archive);
    // The archive outlives each input, so every run starts again from two keywords, two pictures
    // and one link.
    db->Exec(
        QStringLiteral("DELETE FROM Tbl_Bild; DELETE FROM Tbl_Stichwort; DELETE FROM Tbl_LnkBildStichwort; "
                       "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (2, 'Meer'); "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A1'), (2, 'A2'); "
                       "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (1, 1)"));
    // The header is mostly padding: a short input stands for a file whose records start at once.
    QByteArray bytes(CFileXTable::kHeaderSize, '\0');
    // An input of one byte leaves just the zero header, and the import must still report success.
    bytes += fuzz::Bytes(data + 1, size - 1);
    const QString path = fuzz::WriteInput(QStringLiteral("table.dat"),
                                          reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size()));
    CImportZelvoria1 importer(g_archive);
    // For example, a first byte of 4 gives 4 % 3 = 1, the keyword table.
    switch (data[0] % 3) {
        case 0: {
            CFileXDia file;
            file.SetBytes(bytes);
            if (importer.ImportPictures(path) != CImportZelvoria1::kImported) __builtin_trap();
            // Fewer rows than records is fine, but the table must hold exactly the added ones, so
            // the seeded pictures may not remain beside them. Two added rows sharing a number give
            // a distinct count of 1 and trap. COUNT(DISTINCT) skips NULL, so a row without a
            // number traps as well.
            if (importer.GetAddedCount() > file.RecordCount() ||
                fuzz::CountRows(*db, "SELECT COUNT(*) FROM Tbl_Bild") != importer.GetAddedCount() ||
                fuzz::CountRows(*db, "SELECT COUNT(DISTINCT BI_Nummer) FROM Tbl_Bild") !=
                    importer.GetAddedCount())
                __builtin_trap();
            break;
        }
        case 1: {
            CFileXStich file;
            file.SetBytes(bytes);
            if (importer.ImportKeywords(path) != CImportZelvoria1::kImported) __builtin_trap();
            // Here too the seeded rows must be gone: with nothing added, the keyword table has to
            // be empty.
            if (importer.GetAddedCount() > file.RecordCount() ||
                fuzz::CountRows(*db, "SELECT COUNT(*) FROM Tbl_Stichwort") != importer.GetAddedCount())
                __builtin_trap();
            break;
        }
        default: {
            CFileXLnk file;
            file.SetBytes(bytes);
            if (importer.ImportLinks(path) != CImportZelvoria1::kImported) __builtin_trap();
            // The total of links is not compared, only their keyword numbers: 1 and 4999 pass, 0
            // and 5000 trap. The seeded link to keyword 1 lies in range, so it passes whether or
            // not the import keeps it.
            if (importer.GetAddedCount() > file.RecordCount() ||
                fuzz::CountRows(
                    *db,
                    "SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr NOT BETWEEN 1 AND "
                    "4999") != 0)
                __builtin_trap();
            break;
        }
    }
    return 0;
}
