#include "COpCreateWebImport.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <iterator>
#include <memory>
#include <vector>

#include "CByteBuffer.h"
#include "CIntervalGate.h"
#include "COpCheckMessageQueue.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "CXmlWriter.h"
#include "IWebRunProgress.h"
#include "StringIds.h"
#include "WebText.h"
#include "WebValueBytes.h"

namespace zv {

const char* const COpCreateWebImport::kXmlFileNames[kXmlFiles] = {
    "Tbl_Object.xml",
    "Tbl_Bild.xml",
    "Tbl_Stichwort.xml",
    "Tbl_Content.xml",
    "Tbl_Alias.xml",
    "Tbl_LnkBildStichwort.xml",
    "Tbl_LnkStichwortAlias.xml",
    "Tbl_User.xml",
    "Tbl_LnkUserBild.xml",
};

namespace {

// A file that could not be written and the system's reason, as the user reads it.
QString NotWritten(const QString& path, const QString& reason) {
    const QString text = LoadString(Str::MsgWebTextFileFailed).arg(path);
    return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
}

constexpr qsizetype kFlushBytes = qsizetype{256} * 1024;

// "data.txt": code page 1252, records ending in CR LF; whole at Commit or not at all. A record is its
// type, then "#" and each field; texts are escaped one by one (as the whole line would be: a CR LF pair
// never spans the "#" between two fields).
class CWebTextFile {
  public:
    explicit CWebTextFile(const QString& path)
        : m_file(path, CWholeFile::Access::OwnerOnly), m_buffer(kFlushBytes + 4096) {}

    bool Open() { return m_file.Open(); }

    CWebTextFile& Record(qint64 type) {
        Number(type);
        return *this;
    }
    CWebTextFile& Int(qint64 value) {
        m_buffer.Append("#");
        Number(value);
        return *this;
    }
    CWebTextFile& Bool(qint64 value) { return Int(value != 0 ? 1 : 0); }
    // A text field from its UTF-8 bytes.
    CWebTextFile& Text(QByteArrayView utf8) {
        m_buffer.Append("#");
        // At most three bytes for one: "#" as "!=!".
        if (char* end = WebFieldFromUtf8(m_buffer.Room(3 * utf8.size()), utf8)) {
            m_buffer.Used(end);
        } else {
            m_buffer.Append(WebFieldGeneral(utf8, &m_unencodable));
        }
        return *this;
    }
    bool EndRecord() {
        m_buffer.Append("\r\n");
        return m_buffer.Size() < kFlushBytes || Flush();
    }

    bool Commit() { return Flush() && m_file.Commit(); }
    int Unencodable() const { return m_unencodable; }
    // The file and the system's reason for its first failure.
    QString Failure() const { return NotWritten(m_file.Target(), m_file.ErrorString()); }

  private:
    void Number(qint64 value) {
        char* at = m_buffer.Room(20);
        m_buffer.Used(std::to_chars(at, at + 20, value).ptr);
    }

    bool Flush() { return m_buffer.WriteTo(m_file); }

    CWholeFile m_file;
    CByteBuffer m_buffer;
    int m_unencodable = 0;
};

// An XML element with a text value from its UTF-8 bytes, escaped straight into the file when it can be.
void XmlText(CXmlWriter& xml, QLatin1StringView name, QByteArrayView utf8) {
    // At most five bytes for one: "&" as "&amp;".
    if (char* end = XmlValueFromUtf8(xml.BeginElement(name, 5 * utf8.size()), utf8)) {
        xml.EndElement(name, end);
    } else {
        xml.WriteElement(name, XmlTextEscape(QString::fromUtf8(utf8)));
    }
}

void XmlBool(CXmlWriter& xml, QLatin1StringView name, bool value) {
    xml.WriteElementUtf8(name, value ? QByteArrayView("true") : QByteArrayView("false"));
}

// The part bar over the rows of one section; pumps now and then rather than per row.
class CSectionProgress {
  public:
    CSectionProgress(IWebRunProgress* progress, int count) : m_progress(progress) {
        if (m_progress != nullptr) {
            m_progress->SetPartRange(count);
        }
        COpCheckMessageQueue::PumpMessages();
    }
    void Visited() {
        // The clock is read every 256th row only: a row costs less than reading it.
        if ((++m_visited & 0xFF) == 0 && m_due.IsDue()) {
            Show();
        }
    }
    void Show() {
        if (m_progress != nullptr) {
            m_progress->SetPartPosition(m_visited);
        }
        COpCheckMessageQueue::PumpMessages();
    }

