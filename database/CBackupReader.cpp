/*
 * Restores a backup in two passes over the same file. Check reads it through without touching a
 * database, counts the records by type and refuses a file that is cut, out of order or short of
 * rows. AddRecords then reads it again from the start, builds one INSERT per table from the
 * layouts and runs it for the records of that table. Both passes begin with ReadHeader, which
 * settles version and format and with them the field counts by which the file is split into
 * records. Links are resolved by queries on rows already added, so the sections' order matters.
 */
#include "CBackupReader.h"

#include <QStringList>
#include <QVariant>

#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "IBackupProgress.h"

namespace zv {

using backup::Coding;

namespace {

constexpr int kPartStep = 10;
// Past this count the part bar starts over, so a long section shows 990, 1000, 10, 20 and so on.
constexpr int kPartRestart = 1000;
// Fills a picture's coordinates and height when the file has no field for them; it lies far below
// any real value and so cannot pass for a place.
constexpr double kNoPlace = -10000000000.0;

// A type without a layout has no table name, so its number stands in and the message still names
// something.
QString TableOf(int type) {
    const backup::RecordLayout* layout = backup::LayoutOf(type);
    return layout ? QString::fromLatin1(layout->table) : QString::number(type);
}

QString Missing(const QString& what) {
    return LoadString(backup::text::kRestoreIncomplete).arg(what);
}

// Where a file without its later sections ends: in the section of the last table read, or after its head.
QString EndsWhere(int lastTable) {
    // 0 is the value Check starts with, before it has met a record of any table.
    return lastTable == 0 ? LoadString(backup::text::kFileEndsAfterHeader)
                          : LoadString(backup::text::kFileEndsInSection).arg(TableOf(lastTable));
}

}  // namespace

// The plan for the records of one type, built by PrepareInserters and run by AddRecord.
// bindings[i] supplies SQL parameter i + 1, so its order must match the column list of the
// prepared statement.
struct CBackupReader::Inserter {
    enum class Source {
        Field,        // the record's field, by its coding
        NrOrNull,     // the record's field when 0 or more, else NULL (the database numbers the row)
        Constant,     // a value the file does not carry
        FontOfField,  // a font column filled from another field's font
        Picture,      // the picture that the link names
    };
    struct Binding {
        QString column;
        Source source;
        // Counts from 1, behind the record's type; 0 for a constant, which reads no field.
        int field = 0;
        // Looked at for Source::Field alone; the other sources fix their own conversion.
        Coding coding = Coding::Int32;
        QVariant constant;
    };

