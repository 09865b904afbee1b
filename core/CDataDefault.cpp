/*
 * Reads and writes the default values as one flat XML file, driven by a single list of elements
 * that pairs each name with a pointer to a CDataDefault member. That list comes from the picture
 * field table, so reading, writing and access by name follow the table without a second list here.
 * Read first collects name and text pairs from the whole document and only then stores them, while
 * Write sends every member through a text form that Read can take back. Each visitor over the
 * member variant needs a branch for every type the variant can hold.
 */
#include "CDataDefault.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <type_traits>
#include <variant>
#include <vector>

#include "CWholeFile.h"
#include "PictureFields.h"
#include "ZvText.h"

namespace zv {

const QString CDataDefault::kFileName = QStringLiteral("BildDefault.xml");

namespace {

// Only Write uses this name. Read does not compare the root element with it, so a file with
// another root is still taken.
const QString kRootName = QStringLiteral("Zelvoria01");

// A text element whose carriage returns survive: a reader turns a raw CR LF into LF, so CR is written as
// a character reference.
void WriteTextElement(QXmlStreamWriter& writer, const QString& name, const QString& text) {
    writer.writeStartElement(name);
    // Splitting at CR gives one part more than there are CRs, so a reference belongs before each
    // part but the first. "a\r\nb" becomes "a" and "\nb" and is written as a, the reference, then
    // the line feed and b. Empty parts come from a CR at either end or from two in a row.
    const QStringList parts = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) writer.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty()) writer.writeCharacters(parts[i]);
    }
    writer.writeEndElement();
}

}  // namespace

// The elements of the file in file order: the fields of the picture field table that have a default.
struct CDataDefaultElements {
    using Member = PictureDefaultMember;
    struct Element {
        QString name;
        Member member;
    };

    static const std::vector<Element>& All() {
        // Built on the first call and constant afterwards, so the pointers that Find returns stay
        // valid until the program ends.
        static const std::vector<Element> elements = [] {
            std::vector<Element> list;
            for (const CPictureField& field : PictureFields::All())
                if (field.HasDefault()) list.push_back({field.DefaultElement(), field.defaultMember});
            return list;
        }();
        return elements;
    }

    // The counterpart of Take: a change to the text form of a type here needs the matching change
    // there, or written files no longer read back.
    static QString WrittenForm(const CDataDefault& data, const Member& member) {
        struct Visitor {
            const CDataDefault& data;
            QString operator()(std::monostate) const { return QString(); }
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
            void operator()(std::monostate) const {}
            void operator()(QString CDataDefault::*m) const { data.*m = text; }
            void operator()(qint16 CDataDefault::*m) const { data.*m = static_cast<qint16>(AtoI64(text)); }
            void operator()(qint32 CDataDefault::*m) const { data.*m = static_cast<qint32>(AtoI64(text)); }
            void operator()(bool CDataDefault::*m) const { data.*m = CDataDefault::TextToBool(text); }
            void operator()(double CDataDefault::*m) const { data.*m = AtoF(text); }
        };
        std::visit(Visitor{data, text}, member);
    }

    // The comparison is exact, including case. The search is linear over a short list.
    static const Element* Find(const QString& name) {
        for (const auto& element : All())
            if (name == element.name) return &element;
        return nullptr;
    }
};

QStringList CDataDefault::ElementNames() {
    QStringList names;
    for (const auto& element : CDataDefaultElements::All()) names << element.name;
    return names;
}

QVariant CDataDefault::GetElement(const QString& name) const {
    const auto* element = CDataDefaultElements::Find(name);
    if (!element) return {};
    return std::visit(
        [this](auto member) {
            // The empty alternative has no member to dereference, so this test must be made at
            // compile time; an ordinary if would not compile.
            if constexpr (std::is_same_v<decltype(member), std::monostate>) {
                return QVariant();
            } else {
                return QVariant::fromValue(this->*member);
            }
        },
        element->member);
}

// Returns true for a known name even if the value does not convert; QVariant then yields 0, false
// or an empty text, and that is stored.
bool CDataDefault::SetElement(const QString& name, const QVariant& value) {
    const auto* element = CDataDefaultElements::Find(name);
    if (!element) return false;
    std::visit(
        [this, &value](auto member) {
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, QString>) {
                    this->*member = value.toString();
                } else if constexpr (std::is_same_v<T, bool>) {
                    this->*member = value.toBool();
                } else if constexpr (std::is_same_v<T, double>) {
                    this->*member = value.toDouble();
                } else {
                    // Serves both integer widths. The cast keeps only the low bits, so 70000 given
                    // to a qint16 member is stored as 4464 (70000 - 65536).
                    this->*member = static_cast<T>(value.toLongLong());
                }
            }
        },
        element->member);
    return true;
}

QString CDataDefault::BoolToText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Case counts and nothing is trimmed: "True", "1" and " true" all give false. BoolToText writes
// the matching form.
bool CDataDefault::TextToBool(const QString& text) {
    return text == QLatin1String("true");
}

int CDataDefault::Read(const QString& path, QString* problem) {
    QFile file(path);
    // A file that cannot be opened counts as missing: problem is left untouched.
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // The result is 0 here as well, so a caller learns of a refusal only through problem.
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
                // The root is depth 1, so with kMaxDepth at 16 the seventeenth level is refused.
                if (++depth > kMaxDepth) return refuse(QStringLiteral("elements nested too deeply"));
                // Only direct children of the root become entries. A deeper element adds its text
                // to the entry it lies in, but its name is ignored.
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
    // atEnd() is also true after a parse error, so the loop ends the same way for a good and a
    // broken file. This check has to come before the first Take.
    if (reader.hasError()) return refuse(reader.errorString());

    // Unknown names are skipped. If a name occurs twice, both are taken in document order and the
    // later text remains.
    for (const auto& [name, text] : children)
        if (const auto* element = CDataDefaultElements::Find(name))
            CDataDefaultElements::Take(*this, element->member, text);
    return 0;
}

int CDataDefault::Write(const QString& path, QString* reason) const {
    CWholeFile file(path);
    const auto fail = [&] {
        if (reason) *reason = file.ErrorString();
        return 1;
    };
    if (!file.Open()) return fail();

    QXmlStreamWriter writer(&file);
    // The line breaks and indents this adds between the elements lie at depth 1, where Read
    // ignores text.
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(kRootName);
    for (const auto& element : CDataDefaultElements::All())
        WriteTextElement(writer, element.name, CDataDefaultElements::WrittenForm(*this, element.member));
    writer.writeEndElement();
    writer.writeEndDocument();
    // The order matters: after a writer error Commit is not called, so incomplete output does not
    // replace the file.
    if (writer.hasError() || !file.Commit()) return fail();
    return 0;
}

}  // namespace zv
