// Times the recordset base against plain prepared sqlite3 statements doing the same work on the same
// schema: (a) adding 100,000 pictures in one transaction, (b) 100,000 seeks by record number, (c) a
// walk over all pictures in picture-number order. Both sides read every column of every row.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchSize.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CRecBild.h"
#include "CSqliteDatabase.h"

namespace {

using namespace zv;
using Clock = std::chrono::steady_clock;

// Also the modulus for the picture numbers, so it must share no factor with 7919; otherwise two
// records would get the same number.
const int kPictures = zv::bench::Sized(100000, 2000);

// Takes the wall time since start from a clock that does not jump when the system time is set.
// Callers evaluate it in their return statement, so local objects are destroyed after the time is
// taken.
double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The picture numbers in an order unlike the record numbers, so that the number index is really used.
QString NummerOf(int nr) {
    // As nr runs from 1 to kPictures, the remainders hit each value from 0 to kPictures - 1 once.
    // With 100,000 pictures, nr 1 gives P-007919, nr 13 gives P-002947 (102947 modulo 100000) and
    // nr 100000 gives P-000000. The product is an int: 100000 * 7919 = 791,900,000 still fits, but
    // beyond about 271,000 pictures it would overflow.
    return QStringLiteral("P-%1").arg((nr * 7919) % kPictures, 6, 10, QLatin1Char('0'));
}

// Sets nine members and leaves the others as they are. Both insert runs call it, so the two
// archives get the same values for these columns.
void Fill(CRecBild& rec, int nr) {
    rec.BI_Nr = nr;
    rec.BI_Nummer = NummerOf(nr);
    rec.BI_Beschreibung = QStringLiteral("Beschreibung des Bildes %1").arg(nr);
    rec.BI_Ort2 = QStringLiteral("Zürich");
    rec.BI_DigiFilePict = QStringLiteral("bilder/%1.jpg").arg(nr);
    rec.BI_Kamera = static_cast<qint16>(nr % 17);
    rec.BI_Blende = 5.6;
    // Stays between 40000 and 42999, so dates repeat every 3,000 pictures.
    rec.BI_Date = 40000 + nr % 3000;
    // Seconds of a day, 0 to 86399; picture 86400 starts again at 0.
    rec.BI_Time = nr % 86400;
}

// The plain side: column types of "Tbl_Bild" in column order, read into arrays of the member types.
struct PlainRow {
    // The four vectors have the same length and share the column position as index. For each
    // column just the vector of its kind is filled, and the slots in the other two stay at their
    // defaults.
    std::vector<int> kinds;  // 0 text, 1 integer, 2 double
    std::vector<QString> texts;
    std::vector<qint64> integers;
    std::vector<double> doubles;
};

// Asks the schema for the kind of each column, so ReadPlain need not check types for every row.
// The kinds come in table order while the SELECTs use the order of kColumns, so the two orders
// must agree.
PlainRow MakePlainRow(sqlite3* db) {
    PlainRow row;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, "SELECT type FROM pragma_table_info('Tbl_Bild') ORDER BY cid", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        // Any declared type other than TEXT or REAL counts as integer, which takes in the yes/no
        // columns.
        row.kinds.push_back(type == QLatin1String("TEXT") ? 0 : type == QLatin1String("REAL") ? 2 : 1);
    }
    sqlite3_finalize(info);
    // Sized once here, so reading a row assigns to existing slots and does not grow the vectors.
    row.texts.resize(row.kinds.size());
    row.integers.resize(row.kinds.size());
    row.doubles.resize(row.kinds.size());
    return row;
}

// Reads the statement's current row into row, overwriting the previous one. Call it only after a
// step has returned SQLITE_ROW.
void ReadPlain(sqlite3_stmt* statement, PlainRow& row) {
    for (size_t i = 0; i < row.kinds.size(); ++i) {
        const int column = static_cast<int>(i);
        switch (row.kinds[i]) {
            case 0: {
                // The text is fetched before its byte count, so that the count belongs to the
                // UTF-8 form. SQLite owns the pointer and may reuse it at the next step or reset,
                // which is why it is converted to a QString at once.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.texts[i] = QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
                break;
            }
            case 1:
                row.integers[i] = sqlite3_column_int64(statement, column);
                break;
            default:
                row.doubles[i] = sqlite3_column_double(statement, column);
                break;
        }
    }
}