    // Points into the list that backup::Layouts() returns, so that list must outlive the inserter.
    const backup::RecordLayout* layout = nullptr;
    std::vector<Binding> bindings;
    int pictureField = 0;    // the field holding the picture's BI_Nummer, 0 when none
    int pictureNrField = 0;  // the field holding the picture's BI_Nr (files of this system), 0 when none
    std::unique_ptr<CSqliteStatement> statement;
};

// Keeps a reference, so the file must outlive the reader; nothing is read before Check or
// AddRecords.
CBackupReader::CBackupReader(CFileSDF& file) : m_file(file) {}

// Defined here because destroying the unique_ptrs needs the complete Inserter, which the header
// only declares.
CBackupReader::~CBackupReader() = default;

// Stores the reason and returns false, so a caller can refuse in one statement. A plain "return
// false" elsewhere leaves the problem empty, which stands for "not a backup file that can be
// read".
bool CBackupReader::Refuse(const QString& problem) {
    m_problem = problem;
    return false;
}

// Reads the version record and the format record behind it, and leaves the file at the first
// record of data. The state is reset first because both passes call this on the same file. A
// record that turns out to be neither is stepped back over, so that the caller's loop reads it as
// data.
bool CBackupReader::ReadHeader() {
    m_version = backup::kVersionWithoutRecord;
    m_hasVersionRecord = false;
    m_ownFormat = false;
    m_counted = false;
    m_file.SetLosslessText(false);
    // The first record must be split before the version is known. These counts stay in force for a
    // file without a version record.
    backup::SetFieldCounts(m_file, 0, false);
    // An empty file is no backup: restoring it would only empty the archive.
    if (!m_file.ReadFirstRecord()) return Refuse(Missing(LoadString(backup::text::kMissingWholeFile)));
    if (m_file.LastRecordEnd() == CFileSDF::RecordEnd::Truncated)
        return Refuse(Missing(LoadString(backup::text::kMissingRecordEnd).arg(m_file.RecordOffset())));
    if (m_file.LastRecordEnd() != CFileSDF::RecordEnd::Complete) return false;
    if (m_file.RecordType() != backup::kVersionRecord) {
        // The file begins with data, so this record has to be read again by the caller.
        m_file.SeekTo(m_file.RecordOffset());
        return true;
    }
    m_version = m_file.GetInt(1);
    if (m_version < backup::kLowestVersion || m_version > backup::kHighestVersion) return false;
    m_hasVersionRecord = true;
    // The field count decides where a record ends, so the version's counts must be set before the
    // next read.
    backup::SetFieldCounts(m_file, m_version, false);
    const bool formatRecord = m_file.ReadRecord() &&
                              m_file.LastRecordEnd() == CFileSDF::RecordEnd::Complete &&
                              m_file.RecordType() == backup::kFormatRecord;
    // The name stays empty when the next record is missing, damaged or of another type; the file
    // then counts as one without a format record.
    const QString name = formatRecord ? m_file.GetField(1) : QString();
    if (name == QLatin1String(backup::kFormatName) || name == QLatin1String(backup::kCountedFormatName)) {
        m_ownFormat = true;
        m_counted = name == QLatin1String(backup::kCountedFormatName);
        // Switched only after the format record: the version and format records themselves are
        // read before the format is known.
        m_file.SetLosslessText(true);
        backup::SetFieldCounts(m_file, m_version, true, m_counted);
    } else {
        m_file.SeekTo(m_file.RecordOffset());
    }
    return true;
}

// Judges completeness by the best evidence the file offers: the end record's counts where the
// format promises them, else the presence of one section. A file without a version record has to
// show just well-formed records, ordered sections and a closing line end.
bool CBackupReader::Check() {
    m_counts.fill(0);
    // Cleared so that a refusal without a text does not show the reason of an earlier Check.
    m_problem.clear();
    if (!ReadHeader()) return false;
    int lastTable = 0;
    // Empty until the end record is read; from then on a further record makes the file invalid.
    std::vector<int> promised;
    while (m_file.ReadRecord()) {
        const int type = m_file.RecordType();
        // Tested before the type, so that a cut record is reported with its offset and not taken
        // for a foreign file.
        if (m_file.LastRecordEnd() == CFileSDF::RecordEnd::Truncated)
            return Refuse(Missing(LoadString(backup::text::kMissingRecordEnd).arg(m_file.RecordOffset())));
        // A record of no known type, or anything after the end record: not a file as the backup writes it.
        if (m_file.LastRecordEnd() != CFileSDF::RecordEnd::Complete || type < 0 ||
            type >= CFileSDF::kRecordTypes || !promised.empty())
            return false;
        // Field i holds the row count of the i-th table in Layouts(), in the order in which
        // CBackupWriter::WriteEnd puts them. The record itself stays out of m_counts.
        if (m_counted && type == backup::kEndRecord) {
            for (int i = 1; i <= static_cast<int>(backup::Layouts().size()); ++i)
                promised.push_back(m_file.GetInt(i));
            continue;
        }
        // Table types may skip but not fall: 1, 1, 3, 7 passes, while 1, 3, 1 is refused at the
        // last record. Layouts() must therefore stay in ascending order of type, or the writer's
        // own files would be refused here. Types without a layout are counted but may stand
        // anywhere.
        if (backup::LayoutOf(type)) {
            // A section that comes back after a later one: two files joined, or lines moved.
            if (type < lastTable)
                return Refuse(
                    LoadString(backup::text::kRestoreSectionOrder).arg(TableOf(type), TableOf(lastTable)));
            lastTable = type;
        }
        ++m_counts[type];
    }
    // A file cut right after a record's CR lacks only the LF, but it is cut all the same.
    if (!m_file.EndsWithLineEnd()) return Refuse(Missing(LoadString(backup::text::kMissingLineEnd)));
    if (m_counted) {
        // A file cut exactly between two records looks well formed; only the lack of the promised
        // end record gives it away.
        if (promised.empty())
            return Refuse(Missing(LoadString(backup::text::kMissingEndRecord).arg(EndsWhere(lastTable))));
        return CheckCounts(promised);
    }
    // Files without counts: every archive holds the standard field names, so a file without their section
    // stopped before it. A file without a version record may come from anywhere and is taken as it is.
    if (m_hasVersionRecord && m_counts[backup::kAlwaysPresentType] == 0) {
        return Refuse(Missing(LoadString(backup::text::kMissingSection)
                                  .arg(TableOf(backup::kAlwaysPresentType), EndsWhere(lastTable))));
    }
    return true;
}

// Compares promised[i] with the records found for layouts[i] and stops at the first difference, so
// promised needs an entry for each layout. Too many rows are refused without a text, since nothing
// is missing. With 120 promised and 117 found, the message names 3 of 120 rows and the table.
bool CBackupReader::CheckCounts(const std::vector<int>& promised) {
    const std::vector<backup::RecordLayout>& layouts = backup::Layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const int found = m_counts[layouts[i].type];
        if (found > promised[i]) return false;
        if (found < promised[i]) {
            return Refuse(Missing(LoadString(backup::text::kMissingRows)
                                      .arg(promised[i] - found)
                                      .arg(promised[i])
                                      .arg(TableOf(layouts[i].type))));
        }
    }
    return true;
}