  private:
    IWebRunProgress* m_progress;
    int m_visited = 0;
    CIntervalGate m_due;
};

qint64 Int16(const CSqliteStatement& row, int column) {
    return static_cast<qint16>(row.ColumnInt64(column));
}
qint64 Int32(const CSqliteStatement& row, int column) {
    return static_cast<qint32>(row.ColumnInt64(column));
}

using Row = const CSqliteStatement&;
using L = QLatin1StringView;

void WriteObject(Row r, CXmlWriter& xml, CWebTextFile& text) {
    xml.WriteElement(L("OB_Nummer"), Int16(r, 1));
    XmlText(xml, L("OB_Name"), r.ColumnUtf8(2));
    xml.WriteElement(L("OB_Typ"), Int32(r, 3));
    xml.WriteElement(L("OB_Parent"), Int16(r, 4));
    text.Record(4).Int(Int16(r, 1)).Text(r.ColumnUtf8(2)).Int(21).Int(Int16(r, 4));
}

void WritePicture(Row r, CXmlWriter& xml, CWebTextFile& text) {
    const qint64 nr = Int32(r, 1);
    const QByteArrayView nummer = r.ColumnUtf8(2);
    const QByteArrayView datum = r.ColumnUtf8(3);
    const QByteArrayView beschreibung = r.ColumnUtf8(4);
    const qint64 aspect = r.IsNull(6) ? -1 : Int16(r, 6);
    const QByteArrayView ort = r.ColumnUtf8(12);
    const QByteArrayView copyrightInfo = r.ColumnUtf8(16);
    const QByteArrayView title = r.ColumnUtf8(17);
    const QByteArrayView copyrightUrl = r.ColumnUtf8(18);
    const QByteArrayView creator = r.ColumnUtf8(19);
    auto number = [&](L name, qint64 value) { xml.WriteElement(name, value); };
    auto flag = [&](L name, int column) { XmlBool(xml, name, r.ColumnInt64(column) != 0); };
    auto words = [&](L name, QByteArrayView value) { XmlText(xml, name, value); };
    number(L("BI_Nr"), nr);
    words(L("BI_Nummer"), nummer);
    words(L("BI_Datum"), datum);
    words(L("BI_Beschreibung"), beschreibung);
    flag(L("BI_Model"), 5);
    number(L("BI_Zubehoer2"), aspect);
    number(L("BI_DigiPixBreite"), Int32(r, 7));
    number(L("BI_DigiPixHoehe"), Int32(r, 8));
    number(L("BI_DatumCr"), Int32(r, 9));
    flag(L("BI_DigiOnlineDB"), 10);
    flag(L("BI_Location"), 11);
    words(L("BI_Ort2"), ort);
    flag(L("BI_ImportNew"), 13);
    number(L("BI_Date"), Int32(r, 14));
    number(L("BI_Time"), Int32(r, 15));
    words(L("BI_CopyrightInfo"), copyrightInfo);
    words(L("BI_Title"), title);
    words(L("BI_CopyrightURL"), copyrightUrl);
    words(L("BI_Creator"), creator);
    flag(L("BI_DigiShop"), 20);
    flag(L("BI_EventPic"), 21);
    number(L("BI_Preisklasse"), Int16(r, 22));
    text.Record(1)
        .Text(nummer)
        .Int(nr)
        .Text(datum)
        .Int(Int32(r, 9))
        .Text(ort)
        .Text(beschreibung)
        .Int(Int32(r, 7))
        .Int(Int32(r, 8))
        .Bool(r.ColumnInt64(21))
        .Bool(r.ColumnInt64(20))
        .Int(Int16(r, 22))
        .Text(title)
        .Text(creator)
        .Text(copyrightInfo)
        .Text(copyrightUrl)
        .Int(Int32(r, 14))
        .Int(Int32(r, 15))
        .Int(aspect);
}

void WriteKeyword(Row r, CXmlWriter& xml, CWebTextFile& text) {
    const qint64 parent = Int32(r, 3);
    xml.WriteElement(L("ST_Nummer"), Int32(r, 1));
    XmlText(xml, L("ST_Name"), r.ColumnUtf8(2));
    xml.WriteElement(L("ST_Parent"), parent);
    XmlBool(xml, L("ST_New"), r.ColumnInt64(4) != 0);
    XmlBool(xml, L("ST_OnlineDB"), r.ColumnInt64(5) != 0);
    // The server reads the parent unsigned: -1 is 4294967295.
    text.Record(2)
        .Int(Int32(r, 1))
        .Text(r.ColumnUtf8(2))
        .Int(static_cast<quint32>(parent))
        .Bool(r.ColumnInt64(4))
        .Bool(r.ColumnInt64(5));
}

// Columns: selected, number, folder, keyword, parent, level, sort id, own name, keyword's name (NULL when
// the row names no keyword or a missing one).
void WriteContent(Row r, CXmlWriter& xml, CWebTextFile& text, bool fromContentTable) {
    const QByteArrayView ownName = r.ColumnUtf8(7);
    xml.WriteElement(L("CO_Nr"), Int32(r, 1));
    xml.WriteElement(L("CO_NrFolder"), Int32(r, 2));
    xml.WriteElement(L("CO_NrStichwort"), Int32(r, 3));
    xml.WriteElement(L("CO_NrParent"), Int32(r, 4));
    xml.WriteElement(L("CO_Level"), Int16(r, 5));
    xml.WriteElement(L("CO_SortID"), Int32(r, 6));
    XmlText(xml, L("CO_Name"), r.IsNull(8) ? ownName : r.ColumnUtf8(8));
    if (fromContentTable) {
        XmlBool(xml, L("CO_Download"), false);
        xml.WriteElementUtf8(L("CO_SizeMin"), "0");
        xml.WriteElementUtf8(L("CO_SizeMax"), "0");
        xml.WriteElementUtf8(L("CO_NameE"), {});
    }
    text.Record(16)
        .Int(Int32(r, 1))
        .Int(Int32(r, 2))
        .Int(Int32(r, 3))
        .Int(Int32(r, 4))
        .Int(Int16(r, 5))
        .Int(Int32(r, 6))
        .Text(ownName);
}

void WriteAlias(Row r, CXmlWriter& xml, CWebTextFile& text) {
    xml.WriteElement(L("AL_Nr"), Int32(r, 1));
    XmlText(xml, L("AL_Name"), r.ColumnUtf8(2));
    text.Record(14).Int(Int32(r, 1)).Text(r.ColumnUtf8(2));
}

void WritePictureLink(Row r, CXmlWriter& xml, CWebTextFile& text) {
    xml.WriteElement(L("LBS_BildNr"), Int32(r, 1));
    xml.WriteElement(L("LBS_StichwortNr"), Int32(r, 2));
    text.Record(3).Int(Int32(r, 1)).Int(Int32(r, 2));
}

void WriteAliasLink(Row r, CXmlWriter& xml, CWebTextFile& text) {
    xml.WriteElement(L("LSA_Nr"), Int32(r, 1));
    xml.WriteElement(L("LSA_NrStichwort"), Int32(r, 2));
    xml.WriteElement(L("LSA_NrAlias"), Int32(r, 3));
    text.Record(15).Int(Int32(r, 1)).Int(Int32(r, 2)).Int(Int32(r, 3));
}

void WriteUser(Row r, CXmlWriter& xml, CWebTextFile& text) {
    xml.WriteElement(L("US_Nr"), Int32(r, 1));
    XmlText(xml, L("US_Account"), r.ColumnUtf8(2));
    XmlText(xml, L("US_Password"), r.ColumnUtf8(3));
    XmlBool(xml, L("US_Locked"), r.ColumnInt64(4) != 0);
    xml.WriteElement(L("US_NrContent"), Int16(r, 5));
    text.Record(19)
        .Int(Int32(r, 1))
        .Text(r.ColumnUtf8(2))
        .Text(r.ColumnUtf8(3))
        .Bool(r.ColumnInt64(4))
        .Int(Int16(r, 5));
}

void WriteUserLink(Row r, CXmlWriter& xml, CWebTextFile& text) {
    xml.WriteElement(L("LUB_Nr"), Int32(r, 1));
    xml.WriteElement(L("LUB_NrUser"), Int32(r, 2));
    xml.WriteElement(L("LUB_NrBild"), Int32(r, 3));
    text.Record(21).Int(Int32(r, 1)).Int(Int32(r, 2)).Int(Int32(r, 3));
}

// The numbers of the rows of one table written so far, for the links to them: looked up here rather
// than joined in SQL, which would seek the table for every link. A bit per number when they lie close
// together (nearly always), else a search in their sorted list.
class COnlineNumbers {
  public:
    // In ascending order (the table's rowid), all before the first lookup.
    void Add(qint64 number) { m_numbers.push_back(number); }
    bool Contains(qint64 number) {
        if (!m_indexed) {
            Index();
        }
        if (!m_bits.empty()) {
            const quint64 at = static_cast<quint64>(number) - static_cast<quint64>(m_first);
            return at < m_bits.size() && m_bits[at];
        }
        return std::binary_search(m_numbers.begin(), m_numbers.end(), number);
    }