// All 67 columns. The order matters in three places: PlainInsert binds its values by position,
// ReadPlain pairs each position with a kind from the schema, and PlainSeeks and PlainWalk pick
// BI_Nr and BI_Nummer by their index.
const char* kColumns =
    "BI_Nummer, BI_Datum, BI_Beschreibung, BI_Format, BI_Quality, BI_Kamera, BI_Objektiv, BI_Film, BI_Blitz, "
    "BI_Filter, BI_Brennweite, BI_Blende, BI_Korrektur, BI_Verschlusszeit, BI_Model, BI_Programm, "
    "BI_Standort, "
    "BI_Nr, BI_Bemerkungen, BI_AufnahmeArt, BI_DigiMedium, BI_Duplikat, BI_Filmnummer, "
    "BI_KorrekturBelichtung, "
    "BI_KorrekturBlitz, BI_PrgBelichtung, BI_Stativ, BI_TypOriginal, BI_ZeitBelichtung, BI_Zubehoer1, "
    "BI_Zubehoer2, BI_Zubehoer3, BI_DatumCr, BI_DatumMod, BI_DigiWork, BI_WorkNote, BI_DigiOnlineDB, "
    "BI_Location, BI_DigiFlip, BI_DigiRotate, BI_Ort2, BI_ImportNew, BI_DatumExact, BI_DigiFilePict, "
    "BI_CopyrightInfo, BI_CopyrightURL, BI_Country, BI_Creator, BI_Date, BI_Direction, BI_DocumentName, "
    "BI_ISO, "
    "BI_Object, BI_PlaceCoordX, BI_PlaceCoordY, BI_PlaceHeight, BI_State, BI_Time, BI_Title, BI_User1, "
    "BI_User2, BI_User3, BI_DigiShop, BI_DigiPixBreite, BI_DigiPixHoehe, BI_EventPic, BI_Preisklasse";

// Ends the process with code 1 when the SQL does not compile, so callers can use the result
// without a test. The caller must finalize the statement.
sqlite3_stmt* Prepare(sqlite3* db, const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), sqlite3_errmsg(db));
        std::exit(1);
    }
    return statement;
}

