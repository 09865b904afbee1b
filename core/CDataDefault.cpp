#include "CDataDefault.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <type_traits>
#include <variant>
#include <vector>

#include "ZvText.h"

namespace zv {

const QString CDataDefault::kFileName = QStringLiteral("BildDefault.xml");

namespace {

const QString kRootName = QStringLiteral("Zelvoria01");

// A text element whose carriage returns survive: a reader turns a raw CR LF into LF, so CR is written as
// a character reference.
void WriteTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text) {
    writer.writeStartElement(name);
    const QStringList parts = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) writer.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty()) writer.writeCharacters(parts[i]);
    }
    writer.writeEndElement();
}

}  // namespace

// The elements of the file in file order (the column order of "Tbl_Bild"), each bound to its member.
struct CDataDefaultElements {
    using Member = std::variant<QString CDataDefault::*, qint16 CDataDefault::*, qint32 CDataDefault::*,
                                bool CDataDefault::*, double CDataDefault::*>;
    struct Element {
        const char* name;
        Member member;
    };

    static const std::vector<Element>& All() {
        using D = CDataDefault;
        static const std::vector<Element> elements = {
            {"Datum", &D::m_Datum},
            {"Beschreibung", &D::m_Beschreibung},
            {"Format", &D::m_Format},
            {"Quality", &D::m_Quality},
            {"Kamera", &D::m_Kamera},
            {"Objektiv", &D::m_Objektiv},
            {"Film", &D::m_Film},
            {"Blitz", &D::m_Blitz},
            {"Filter", &D::m_Filter},
            {"Brennweite", &D::m_Brennweite},
            {"Blende", &D::m_Blende},
            {"Korrektur", &D::m_Korrektur},
            {"Verschlusszeit", &D::m_Verschlusszeit},
            {"Model", &D::m_Model},
            {"Programm", &D::m_Programm},
            {"Standort", &D::m_Standort},
            {"Bemerkungen", &D::m_Bemerkungen},
            {"AufnahmeArt", &D::m_AufnahmeArt},
            {"DigiMedium", &D::m_DigiMedium},
            {"Duplikat", &D::m_Duplikat},
            {"Filmnummer", &D::m_Filmnummer},
            {"KorrekturBelichtung", &D::m_KorrekturBelichtung},
            {"KorrekturBlitz", &D::m_KorrekturBlitz},
            {"PrgBelichtung", &D::m_PrgBelichtung},
            {"Stativ", &D::m_Stativ},
            {"TypOriginal", &D::m_TypOriginal},
            {"ZeitBelichtung", &D::m_ZeitBelichtung},
            {"Zubehoer1", &D::m_Zubehoer1},
            {"Zubehoer2", &D::m_Zubehoer2},
            {"Zubehoer3", &D::m_Zubehoer3},
            {"DatumCr", &D::m_DatumCr},
            {"DatumMod", &D::m_DatumMod},
            {"DigiWork", &D::m_DigiWork},
            {"WorkNote", &D::m_WorkNote},
            {"DigiOnlineDB", &D::m_DigiOnlineDB},
            {"Location", &D::m_Location},
            {"DigiFlip", &D::m_DigiFlip},
            {"DigiRotate", &D::m_DigiRotate},
            {"Ort2", &D::m_Ort2},
            {"ImportNew", &D::m_ImportNew},
            {"DatumExact", &D::m_DatumExact},
            {"DigiFilePict", &D::m_DigiFilePict},
            {"CopyrightInfo", &D::m_CopyrightInfo},
            {"CopyrightURL", &D::m_CopyrightURL},
            {"Country", &D::m_Country},
            {"Creator", &D::m_Creator},
            {"Date", &D::m_Date},
            {"Direction", &D::m_Direction},
            {"DocumentName", &D::m_DocumentName},
            {"ISO", &D::m_ISO},
            {"Object", &D::m_Object},
            {"PlaceCoordX", &D::m_PlaceCoordX},
            {"PlaceCoordY", &D::m_PlaceCoordY},
            {"PlaceHeight", &D::m_PlaceHeight},
            {"State", &D::m_State},
            {"Time", &D::m_Time},
            {"Title", &D::m_Title},
            {"User1", &D::m_User1},
            {"User2", &D::m_User2},
            {"User3", &D::m_User3},
            {"DigiShop", &D::m_DigiShop},
            {"DigiPixBreite", &D::m_DigiPixBreite},
            {"DigiPixHoehe", &D::m_DigiPixHoehe},
            {"EventPic", &D::m_EventPic},
            {"Preisklasse", &D::m_Preisklasse},
        };
        return elements;
    }