  private:
    void Index() {
        m_indexed = true;
        if (m_numbers.empty()) {
            return;
        }
        m_first = m_numbers.front();
        const quint64 range = static_cast<quint64>(m_numbers.back()) - static_cast<quint64>(m_first);
        // No more bits than 64 for a number (the list's own size) and a little.
        if (range > 64 * m_numbers.size() + 65536) {
            return;
        }
        m_bits.assign(range + 1, false);
        for (const qint64 number : m_numbers) {
            m_bits[static_cast<quint64>(number) - static_cast<quint64>(m_first)] = true;
        }
    }

    std::vector<qint64> m_numbers;
    std::vector<bool> m_bits;
    qint64 m_first = 0;
    bool m_indexed = false;
};

struct COnlineRows {
    COnlineNumbers pictures;
    COnlineNumbers keywords;
};

// The XML files are put in place (synced to disk and renamed) in the background while the next ones
// are made, so that the disk's waits overlap that work; "data.txt" follows when all of them are.
class CBackgroundCloses {
  public:
    CBackgroundCloses() = default;
    ~CBackgroundCloses() { AllClosed(); }
    CBackgroundCloses(const CBackgroundCloses&) = delete;
    CBackgroundCloses& operator=(const CBackgroundCloses&) = delete;

    void Close(std::unique_ptr<CXmlWriter> xml) {
        CXmlWriter* file = xml.get();
        // Without a thread to spare the file is closed when waited for.
        auto closed =
            std::async(std::launch::async | std::launch::deferred, [file] { return file->Close(); });
        m_closes.push_back({std::move(xml), std::move(closed)});
    }
    // Waits for every close begun; true when each of those files is in place. failure (when given)
    // receives the first file that is not, with the system's reason.
    bool AllClosed(QString* failure = nullptr) {
        bool closed = true;
        for (Pending& pending : m_closes) {
            if (!pending.closed.get()) {
                if (closed && failure != nullptr)
                    *failure = NotWritten(pending.xml->Path(), pending.xml->Reason());
                closed = false;
            }
        }
        m_closes.clear();
        return closed;
    }