// The UTF-8 bytes die when this function returns, so SQLITE_TRANSIENT makes SQLite take its own
// copy. The length is in bytes, not characters: "Zürich" has 6 characters but 7 bytes.
void BindText(sqlite3_stmt* statement, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Does with one prepared INSERT what RecordsetInsert does with AddNew and Update. The time covers
// preparing, filling the values, binding and the commit, but not opening the database, which the
// caller has done.
double PlainInsert(CSqliteDatabase& database) {
    sqlite3* db = database.Handle();
    const auto start = Clock::now();
    QString marks;
    // One mark for each name in kColumns; a column added there needs a higher count here and one
    // more bind below.
    for (int i = 0; i < 67; ++i) marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    // Takes the write lock at once and puts every insert into one transaction, so there is one
    // commit instead of one per picture.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = Prepare(
        db, QStringLiteral("INSERT INTO Tbl_Bild (%1) VALUES (%2)").arg(QLatin1String(kColumns), marks));
    // The same values the record object writes: the filled columns and every other column's initial value.
    CRecBild values(QString{});
    for (int nr = 1; nr <= kPictures; ++nr) {
        Fill(values, nr);
        // A statement that has been stepped must be reset before new values can be bound. On the
        // first pass this has no effect.
        sqlite3_reset(insert);
        // SQLite numbers parameters from 1. Each bind below moves i on by one and must follow the
        // order of kColumns; the last one uses 67.
        int i = 1;
        BindText(insert, i++, values.BI_Nummer);
        BindText(insert, i++, values.BI_Datum);
        BindText(insert, i++, values.BI_Beschreibung);
        for (qint16 v : {values.BI_Format, values.BI_Quality, values.BI_Kamera, values.BI_Objektiv,
                         values.BI_Film, values.BI_Blitz, values.BI_Filter, values.BI_Brennweite}) {
            sqlite3_bind_int64(insert, i++, v);
        }
        for (double v : {values.BI_Blende, values.BI_Korrektur, values.BI_Verschlusszeit}) {
            sqlite3_bind_double(insert, i++, v);
        }
        sqlite3_bind_int64(insert, i++, values.BI_Model ? 1 : 0);
        sqlite3_bind_int64(insert, i++, values.BI_Programm);
        BindText(insert, i++, values.BI_Standort);
        sqlite3_bind_int64(insert, i++, values.BI_Nr);
        BindText(insert, i++, values.BI_Bemerkungen);
        for (qint16 v : {values.BI_AufnahmeArt, values.BI_DigiMedium, values.BI_Duplikat}) {
            sqlite3_bind_int64(insert, i++, v);
        }
        BindText(insert, i++, values.BI_Filmnummer);
        // The members differ in type, so each is widened to qint64 to make one list; the braces
        // would reject a narrowing conversion at compile time.
        for (qint64 v :
             {qint64{values.BI_KorrekturBelichtung}, qint64{values.BI_KorrekturBlitz},
              qint64{values.BI_PrgBelichtung}, qint64{values.BI_Stativ}, qint64{values.BI_TypOriginal},
              qint64{values.BI_ZeitBelichtung}, qint64{values.BI_Zubehoer1}, qint64{values.BI_Zubehoer2},
              qint64{values.BI_Zubehoer3}, qint64{values.BI_DatumCr}, qint64{values.BI_DatumMod},
              qint64{values.BI_DigiWork}}) {
            sqlite3_bind_int64(insert, i++, v);
        }
        BindText(insert, i++, values.BI_WorkNote);
        for (qint64 v : {qint64{values.BI_DigiOnlineDB}, qint64{values.BI_Location},
                         qint64{values.BI_DigiFlip}, qint64{values.BI_DigiRotate}}) {
            sqlite3_bind_int64(insert, i++, v);
        }
        BindText(insert, i++, values.BI_Ort2);
        sqlite3_bind_int64(insert, i++, values.BI_ImportNew ? 1 : 0);
        sqlite3_bind_int64(insert, i++, values.BI_DatumExact);
        for (const QString& v : {values.BI_DigiFilePict, values.BI_CopyrightInfo, values.BI_CopyrightURL}) {
            BindText(insert, i++, v);
        }
        sqlite3_bind_int64(insert, i++, values.BI_Country);
        BindText(insert, i++, values.BI_Creator);
        sqlite3_bind_int64(insert, i++, values.BI_Date);
        sqlite3_bind_int64(insert, i++, values.BI_Direction);
        BindText(insert, i++, values.BI_DocumentName);
        sqlite3_bind_int64(insert, i++, values.BI_ISO);
        sqlite3_bind_int64(insert, i++, values.BI_Object);
        for (double v : {values.BI_PlaceCoordX, values.BI_PlaceCoordY, values.BI_PlaceHeight}) {
            sqlite3_bind_double(insert, i++, v);
        }
        sqlite3_bind_int64(insert, i++, values.BI_State);
        sqlite3_bind_int64(insert, i++, values.BI_Time);
        for (const QString& v : {values.BI_Title, values.BI_User1, values.BI_User2, values.BI_User3}) {
            BindText(insert, i++, v);
        }
        for (qint64 v :
             {qint64{values.BI_DigiShop}, qint64{values.BI_DigiPixBreite}, qint64{values.BI_DigiPixHoehe},
              qint64{values.BI_EventPic}, qint64{values.BI_Preisklasse}}) {
            sqlite3_bind_int64(insert, i++, v);
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return Seconds(start);
}

// Opening the recordset and committing are part of the time. Each picture needs the sequence
// AddNew, Fill, Update, since Fill merely sets members and Update stores them.
double RecordsetInsert(const QString& path) {
    const auto start = Clock::now();
    CRecBild rec(path);
    rec.Open();
    // Started on the recordset's own database, so that the updates below fall into this
    // transaction.
    CSqliteTransaction transaction(rec.Database());
    for (int nr = 1; nr <= kPictures; ++nr) {
        rec.AddNew();
        Fill(rec, nr);
        rec.Update();
    }
    transaction.Commit();
    return Seconds(start);
}

// Gives the record numbers 1 to kPictures in shuffled order. The seed is fixed, so a repeated run
// with the same library seeks in the same order, and both sides are given the same list.
std::vector<int> SeekOrder() {
    std::vector<int> order(kPictures);
    for (int i = 0; i < kPictures; ++i) order[i] = i + 1;
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    return order;
}

// Adds the number of each record found to check, which the caller must start at 0. The schema
// query runs before the clock starts, so it does not count against the plain side.
double PlainSeeks(CSqliteDatabase& database, const std::vector<int>& order, long long& check) {
    sqlite3* db = database.Handle();
    PlainRow row = MakePlainRow(db);
    const auto start = Clock::now();
    sqlite3_stmt* seek =
        Prepare(db, QStringLiteral("SELECT %1 FROM Tbl_Bild WHERE BI_Nr = ?").arg(QLatin1String(kColumns)));
    for (int nr : order) {
        sqlite3_reset(seek);
        sqlite3_bind_int64(seek, 1, nr);
        if (sqlite3_step(seek) == SQLITE_ROW) {
            ReadPlain(seek, row);
            // Index 17 is BI_Nr, the 18th name in kColumns. With 100,000 pictures the sum is
            // 5,000,050,000, too large for 32 bits.
            check += row.integers[17];
        }
    }
    sqlite3_finalize(seek);
    return Seconds(start);
}

double RecordsetSeeks(const QString& path, const std::vector<int>& order, long long& check) {
    const auto start = Clock::now();
    CRecBild rec(path);
    rec.Open();
    for (int nr : order) {
        // A failed seek adds nothing, so a missing record shows up later as a smaller sum than the
        // plain side's.
        if (rec.SeekNr(nr)) check += rec.BI_Nr;
    }
    return Seconds(start);
}

double PlainWalk(CSqliteDatabase& database, QString& last, int& count) {
    sqlite3* db = database.Handle();
    PlainRow row = MakePlainRow(db);
    const auto start = Clock::now();
    sqlite3_stmt* walk = Prepare(
        db, QStringLiteral("SELECT %1 FROM Tbl_Bild ORDER BY BI_Nummer").arg(QLatin1String(kColumns)));
    while (sqlite3_step(walk) == SQLITE_ROW) {
        ReadPlain(walk, row);
        ++count;
    }
    // ReadPlain leaves the last row in place when the loop ends. Index 0 is BI_Nummer, which
    // should be P-099999 for 100,000 pictures.
    last = row.texts[0];
    sqlite3_finalize(walk);
    return Seconds(start);
}

double RecordsetWalk(const QString& path, QString& last, int& count) {
    const auto start = Clock::now();
    CRecBild rec(path);
    rec.Open();
    // Chooses the order of the walk, so it must come before MoveFirst. It has to match the plain
    // side's ORDER BY BI_Nummer, or the last numbers will differ.
    rec.SetCurrentIndex(QStringLiteral("KeyNrTxt"));
    // The end is tested before each record is read, so an empty set would give a count of 0.
    for (rec.MoveFirst(); !rec.IsEOF(); rec.MoveNext()) {
        last = rec.BI_Nummer;
        ++count;
    }
    return Seconds(start);
}

// A ratio above 1 means the recordset is slower: 0.6 s against 0.5 s prints 1.200.
void Report(const char* name, double ours, double plain) {
    std::printf("%-16s recordset %.3f s, plain sqlite3 %.3f s\n", name, ours, plain);
    std::printf("RATIO recordset_%s %.3f\n", name, ours / plain);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString oursPath = folder.path() + QStringLiteral("/ours.db");
    const QString plainPath = folder.path() + QStringLiteral("/plain.db");
    CArchiveSchema::CreateDatabase(oursPath);
    CArchiveSchema::CreateDatabase(plainPath);
    // Declared after the folder and therefore destroyed before it, so the file is closed by the
    // time the folder is removed.
    CSqliteDatabase plain(plainPath);

    // The inserts must run first, because the seeks and walks read the pictures they add. Each
    // side has its own file, so both start from an empty table.
    const double insertOurs = RecordsetInsert(oursPath);
    const double insertPlain = PlainInsert(plain);
    Report("insert", insertOurs, insertPlain);

    const auto order = SeekOrder();
    long long checkOurs = 0;
    long long checkPlain = 0;
    const double seekOurs = RecordsetSeeks(oursPath, order, checkOurs);
    const double seekPlain = PlainSeeks(plain, order, checkPlain);
    Report("seek", seekOurs, seekPlain);

    QString lastOurs;
    QString lastPlain;
    int countOurs = 0;
    int countPlain = 0;
    const double walkOurs = RecordsetWalk(oursPath, lastOurs, countOurs);
    const double walkPlain = PlainWalk(plain, lastPlain, countPlain);
    Report("walk", walkOurs, walkPlain);

    // The sums show that both sides found the same records; the counts and last numbers show that
    // both walks covered as many pictures and ended at the same one.
    if (checkOurs != checkPlain || countOurs != countPlain || lastOurs != lastPlain) {
        std::fprintf(stderr, "the two sides disagree\n");
        return 1;
    }
    CConnectionRegistry::CloseAll();
    return 0;
}