    static QString WrittenForm(const CDataDefault& data, const Member& member) {
        struct Visitor {
            const CDataDefault& data;
            QString operator()(QString CDataDefault::*m) const { return data.*m; }
            QString operator()(qint16 CDataDefault::*m) const { return QString::number(data.*m); }
            QString operator()(qint32 CDataDefault::*m) const { return QString::number(data.*m); }
            QString operator()(bool CDataDefault::*m) const { return CDataDefault::BoolToText(data.*m); }
            // The shortest text that reads back as the same number: no precision is lost.
            QString operator()(double CDataDefault::*m) const {
                return QString::number(data.*m, 'f', QLocale::FloatingPointShortest);
            }
        };
        return std::visit(Visitor{data}, member);
    }

    static void Take(CDataDefault& data, const Member& member, const QString& text) {
        struct Visitor {
            CDataDefault& data;
            const QString& text;
            void operator()(QString CDataDefault::*m) const { data.*m = text; }
            void operator()(qint16 CDataDefault::*m) const { data.*m = static_cast<qint16>(AtoI64(text)); }
            void operator()(qint32 CDataDefault::*m) const { data.*m = static_cast<qint32>(AtoI64(text)); }
            void operator()(bool CDataDefault::*m) const { data.*m = CDataDefault::TextToBool(text); }
            void operator()(double CDataDefault::*m) const { data.*m = AtoF(text); }
        };
        std::visit(Visitor{data, text}, member);
    }

    static const Element* Find(const QString& name) {
        for (const auto& element : All())
            if (name == QLatin1String(element.name)) return &element;
        return nullptr;
    }
};

QStringList CDataDefault::ElementNames() {
    QStringList names;
    for (const auto& element : CDataDefaultElements::All()) names << QLatin1String(element.name);
    return names;
}

QVariant CDataDefault::GetElement(const QString& name) const {
    const auto* element = CDataDefaultElements::Find(name);
    if (!element) return {};
    return std::visit([this](auto member) { return QVariant::fromValue(this->*member); }, element->member);
}

bool CDataDefault::SetElement(const QString& name, const QVariant& value) {
    const auto* element = CDataDefaultElements::Find(name);
    if (!element) return false;
    std::visit(
        [this, &value](auto member) {
            using T = std::remove_reference_t<decltype(this->*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                this->*member = value.toString();
            } else if constexpr (std::is_same_v<T, bool>) {
                this->*member = value.toBool();
            } else if constexpr (std::is_same_v<T, double>) {
                this->*member = value.toDouble();
            } else {
                this->*member = static_cast<T>(value.toLongLong());
            }
        },
        element->member);
    return true;
}

QString CDataDefault::BoolToText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool CDataDefault::TextToBool(const QString& text) {
    return text == QLatin1String("true");
}

int CDataDefault::Read(const QString& path, QString* problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    auto refuse = [&](const QString& why) {
        if (problem) *problem = path + QStringLiteral(": ") + why;
        return 0;
    };
    if (file.size() > kMaxFileSize) return refuse(QStringLiteral("file too large"));

    // The whole document is checked before any value is taken, so a broken file changes nothing. Read
    // token by token: a planted file nested deeply must not exhaust the stack.
    std::vector<std::pair<QString, QString>> children;
    QXmlStreamReader reader(&file);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                if (++depth > kMaxDepth) return refuse(QStringLiteral("elements nested too deeply"));
                if (depth == 2) children.emplace_back(reader.name().toString(), QString());
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                // The text of a value includes that of elements inside it.
                if (depth >= 2) children.back().second += reader.text();
                break;
            default:
                break;
        }
    }
    if (reader.hasError()) return refuse(reader.errorString());

    for (const auto& [name, text] : children)
        if (const auto* element = CDataDefaultElements::Find(name))
            CDataDefaultElements::Take(*this, element->member, text);
    return 0;
}

int CDataDefault::Write(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;

    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(kRootName);
    for (const auto& element : CDataDefaultElements::All())
        WriteTextElement(writer, QLatin1String(element.name),
                         CDataDefaultElements::WrittenForm(*this, element.member));
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError() || !file.commit()) return 1;
    return 0;
}

}  // namespace zv
