#pragma once
#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

#include "CSqliteRowBuffer.h"
#include "CSqliteStatement.h"

namespace zv {

// The column types of the record classes and the member type each is exchanged with.
enum class EFieldType {
    Text,    // QString
    Long,    // qint32
    Short,   // qint16
    Byte,    // quint8
    Bool,    // bool, stored as 0 or 1
    Double,  // double
    Binary,  // QByteArray
};

// One column bound to the member of a record object that holds its value.
struct SFieldBinding {
    QString column;
    EFieldType type;
    void* member;
};

// A column value held apart from its member: integers (all whole-number types), doubles, texts, bytes.
using FieldValue = std::variant<qint64, double, QString, QByteArray>;

// Collects the bindings a record class declares, in column order, in its DoFieldExchange.
class CFieldExchange {
  public:
    void Text(const char* column, QString& member) { Add(column, EFieldType::Text, &member); }
    void Long(const char* column, qint32& member) { Add(column, EFieldType::Long, &member); }
    void Short(const char* column, qint16& member) { Add(column, EFieldType::Short, &member); }
    void Byte(const char* column, quint8& member) { Add(column, EFieldType::Byte, &member); }
    void Bool(const char* column, bool& member) { Add(column, EFieldType::Bool, &member); }
    void Double(const char* column, double& member) { Add(column, EFieldType::Double, &member); }
    void Binary(const char* column, QByteArray& member) { Add(column, EFieldType::Binary, &member); }

    std::vector<SFieldBinding> TakeBindings() { return std::move(m_bindings); }

  private:
    void Add(const char* column, EFieldType type, void* member) {
        m_bindings.push_back({QString::fromLatin1(column), type, member});
    }

    std::vector<SFieldBinding> m_bindings;
};

// Copies the member's value out, and back in (whole numbers narrow to the member's width).
FieldValue ReadMember(const SFieldBinding& binding);
void WriteMember(const SFieldBinding& binding, const FieldValue& value);
// Loads column of the statement's current row into the member; NULL gives 0 or an empty value.
void LoadMember(const SFieldBinding& binding, const CSqliteStatement& statement, int column);
// Binds the member's value as parameter index.
void BindMember(const SFieldBinding& binding, CSqliteStatement& statement, int index);
// Adds the member's value as the next value of rows, as BindMember would bind it.
void AppendMember(const SFieldBinding& binding, CSqliteRowBuffer& rows);
void BindFieldValue(CSqliteStatement& statement, int index, const FieldValue& value);
bool MemberEquals(const SFieldBinding& binding, const FieldValue& value);

}  // namespace zv