  private:
    struct Pending {
        std::unique_ptr<CXmlWriter> xml;
        std::future<bool> closed;
    };
    std::vector<Pending> m_closes;
};

struct SectionQuery {
    const char* count;
    const char* rows;  // the first column tells whether the row is written, unless keep is given
    void (*write)(Row, CXmlWriter&, CWebTextFile&);
    bool (*keep)(Row, COnlineRows&) = nullptr;
};

bool KeepOnline(Row r, COnlineNumbers& numbers) {
    if (r.ColumnInt64(0) == 0) {
        return false;
    }
    numbers.Add(r.ColumnInt64(1));
    return true;
}

// Each source in its stored order (rowid); the links look their ends up by key.
const SectionQuery kObjects = {
    "SELECT COUNT(*) FROM Tbl_Objekt",
    "SELECT OB_Typ = 21, OB_Nummer, OB_Name, OB_Typ, OB_Parent FROM Tbl_Objekt ORDER BY rowid", WriteObject};
const SectionQuery kPictures = {
    "SELECT COUNT(*) FROM Tbl_Bild",
    "SELECT BI_DigiOnlineDB <> 0, BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, BI_Model, BI_Zubehoer2, "
    "BI_DigiPixBreite, BI_DigiPixHoehe, BI_DatumCr, BI_DigiOnlineDB, BI_Location, BI_Ort2, BI_ImportNew, "
    "BI_Date, BI_Time, BI_CopyrightInfo, BI_Title, BI_CopyrightURL, BI_Creator, BI_DigiShop, BI_EventPic, "
    "BI_Preisklasse FROM Tbl_Bild ORDER BY rowid",
    WritePicture, [](Row r, COnlineRows& online) { return KeepOnline(r, online.pictures); }};
const SectionQuery kKeywords = {
    "SELECT COUNT(*) FROM Tbl_Stichwort",
    "SELECT ST_OnlineDB <> 0, ST_Nummer, ST_Name, ST_Parent, ST_New, ST_OnlineDB FROM Tbl_Stichwort "
    "ORDER BY rowid",
    WriteKeyword, [](Row r, COnlineRows& online) { return KeepOnline(r, online.keywords); }};
const SectionQuery kAliases = {"SELECT COUNT(*) FROM Tbl_Alias",
                               // As the plain select delivers them: the server has always had them so.
                               "SELECT 1, * FROM Tbl_Alias", WriteAlias};
// Links whose ends were both written (the pictures and keywords sections come first).
const SectionQuery kPictureLinks = {
    "SELECT COUNT(*) FROM Tbl_LnkBildStichwort",
    "SELECT 1, LBS_BildNr, LBS_StichwortNr FROM Tbl_LnkBildStichwort ORDER BY rowid", WritePictureLink,
    [](Row r, COnlineRows& online) {
        return online.keywords.Contains(r.ColumnInt64(2)) && online.pictures.Contains(r.ColumnInt64(1));
    }};
const SectionQuery kAliasLinks = {
    "SELECT COUNT(*) FROM Tbl_LnkStichwortAlias",
    "SELECT 1, LSA_Nr, LSA_NrStichwort, LSA_NrAlias FROM Tbl_LnkStichwortAlias ORDER BY rowid",
    WriteAliasLink, [](Row r, COnlineRows& online) { return online.keywords.Contains(r.ColumnInt64(2)); }};
const SectionQuery kUsers = {
    "SELECT COUNT(*) FROM Tbl_User",
    "SELECT 1, US_Nr, US_Account, US_Password, US_Locked, US_NrContent FROM Tbl_User ORDER BY rowid",
    WriteUser};
const SectionQuery kUserLinks = {
    "SELECT COUNT(*) FROM Tbl_LnkUserBild",
    "SELECT 1, LUB_Nr, LUB_NrUser, LUB_NrBild FROM Tbl_LnkUserBild ORDER BY rowid", WriteUserLink};

// The content name is the keyword's when the row names one (number > 0) that exists.
const SectionQuery kContentTable = {
    "SELECT COUNT(*) FROM Tbl_Content",
    "SELECT 1, c.CO_Nr, c.CO_NrFolder, c.CO_NrStichwort, c.CO_NrParent, c.CO_Level, c.CO_SortID, c.CO_Name, "
    "s.ST_Name FROM Tbl_Content c LEFT JOIN Tbl_Stichwort s ON c.CO_NrStichwort > 0 AND "
    "s.ST_Nummer = c.CO_NrStichwort ORDER BY c.rowid",
    [](Row r, CXmlWriter& xml, CWebTextFile& text) { WriteContent(r, xml, text, true); }};
const SectionQuery kKeywordTree = {
    "SELECT COUNT(*) FROM Tbl_KeywordTree",
    "SELECT 1, k.KT_Nr, 0, k.KT_NrStichwort, k.KT_NrParent, k.KT_Level, k.KT_SortID, k.KT_Name, s.ST_Name "
    "FROM Tbl_KeywordTree k LEFT JOIN Tbl_Stichwort s ON k.KT_NrStichwort > 0 AND "
    "s.ST_Nummer = k.KT_NrStichwort ORDER BY k.rowid",
    [](Row r, CXmlWriter& xml, CWebTextFile& text) { WriteContent(r, xml, text, false); }};

}  // namespace

qint16 COpCreateWebImport::Run(const QString& textPath, bool useContentTable, IWebRunProgress* progress,
                               const QString& xmlFolder, CSqliteDatabase& db, int* unencodable,
                               QString* failure) {
    const SectionQuery* const sections[kXmlFiles] = {
        &kObjects,   &kPictures,     &kKeywords,   useContentTable ? &kContentTable : &kKeywordTree,
        &kAliases,   &kPictureLinks, &kAliasLinks, &kUsers,
        &kUserLinks,
    };
    // One state of the archive for all ten files; a write started from the pump meanwhile would join
    // this transaction, so the pump puts such work off until the run is done.
    CWriteRunScope pumping;
    CSqliteTransaction snapshot(db);
    CWebTextFile text(textPath);
    COnlineRows online;
    // Declared after the text file: an early return waits for the XML files before the text file goes.
    CBackgroundCloses closes;
    QString ignored;
    QString& why = failure != nullptr ? *failure : ignored;
    const auto textFailed = [&text, &why] {
        why = text.Failure();
        return kTextFileFailed;
    };
    const auto xmlFailed = [&why](const CXmlWriter& xml) {
        why = NotWritten(xml.Path(), xml.Reason());
        return kXmlFileFailed;
    };
    if (!text.Open() || !text.Record(0).Int(3).EndRecord()) {
        return textFailed();
    }
    for (int i = 0; i < kXmlFiles; ++i) {
        const SectionQuery& section = *sections[i];
        auto file =
            std::make_unique<CXmlWriter>(xmlFolder + QLatin1Char('/') + QLatin1String(kXmlFileNames[i]));
        CXmlWriter& xml = *file;
        if (!xml.Open() || !xml.WriteDeclaration() || !xml.WriteStartTag(L("NewDataSet"))) {
            return xmlFailed(xml);
        }
        const int count = db.QueryValue(QLatin1String(section.count)).toInt();
        if (count > 0) {
            CSectionProgress bar(progress, count);
            CSqliteStatement rows = db.Prepare(QLatin1String(section.rows));
            while (rows.Step()) {
                if (section.keep != nullptr ? section.keep(rows, online) : rows.ColumnInt64(0) != 0) {
                    xml.WriteStartTag(L("Table"));
                    section.write(rows, xml, text);
                    if (!xml.WriteEndTag(L("Table"))) {
                        return xmlFailed(xml);
                    }
                    if (!text.EndRecord()) {
                        return textFailed();
                    }
                }
                bar.Visited();
            }
            bar.Show();
        }
        if (!xml.WriteEndTag(L("NewDataSet"))) {
            return xmlFailed(xml);
        }
        closes.Close(std::move(file));
    }
    if (!closes.AllClosed(&why)) {
        return kXmlFileFailed;
    }
    if (!text.Commit()) {
        return textFailed();
    }
    if (unencodable != nullptr) {
        *unencodable = text.Unencodable();
    }
    return kOk;
}

}  // namespace zv
