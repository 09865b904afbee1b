// The old picture and keyword text files on any bytes and separators, imported into a small archive: the
// counts match the rows, and no empty number or name is stored.
#include <cstdint>
#include <memory>

#include "CConnectionRegistry.h"
#include "CImportASCIIBild.h"
#include "CImportASCIIStichwort.h"
#include "CSqliteDatabase.h"
#include "FuzzArchive.h"

using namespace zv;

namespace {

// Set once at start-up; each run uses it for its own connection and for the importer, so both work
// on the same archive.
QString g_archive;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    g_archive = fuzz::MakeArchive(QStringLiteral("oldtext.db"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0 holds the switches and byte 1 the separator, so a two-byte input imports an empty
    // file.
    if (size < 2) return 0;
    const std::shared_ptr<CSqliteDatabase> db = CConnectionRegistry::ForPath(g_archive);
    // Restores the two keywords and two pictures that the row counts below start from.
    db->Exec(
        QStringLiteral("DELETE FROM Tbl_Bild; DELETE FROM Tbl_Stichwort; "
                       "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (7, 'Meer'); "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A1'), (2, 'A2')"));
    const bool overwrite = (data[0] & 2) != 0;
    // Latin-1 maps each byte to one character, so the separator is one character long for any
    // byte, zero included.
    const QString separator = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), 1);
    const QString path = fuzz::WriteInput(QStringLiteral("old.txt"), data + 2, size - 2);
    if ((data[0] & 1) != 0) {
        CImportASCIIStichwort keywords(g_archive);
        // Odd content is no reason to fail: the import must report the file as read whatever its
        // bytes are.
        if (keywords.Import(path, separator, overwrite) != CImportASCIIBase::kRead) __builtin_trap();
        // Two seeded rows plus the added ones: 3 added must give 5. A row that was overwritten may
        // not count as added, and none may vanish.
        if (fuzz::CountRows(*db, "SELECT COUNT(*) FROM Tbl_Stichwort") != 2 + keywords.GetAddedCount() ||
            fuzz::CountRows(*db, "SELECT COUNT(*) FROM Tbl_Stichwort WHERE TRIM(ST_Name) = ''") != 0 ||
            fuzz::CountRows(*db, "SELECT MAX(LENGTH(ST_Name)) FROM Tbl_Stichwort") > 50)
            __builtin_trap();
        return 0;
    }
    CImportASCIIBild pictures(g_archive);
    if (pictures.Import(path, separator, overwrite) != CImportASCIIBase::kRead) __builtin_trap();
    // The same balance for pictures, with no empty picture number and no date text above 20
    // characters.
    if (fuzz::CountRows(*db, "SELECT COUNT(*) FROM Tbl_Bild") != 2 + pictures.GetAddedCount() ||
        fuzz::CountRows(*db, "SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Nummer = ''") != 0 ||
        fuzz::CountRows(*db, "SELECT MAX(LENGTH(BI_Datum)) FROM Tbl_Bild") > 20)
        __builtin_trap();
    return 0;
}