// Turns each layout into a list of bindings and that list into one prepared statement, stored
// under the record type. ReadHeader must have run, as version and format decide which fields the
// records have.
void CBackupReader::PrepareInserters(CSqliteDatabase& db) {
    using Source = Inserter::Source;
    m_inserters.clear();
    // Slots of types without a layout stay null, and AddRecords reads past such records.
    m_inserters.resize(CFileSDF::kRecordTypes);
    // The writer lays out its rows by kOwnFormatVersion whatever number its version record holds,
    // so the same constant must be used to read them.
    const int version = m_ownFormat ? backup::kOwnFormatVersion : m_version;
    for (const backup::RecordLayout& layout : backup::Layouts()) {
        auto inserter = std::make_unique<Inserter>();
        inserter->layout = &layout;
        const std::vector<backup::Field> fields = backup::FieldsOf(layout, version, m_ownFormat);
        auto carries = [&](const char* column) {
            for (const backup::Field& field : fields) {
                if (qstrcmp(field.column, column) == 0) return true;
            }
            return false;
        };
        // Adds the value only when the file has no field for the column: the file's own value
        // wins, and no column is named twice in the INSERT.
        auto constant = [&](const char* column, const QVariant& value) {
            if (!carries(column))
                inserter->bindings.push_back({QString::fromLatin1(column), Source::Constant, 0, {}, value});
        };
        QString pictureColumn;
        for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
            const backup::Field& field = fields[i];
            const int index = i + 1;
            const QString column = QString::fromLatin1(field.column);
            // The file names a picture by its number while the column holds its BI_Nr, so the
            // value goes through ResolvePicture.
            if (field.coding == Coding::PicNo) {
                inserter->pictureField = index;
                pictureColumn = column;
                inserter->bindings.push_back({column, Source::Picture, index, field.coding, {}});
            } else if (column == pictureColumn) {
                // The same column name for a second time adds no binding, because the column is
                // bound already; it only changes how the picture is looked up.
                inserter->pictureNrField = index;  // the picture's BI_Nr behind its number
            } else if (layout.type == 22 && column == QLatin1String("LBST_Nr") && !m_ownFormat) {
                continue;  // the table numbers the links of files of the Windows system itself
            } else if (layout.type == 1 && column == QLatin1String("BI_Nr")) {
                inserter->bindings.push_back({column, Source::NrOrNull, index, field.coding, {}});
            } else {
                inserter->bindings.push_back({column, Source::Field, index, field.coding, {}});
            }
        }
        // Tables not listed get no fixed values: a column that their file lacks is left out of the
        // INSERT and takes the table's default.
        switch (layout.type) {
            case 1:
                for (const char* column : {"BI_Object", "BI_Date", "BI_Time", "BI_Direction", "BI_State",
                                           "BI_Country", "BI_ISO"}) {
                    constant(column, -1);
                }
                for (const char* column : {"BI_PlaceCoordX", "BI_PlaceCoordY", "BI_PlaceHeight"})
                    constant(column, kNoPlace);
                constant("BI_DigiShop", 1);
                constant("BI_Preisklasse", 0);
                constant("BI_ImportNew", 0);
                break;
            case 4:
                constant("OB_Parent", -1);
                break;
            case 7:
                constant("RPT_Type", 0);
                constant("RPT_ImageCntPerLine", 3);
                constant("RPT_ImageSizeMm", 30);
                constant("RPT_ImageUseThumbs", 1);
                // An empty string that is not a null string, a difference that Qt keeps.
                constant("RPT_HeadLeft", QString(""));
                constant("RPT_HeadCenter", QString(""));
                constant("RPT_HeadRight", QString(""));
                // Without a font of its own the page head takes the one in field 13, so two
                // columns may be filled from one field.
                if (!carries("RPT_HeadFont")) {
                    inserter->bindings.push_back(
                        {QStringLiteral("RPT_HeadFont"), Source::FontOfField, 13, Coding::Font, {}});
                }
                constant("RPT_HeadOn", 0);
                constant("RPT_HeadFirstPage", 0);
                constant("RPT_HeadLineOn", 0);
                constant("RPT_FeetLineOn", 1);
                constant("RPT_FeetOn", 1);
                break;
            default:
                break;
        }

        QStringList columns;
        QStringList parameters;
        for (int i = 0; i < static_cast<int>(inserter->bindings.size()); ++i) {
            columns << inserter->bindings[i].column;
            // Numbered parameters let a condition use a value again without a second binding: a
            // column bound third is ?3 in the SELECT list and in the EXISTS query alike.
            parameters << QStringLiteral("?%1").arg(i + 1);
        }
        // Gives an empty string for a column without a binding, which would leave broken SQL, so
        // columns named in the conditions must be bound in every version.
        auto parameterOf = [&](const char* column) {
            for (int i = 0; i < static_cast<int>(inserter->bindings.size()); ++i) {
                if (inserter->bindings[i].column == QLatin1String(column))
                    return QStringLiteral("?%1").arg(i + 1);
            }
            return QString();
        };
        // The conditions leave out a link whose partner in Tbl_Stichwort, Tbl_Folder or Tbl_Alias
        // is not there yet, so those sections must come before the links.
        QStringList conditions;
        QString verb = QStringLiteral("INSERT");
        QString conflict;
        switch (layout.type) {
            case 3:
                // A link that the table refuses (the same link twice) is left out.
                verb = QStringLiteral("INSERT OR IGNORE");
                conditions << QStringLiteral("EXISTS (SELECT 1 FROM Tbl_Stichwort WHERE ST_Nummer = %1)")
                                  .arg(parameterOf("LBS_StichwortNr"));
                break;
            case 13:
                conditions << QStringLiteral("EXISTS (SELECT 1 FROM Tbl_Folder WHERE FO_Nr = %1)")
                                  .arg(parameterOf("LBF_NrFolder"));
                conflict = QStringLiteral("LBF_Nr");
                break;
            case 15:
                conditions << QStringLiteral("EXISTS (SELECT 1 FROM Tbl_Stichwort WHERE ST_Nummer = %1)")
                                  .arg(parameterOf("LSA_NrStichwort"))
                           << QStringLiteral("EXISTS (SELECT 1 FROM Tbl_Alias WHERE AL_Nr = %1)")
                                  .arg(parameterOf("LSA_NrAlias"));
                conflict = QStringLiteral("LSA_Nr");
                break;
            case 10:
            case 11:
            case 12:
            case 14:
            case 16:
            case 17:
            case 18:
            case 19:
            case 20:
                // The first field of these layouts must be a unique column, since SQLite accepts
                // ON CONFLICT only for a column with a unique constraint.
                conflict = QString::fromLatin1(layout.fields[0].column);
                break;
            default:
                break;
        }
        // A SELECT without a table yields one row when its WHERE holds and none otherwise, which
        // makes the INSERT conditional within one statement. "WHERE 1" keeps the same form for
        // tables without conditions.
        QString sql =
            QStringLiteral("%1 INTO %2 (%3) SELECT %4 WHERE %5")
                .arg(verb, QString::fromLatin1(layout.table), columns.join(QLatin1Char(',')),
                     parameters.join(QLatin1Char(',')),
                     conditions.isEmpty() ? QStringLiteral("1") : conditions.join(QStringLiteral(" AND ")));
        // Narrower than INSERT OR IGNORE: it passes over a clash in this one column, while other
        // violated constraints still raise an error.
        if (!conflict.isEmpty()) sql += QStringLiteral(" ON CONFLICT(%1) DO NOTHING").arg(conflict);
        inserter->statement = std::make_unique<CSqliteStatement>(db.Prepare(sql));
        m_inserters[layout.type] = std::move(inserter);
    }
    // Should several pictures share a number, the lowest BI_Nr is taken, whatever the order of the
    // rows.
    m_pictureByNumber = std::make_unique<CSqliteStatement>(
        db.Prepare(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nummer = ? ORDER BY BI_Nr LIMIT 1")));
    m_pictureByNr = std::make_unique<CSqliteStatement>(
        db.Prepare(QStringLiteral("SELECT 1 FROM Tbl_Bild WHERE BI_Nr = ?")));
}

// Returns false when the link's picture is not in Tbl_Bild; *pictureNr must not be used then,
// though it may have been written.
bool CBackupReader::ResolvePicture(const QByteArray& number, int pictureNrField, qint64* pictureNr) {
    // Our files name the picture by its BI_Nr, which holds also when its number is empty.
    if (pictureNrField != 0) {
        CSqliteStatement& lookup = *m_pictureByNr;
        // SQLite takes new values only after the statement's previous run has been reset.
        lookup.Reset();
        *pictureNr = m_file.GetInt(pictureNrField);
        lookup.BindInt(1, *pictureNr);
        return lookup.Step();
    }
    // In the Windows system's files a link whose picture was gone has no number and belongs to no picture.
    if (number.isEmpty()) return false;
    CSqliteStatement& lookup = *m_pictureByNumber;
    lookup.Reset();
    lookup.BindUtf8(1, number);
    if (!lookup.Step()) return false;
    *pictureNr = lookup.ColumnInt64(0);
    return true;
}

// Binds the record just read and runs the statement. Every parameter is bound anew, so no value of
// the previous record remains. A link without its picture returns before Execute and adds no row.
void CBackupReader::AddRecord(Inserter& inserter) {
    using Source = Inserter::Source;
    CSqliteStatement& statement = *inserter.statement;
    statement.Reset();
    for (int i = 0; i < static_cast<int>(inserter.bindings.size()); ++i) {
        const Inserter::Binding& binding = inserter.bindings[i];
        const int parameter = i + 1;
        switch (binding.source) {
            case Source::Constant:
                statement.Bind(parameter, binding.constant);
                break;
            case Source::Picture: {
                qint64 pictureNr = 0;
                if (!ResolvePicture(m_file.GetFieldUtf8(binding.field), inserter.pictureNrField, &pictureNr))
                    return;
                statement.BindInt(parameter, pictureNr);
                break;
            }
            case Source::NrOrNull: {
                const int nr = m_file.GetInt(binding.field);
                // 0 is kept as a number; -1, for example, becomes NULL.
                if (nr >= 0) {
                    statement.BindInt(parameter, nr);
                } else {
                    statement.BindNull(parameter);
                }
                break;
            }
            case Source::FontOfField:
                statement.BindBlob(parameter, m_file.GetFont(binding.field).ToBytes());
                break;
            case Source::Field:
                switch (binding.coding) {
                    case Coding::Int8:
                    case Coding::Int16:
                    case Coding::Int32:
                        statement.BindInt(parameter,
                                          backup::Narrow(m_file.GetInt(binding.field), binding.coding));
                        break;
                    case Coding::Bool:
                        statement.BindInt(parameter, m_file.GetBool(binding.field) ? 1 : 0);
                        break;
                    case Coding::Real4:
                    case Coding::Real8:
                        statement.BindDouble(parameter, m_file.GetDouble(binding.field));
                        break;
                    case Coding::Text:
                    case Coding::PicNo:
                        statement.BindUtf8(parameter, m_file.GetFieldUtf8(binding.field));
                        break;
                    case Coding::Font:
                        // Stored as the byte image that CBackupWriter::WriteTable turns back with
                        // LogFontData::FromBytes.
                        statement.BindBlob(parameter, m_file.GetFont(binding.field).ToBytes());
                        break;
                }
                break;
        }
    }
    // A false condition or an ignored conflict adds no row and raises no error, so a table can end
    // up with fewer rows than RecordCount gives.
    statement.Execute();
}

// Expects a file that Check has accepted. An exception leaves the rows added so far to the
// caller's transaction.
void CBackupReader::AddRecords(CSqliteDatabase& db, IBackupProgress& progress) {
    ReadHeader();
    PrepareInserters(db);
    int counter = 0;
    int lastShown = -1;
    while (m_file.ReadRecord()) {
        const int type = m_file.RecordType();
        // Check accepted only types in range; the file is read again here, so check once more.
        if (type < 0 || type >= CFileSDF::kRecordTypes)
            throw CFileException(
                QStringLiteral("unknown record type at offset %1").arg(m_file.RecordOffset()));
        // The end record is the file's last and carries no rows.
        if (m_counted && type == backup::kEndRecord) break;
        Inserter* inserter = m_inserters[type].get();
        if (inserter) AddRecord(*inserter);
        ++counter;
        // The first record of a section counts as 0, so a section of 25 records shows 0, 10 and
        // 20.
        if (type != lastShown) {
            progress.SetTotalPos(type);
            if (inserter) progress.SetPartText(inserter->layout->readLabelId);
            progress.SetPartPos(0);
            lastShown = type;
            counter = 0;
        }
        if (counter % kPartStep == 0) progress.SetPartPos(counter);
        if (counter >= kPartRestart) counter = 0;
    }
}

}  // namespace zv
