// The alias file and user file readers on any bytes, over a small archive; an alias file read in is
// written out and read again without a problem.
#include <cstdint>
#include <memory>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpAliasFileExport.h"
#include "COpAliasFileImport.h"
#include "COpUserFileImport.h"
#include "CSqliteDatabase.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

QString ArchivePath() {
    return fuzz::WorkFolder() + QStringLiteral("/catalog.db");
}

// The alias classes take the archive as a connection string, while ForPath takes the bare path.
// Both are built from ArchivePath, so they name the same database.
QString ConnectionText() {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ArchivePath() +
           QStringLiteral("#0");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    CArchiveSchema::CreateDatabase(ArchivePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::shared_ptr<CSqliteDatabase> db = CConnectionRegistry::ForPath(ArchivePath());
    // The database file outlives a run, so each run empties these tables and puts back the same
    // two keywords and two pictures. The outcome then depends on the current input alone.
    db->Exec(QStringLiteral(
        "DELETE FROM Tbl_Alias; DELETE FROM Tbl_LnkStichwortAlias; DELETE FROM Tbl_User; DELETE FROM "
        "Tbl_Stichwort; "
        "DELETE FROM Tbl_LnkUserStichwort; DELETE FROM Tbl_LnkBildStichwort; DELETE FROM Tbl_Bild; "
        "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (2, 'Meer'); "
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A1'), (2, 'A2')"));
    const QString path = fuzz::WriteInput(QStringLiteral("input.txt"), data + 1, size - 1);
    // Bit 0 of the first byte picks the reader: 0x03 goes to the user file, 0x02 to the alias
    // file.
    if ((data[0] & 1) != 0) {
        COpUserFileImport(*db).Run(path);
        return 0;
    }
    // Only an alias file that was read successfully goes on to the round trip.
    if (COpAliasFileImport(ConnectionText()).Run(path) != COpAliasFileImport::kSuccess) return 0;
    const QString written = fuzz::WorkFolder() + QStringLiteral("/written.txt");
    COpAliasFileExport exporter(ConnectionText());
    if (exporter.Run(written) != COpAliasFileExport::kDone) __builtin_trap();
    COpAliasFileImport again(ConnectionText());
    // Nothing is deleted in between, so this import meets the rows the first one stored and must
    // still report no problem.
    if (again.Run(written) != COpAliasFileImport::kSuccess || !again.Problems().isEmpty()) __builtin_trap();
    return 0;
}
