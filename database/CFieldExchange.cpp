/*
 * Moves values between C++ members, known through an untyped pointer and a field type, and SQLite
 * statements, row buffers or FieldValue variants. Each function switches on the binding's type and
 * casts the pointer accordingly, so the type must name exactly what the member is. Integers and
 * bools travel as 64-bit integers and are narrowed again on the way back. ReadMember and
 * WriteMember go through FieldValue, while LoadMember, BindMember and AppendMember skip it.
 */
#include "CFieldExchange.h"

namespace zv {

// Copies the member into a variant. Long, Short, Byte and Bool all become qint64, so later code
// has a single integer kind to handle; a bool gives 1 or 0.
FieldValue ReadMember(const SFieldBinding& binding) {
    switch (binding.type) {
        case EFieldType::Text:
            return *static_cast<const QString*>(binding.member);
        case EFieldType::Long:
            return qint64{*static_cast<const qint32*>(binding.member)};
        case EFieldType::Short:
            return qint64{*static_cast<const qint16*>(binding.member)};
        case EFieldType::Byte:
            return qint64{*static_cast<const quint8*>(binding.member)};
        case EFieldType::Bool:
            return qint64{*static_cast<const bool*>(binding.member) ? 1 : 0};
        case EFieldType::Double:
            return *static_cast<const double*>(binding.member);
        case EFieldType::Binary:
            return *static_cast<const QByteArray*>(binding.member);
    }
    // Reached only when the type is none of the cases above.
    return qint64{0};
}

namespace {

// A double loses its fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. Text and bytes give
// 0; digits in a text are not parsed.
qint64 AsInteger(const FieldValue& value) {
    if (const auto* i = std::get_if<qint64>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return static_cast<qint64>(*d);
    return 0;
}

}  // namespace

// Takes a value of another kind without an error: a text or byte member becomes empty, a number
// goes through AsInteger. Integers are cut to the member's width unchecked, so 300 in a Byte
// becomes 44 and 40000 in a Short becomes -25536.
void WriteMember(const SFieldBinding& binding, const FieldValue& value) {
    switch (binding.type) {
        case EFieldType::Text:
            *static_cast<QString*>(binding.member) =
                std::holds_alternative<QString>(value) ? std::get<QString>(value) : QString();
            break;
        case EFieldType::Long:
            *static_cast<qint32*>(binding.member) = static_cast<qint32>(AsInteger(value));
            break;
        case EFieldType::Short:
            *static_cast<qint16*>(binding.member) = static_cast<qint16>(AsInteger(value));
            break;
        case EFieldType::Byte:
            *static_cast<quint8*>(binding.member) = static_cast<quint8>(AsInteger(value));
            break;
        // The fraction is dropped before the test, so a double of 0.5 gives false and 1.5 gives
        // true.
        case EFieldType::Bool:
            *static_cast<bool*>(binding.member) = AsInteger(value) != 0;
            break;
        // An integer is converted, so 3 becomes 3.0, while a text or bytes end up as 0.0 through
        // AsInteger.
        case EFieldType::Double:
            *static_cast<double*>(binding.member) = std::holds_alternative<double>(value)
                                                        ? std::get<double>(value)
                                                        : static_cast<double>(AsInteger(value));
            break;
        case EFieldType::Binary:
            *static_cast<QByteArray*>(binding.member) =
                std::holds_alternative<QByteArray>(value) ? std::get<QByteArray>(value) : QByteArray();
            break;
    }
}

// Fills the member straight from the statement's current row, so a Step must have delivered one.
// Columns count from 0, unlike the parameters in BindMember, which count from 1. Integers are cut
// to the member's width as in WriteMember.
void LoadMember(const SFieldBinding& binding, const CSqliteStatement& statement, int column) {
    switch (binding.type) {
        case EFieldType::Text:
            *static_cast<QString*>(binding.member) = statement.ColumnText(column);
            break;
        case EFieldType::Long:
            *static_cast<qint32*>(binding.member) = static_cast<qint32>(statement.ColumnInt64(column));
            break;
        case EFieldType::Short:
            *static_cast<qint16*>(binding.member) = static_cast<qint16>(statement.ColumnInt64(column));
            break;
        case EFieldType::Byte:
            *static_cast<quint8*>(binding.member) = static_cast<quint8>(statement.ColumnInt64(column));
            break;
        case EFieldType::Bool:
            *static_cast<bool*>(binding.member) = statement.ColumnInt64(column) != 0;
            break;
        case EFieldType::Double:
            *static_cast<double*>(binding.member) = statement.ColumnDouble(column);
            break;
        case EFieldType::Binary:
            *static_cast<QByteArray*>(binding.member) = statement.ColumnBlob(column);
            break;
    }
}

// The reverse of LoadMember: hands the member to parameter index, counted from 1. The smaller
// integer types widen without loss, and a bool is stored as 1 or 0.
void BindMember(const SFieldBinding& binding, CSqliteStatement& statement, int index) {
    switch (binding.type) {
        case EFieldType::Text:
            statement.BindText(index, *static_cast<const QString*>(binding.member));
            break;
        case EFieldType::Long:
            statement.BindInt(index, *static_cast<const qint32*>(binding.member));
            break;
        case EFieldType::Short:
            statement.BindInt(index, *static_cast<const qint16*>(binding.member));
            break;
        case EFieldType::Byte:
            statement.BindInt(index, *static_cast<const quint8*>(binding.member));
            break;
        case EFieldType::Bool:
            statement.BindInt(index, *static_cast<const bool*>(binding.member) ? 1 : 0);
            break;
        case EFieldType::Double:
            statement.BindDouble(index, *static_cast<const double*>(binding.member));
            break;
        case EFieldType::Binary:
            // An empty array binds as an empty blob, not NULL: the column holds bytes, never nothing.
            statement.BindBlob(index, *static_cast<const QByteArray*>(binding.member));
            break;
    }
}

// Adds the member behind the values already in the buffer. There is no index, so the caller must
// go through the bindings in the order of the columns.
void AppendMember(const SFieldBinding& binding, CSqliteRowBuffer& rows) {
    switch (binding.type) {
        case EFieldType::Text:
            rows.AddText(*static_cast<const QString*>(binding.member));
            break;
        case EFieldType::Long:
            rows.AddInt(*static_cast<const qint32*>(binding.member));
            break;
        case EFieldType::Short:
            rows.AddInt(*static_cast<const qint16*>(binding.member));
            break;
        case EFieldType::Byte:
            rows.AddInt(*static_cast<const quint8*>(binding.member));
            break;
        case EFieldType::Bool:
            rows.AddInt(*static_cast<const bool*>(binding.member) ? 1 : 0);
            break;
        case EFieldType::Double:
            rows.AddDouble(*static_cast<const double*>(binding.member));
            break;
        case EFieldType::Binary:
            rows.AddBlob(*static_cast<const QByteArray*>(binding.member));
            break;
    }
}

// Here the variant's own kind picks the SQL type, not a field type, so an integer meant for a
// Double column is bound as an integer. The last branch expects a QByteArray; std::get throws for
// another kind.
void BindFieldValue(CSqliteStatement& statement, int index, const FieldValue& value) {
    if (const auto* i = std::get_if<qint64>(&value)) {
        statement.BindInt(index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        statement.BindDouble(index, *d);
    } else if (const auto* s = std::get_if<QString>(&value)) {
        statement.BindText(index, *s);
    } else {
        statement.BindBlob(index, std::get<QByteArray>(value));
    }
}

// Tells whether the member still holds the given value. A value of another kind counts as
// different: a Double member of 3.0 does not equal the integer 3.
bool MemberEquals(const SFieldBinding& binding, const FieldValue& value) {
    switch (binding.type) {
        case EFieldType::Text: {
            const auto* s = std::get_if<QString>(&value);
            // Exact comparison: a change of letter case is a change.
            return s && *s == *static_cast<const QString*>(binding.member);
        }
        case EFieldType::Binary: {
            const auto* b = std::get_if<QByteArray>(&value);
            return b && *b == *static_cast<const QByteArray*>(binding.member);
        }
        // Compared exactly, without tolerance, so the smallest difference counts as a change; NaN
        // does not even equal itself.
        case EFieldType::Double: {
            const auto* d = std::get_if<double>(&value);
            return d && *d == *static_cast<const double*>(binding.member);
        }
        // The integer types and Bool widen to qint64 in ReadMember, and the variants are equal
        // only when both kind and number agree: a Short of 5 equals the integer 5 but not the
        // double 5.0.
        default:
            return ReadMember(binding) == value;
    }
}

}  // namespace zv
